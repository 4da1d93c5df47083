#include "error.h"

#include <cstring>

namespace vornel {

std::string errnoText(int code) {
  // strerrordesc_np does not depend on the locale, so the text is the same
  // whatever language the user runs in.
  const char* description = strerrordesc_np(code);
  if (description == nullptr) return "errno " + std::to_string(code);
  std::string text(description);
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z')
    text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text;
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
