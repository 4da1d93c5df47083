/*
 * Builds a space-separated list of single-quoted settings, quoting key and value together unless a
 * "=" in the key would blur where the value starts.
 */
#include "repo/config_parameters.h"

namespace vornel {
namespace {

// Single-quoted as a shell would, which is what git unquotes.
void appendQuoted(std::string& list, std::string_view text) {
  list += '\'';
  for (const char c : text) {
    if (c == '\'') {
      // Closes the quotes, adds an escaped quote and reopens them: a'b becomes 'a'\''b'.
      list += "'\\''";
    } else {
      list += c;
    }
  }
  list += '\'';
}

}  // namespace

void appendConfigParameter(std::string& list, std::string_view key,
                           std::optional<std::string_view> value) {
  if (!list.empty()) list += ' ';
  if (!value) {
    appendQuoted(list, key);
  } else if (key.find('=') != std::string_view::npos) {
    appendQuoted(list, key);
    list += '=';
    appendQuoted(list, *value);
  } else {
    appendQuoted(list, std::string(key) + "=" + std::string(*value));
  }
}

}  // namespace vornel
