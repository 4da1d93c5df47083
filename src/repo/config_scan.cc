#include "repo/config_scan.h"

#include <string>

namespace vornel {
namespace {

bool isSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isAlpha(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isKeyChar(int c) { return isAlpha(c) || (c >= '0' && c <= '9') || c == '-'; }
char lowered(int c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c); }

// The file as git's parser takes it, one character at a time: a carriage
// return before a line feed is dropped, and the end reads as a line feed.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  int next() {
    if (at_ >= text_.size()) {
      ended_ = true;
      return '\n';
    }
    const auto c = static_cast<unsigned char>(text_[at_++]);
    if (c == '\r' && at_ < text_.size() && text_[at_] == '\n') return text_[at_++];
    return c;
  }
  bool ended() const { return ended_; }

 private:
  std::string_view text_;
  size_t at_ = 0;
  bool ended_ = false;
};

// After "[": the section's name, lowered, up to "]" or its quoted
// subsection, which is passed over. False where git would refuse it.
bool readSectionName(Reader& in, std::string& section, bool& hasSubsection) {
  section.clear();
  hasSubsection = false;
  for (;;) {
    int c = in.next();
    if (in.ended()) return false;
    if (c == ']') return !section.empty();
    if (isSpace(c)) {
      while (isSpace(c)) {
        if (c == '\n') return false;
        c = in.next();
      }
      if (c != '"') return false;
      for (c = in.next(); c != '"'; c = in.next()) {
        if (c == '\n') return false;
        if (c == '\\' && in.next() == '\n') return false;
      }
      hasSubsection = true;
      return in.next() == ']' && !section.empty();
    }
    if (!isKeyChar(c) && c != '.') return false;
    section.push_back(lowered(c));
  }
}

// After "=": the value up to its line's end, a backslash continuing it on
// the next line. False where git would refuse it.
bool skipValue(Reader& in) {
  bool quoted = false;
  bool comment = false;
  for (;;) {
    int c = in.next();
    if (c == '\n') return !quoted;
    if (comment) continue;
    if (!quoted && (c == ';' || c == '#')) {
      comment = true;
    } else if (c == '\\') {
      c = in.next();
      if (c != '\n' && c != 't' && c != 'b' && c != 'n' && c != '\\' && c != '"') return false;
    } else if (c == '"') {
      quoted = !quoted;
    }
  }
}

}  // namespace

ConfigScan scanConfig(std::string_view text) {
  constexpr ConfigScan kUnknown{true, true};
  // A byte-order mark at the start is passed over, as git does.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  ConfigScan scan;
  Reader in(text);
  std::string section;
  bool hasSubsection = false;
  bool comment = false;
  for (;;) {
    const int c = in.next();
    if (c == '\n') {
      if (in.ended()) return scan;
      comment = false;
      continue;
    }
    if (comment || isSpace(c)) continue;
    if (c == '#' || c == ';') {
      comment = true;
      continue;
    }
    if (c == '[') {
      if (!readSectionName(in, section, hasSubsection)) return kUnknown;
      // Old-style subsections ("[filter.x]") follow a dot.
      const std::string_view base = std::string_view(section).substr(0, section.find('.'));
      if (base == "filter" || base == "lfs" || base == "include" || base == "includeif") {
        scan.mayNameCommands = true;
      }
      continue;
    }
    if (!isAlpha(c)) return kUnknown;
    std::string name(1, lowered(c));
    int after = in.next();
    for (; !in.ended() && isKeyChar(after); after = in.next()) name.push_back(lowered(after));
    while (after == ' ' || after == '\t') after = in.next();
    if (after != '\n') {
      if (after != '=' || !skipValue(in)) return kUnknown;
    }
    if (section == "core" && !hasSubsection && name == "worktree") scan.mayMoveWorkTree = true;
    if (in.ended()) return scan;
  }
}

}  // namespace vornel
