#include "base/error.h"

#include <cstddef>
#include <span>

namespace vornel {

namespace {

// The texts come from a table made once and committed rather than from the
// C library, whose wording and reach differ between versions: every build
// prints the same words.
#include "base/error_texts.inc"

const char* textAt(std::span<const char* const> texts, int number) {
  if (number < 0 || static_cast<size_t>(number) >= texts.size()) return nullptr;
  return texts[static_cast<size_t>(number)];
}

bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }

// The system's sentence-case description with its first word lowered, but
// only a word of a capital and lower-case letters: "CPU time limit
// exceeded" and "I/O possible" stay as they are.
std::string lowerFirst(const char* description) {
  std::string text(description);
  if (text.size() >= 2 && isUpper(text[0]) && isLower(text[1])) {
    text[0] = static_cast<char>(text[0] - 'A' + 'a');
  }
  return text;
}

}  // namespace

std::string errnoText(int code) {
  // Never translated: the same whatever language the user runs in.
  const char* description = textAt(kErrnoTexts, code);
  if (description == nullptr) return "errno " + std::to_string(code);
  return lowerFirst(description);
}

std::string signalText(int signal) {
  const char* description = textAt(kSignalTexts, signal);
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
