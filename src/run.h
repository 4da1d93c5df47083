#pragma once

namespace vornel {

// The whole run: parse the command line, list the directory, and give the
// exit code (0 listed, 1 a step failed, 2 the command line is wrong).
int run(int argc, const char* const* argv);

}  // namespace vornel
