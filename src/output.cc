/*
 * Writes bytes to a descriptor and turns a nonzero code into an Error flagged as a write failure.
 */
#include "output.h"

#include "system_call.h"

namespace vornel {

Status Output::write(std::string_view bytes) const {
  const int code = writeAll(fd_, bytes);
  if (code == 0) return std::nullopt;
  Error error = plainError("vornel: write error: " + errnoText(code));
  error.writeFailure = true;
  return error;
}

}  // namespace vornel
