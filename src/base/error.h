#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace vornel {

// The text of a failed step. The path is held apart from the text around it
// because it comes from outside and must be made harmless before it reaches a
// terminal; everything else in an error is our own text.
struct Error {
  std::string prefix;
  std::string path;
  std::string suffix;
  // Standard output itself failed: reported on standard error, not on the
  // stream that just broke.
  bool writeFailure = false;
};

// The system's description of an error number, its first letter lowered
// when that is a capital starting a word: ENOENT gives "no such file or
// directory".
std::string errnoText(int code);
// The system's description of a signal, lowered the same way: SIGKILL gives
// "killed", SIGXCPU "CPU time limit exceeded", a real-time one "signal N".
std::string signalText(int signal);

// "<op> <path>: <reason>", as for a failed open or lstat.
Error pathError(std::string_view op, std::string_view path, int code);
// "<op>: <reason>", for a call that has no path.
Error syscallError(std::string_view op, int code);
Error plainError(std::string text);
// "<lead> <error>".
Error withLead(std::string_view lead, Error error);

// The outcome of a step that gives nothing back but may fail.
class [[nodiscard]] Status {
 public:
  // Written out rather than defaulted: `return {};` would otherwise clear
  // the whole of the unused Error first, on every written row.
  Status() noexcept {}
  // Implicit on purpose: a failing step returns its error as it is.
  // cppcheck-suppress noExplicitConstructor
  Status(Error error) : error_(std::move(error)) {}

  bool ok() const { return !error_.has_value(); }
  const Error& error() const { return *error_; }

 private:
  std::optional<Error> error_;
};

// The value of a step, or why it failed: the text of an Error, or for a
// step whose caller words the failure itself, a failure of its own kind.
template <class T, class E = Error>
class [[nodiscard]] Result {
 public:
  // Implicit on purpose: a step returns its value or its error as it is.
  // cppcheck-suppress noExplicitConstructor
  Result(T value) : value_(std::in_place_index<0>, std::move(value)) {}
  // cppcheck-suppress noExplicitConstructor
  Result(E error) : value_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return value_.index() == 0; }
  T& value() { return std::get<0>(value_); }
  const T& value() const { return std::get<0>(value_); }
  E& error() { return std::get<1>(value_); }
  const E& error() const { return std::get<1>(value_); }

 private:
  std::variant<T, E> value_;
};

}  // namespace vornel
