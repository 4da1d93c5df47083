#include "end_to_end/runner.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>

namespace vornel::testing {
namespace {

// A directory of mode 0755 under /tmp holding a link to, or else a copy
// of, the program; removed when the test program ends.
class ReachableCopy {
 public:
  ReachableCopy(const std::string& program, const std::string& name) {
    std::string directory = "/tmp/vornel-program.XXXXXX";
    if (mkdtemp(directory.data()) == nullptr || chmod(directory.c_str(), 0755) != 0) {
      throw std::runtime_error("scratch directory: " + std::string(std::strerror(errno)));
    }
    directory_ = directory;
    path_ = directory + "/" + name;
    // A link shares the program's own mode, which lets everyone run it.
    if (link(program.c_str(), path_.c_str()) != 0) {
      std::filesystem::copy_file(program, path_);
      std::filesystem::permissions(path_, std::filesystem::perms(0755));
    }
  }
  ReachableCopy(const ReachableCopy&) = delete;
  ReachableCopy& operator=(const ReachableCopy&) = delete;
  ~ReachableCopy() {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }

  const std::string& path() const { return path_; }

 private:
  std::string directory_;
  std::string path_;
};

}  // namespace

const std::string& vornelBinary() {
  static const ReachableCopy copy(VORNEL_BINARY, "vornel");
  return copy.path();
}

RunOptions vornel(std::vector<std::string> arguments) {
  RunOptions options;
  options.program = vornelBinary();
  options.argv = {"vornel"};
  options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
  return options;
}

const std::string& faultableVornelBinary() {
#ifdef VORNEL_WITH_FAULTS
  static const ReachableCopy copy(VORNEL_WITH_FAULTS, "vornel");
  return copy.path();
#else
  return vornelBinary();
#endif
}

namespace {

// The faultable vornel in place of the built one; a library to preload
// where the build has no twin.
void makeFaultable(RunOptions& options, const char* library) {
#ifdef VORNEL_WITH_FAULTS
  static_cast<void>(library);
  if (options.program == vornelBinary()) options.program = faultableVornelBinary();
#else
  // The loader splits LD_PRELOAD at spaces and colons: a copy under a name
  // that holds neither, wherever the build lies.
  static std::map<std::string, std::unique_ptr<ReachableCopy> > copies;
  std::unique_ptr<ReachableCopy>& copy = copies[library];
  if (!copy) copy = std::make_unique<ReachableCopy>(library, "preload.so");
  options.env["LD_PRELOAD"] = copy->path();
  // The sanitizer runtime would otherwise insist on being loaded first.
  const char* asan = std::getenv("ASAN_OPTIONS");
  options.env["ASAN_OPTIONS"] =
      std::string(asan ? asan : "") + (asan ? ":" : "") + "verify_asan_link_order=0";
#endif
}

}  // namespace

void withFault(RunOptions& options, const std::string& fault) {
  makeFaultable(options, FAULT_LIBRARY);
  options.env["VORNEL_FAULT"] = fault;
}

void withAllocationLimit(RunOptions& options, size_t limit) {
  makeFaultable(options, ALLOCATION_FAULT_LIBRARY);
  options.env["VORNEL_ALLOCATION_LIMIT"] = std::to_string(limit);
}

}  // namespace vornel::testing
