#include "error.h"

#include <string.h>

namespace vornel {

namespace {

bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }

// The system's sentence-case description in lower case, leaving acronyms
// such as "CPU" or "RFS" as they are.
std::string lowerFirst(const char* description) {
  std::string text(description);
  if (!text.empty() && isUpper(text[0]) && (text.size() == 1 || !isUpper(text[1]))) {
    text[0] = static_cast<char>(text[0] - 'A' + 'a');
  }
  return text;
}

}  // namespace

std::string errnoText(int code) {
  // The *descr_np texts do not depend on the locale, so they are the same
  // whatever language the user runs in.
  const char* description = strerrordesc_np(code);
  if (description == nullptr) return "errno " + std::to_string(code);
  return lowerFirst(description);
}

std::string signalText(int signal) {
  const char* description = sigdescr_np(signal);
  if (description == nullptr) return "signal " + std::to_string(signal);
  return lowerFirst(description);
}

Error pathError(std::string_view op, std::string_view path, int code) {
  return Error{std::string(op) + " ", std::string(path), ": " + errnoText(code)};
}

Error syscallError(std::string_view op, int code) {
  return Error{std::string(op) + ": " + errnoText(code), "", ""};
}

Error plainError(std::string text) { return Error{std::move(text), "", ""}; }

Error withLead(std::string_view lead, Error error) {
  error.prefix.insert(0, std::string(lead) + " ");
  return error;
}

}  // namespace vornel
