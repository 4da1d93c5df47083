/*
 * Sends bytes to the descriptor through writeAll and turns an error number into a marked error.
 */
#include "base/output.h"

#include "base/file_descriptor.h"

namespace vornel {

Status Output::write(std::string_view bytes) const {
  const int code = writeAll(fd_, bytes);
  if (code == 0) return {};
  Error error = plainError("vornel: write error: " + errnoText(code));
  error.writeFailure = true;
  return error;
}

}  // namespace vornel
