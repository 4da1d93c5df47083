#include "table/entry_table.h"

#include <charconv>
#include <cstring>

#include "base/utf8.h"
#include "table/cell_padding.h"
#include "table/date_text.h"
#include "table/git_state_text.h"
#include "table/mode_text.h"

namespace vornel {
namespace {

constexpr size_t kModeWidth = 10;
constexpr size_t kSizeWidth = 5;
constexpr size_t kDateWidth = 12;

char* copied(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

char* paddedToWidth(char* at, size_t count, size_t width) {
  if (count >= width) return at;
  std::memset(at, ' ', width - count);
  return at + (width - count);
}

// The longest decimal an entry's size can take, sign included.
constexpr size_t kSizeDigits = 20;

}  // namespace

std::string headerLine(size_t nameWidth) {
  std::string line;
  appendTextCell(line, "Mode", kModeWidth);
  line += '\t';
  appendTextCell(line, "Name", nameWidth);
  line += '\t';
  appendTextCell(line, "Size", kSizeWidth);
  line += '\t';
  appendTextCell(line, "Date", kDateWidth);
  line += "\tGit State\n";
  return line;
}

const std::string& RowFormatter::coloredMode(mode_t mode) {
  for (size_t i = 0; i < modesHeld_; ++i) {
    if (modes_[i].mode == mode) return modes_[i].colored;
  }
  ModeText& made = modes_[modesHeld_ < modes_.size() ? modesHeld_++ : nextMode_++ % modes_.size()];
  made.mode = mode;
  made.colored.clear();
  appendColoredMode(made.colored, modeText(mode));
  return made.colored;
}

std::string_view RowFormatter::formRow(const Entry& entry, GitState gitState) {
  const std::string_view state = gitStateText(gitState);
  const std::string& mode = coloredMode(entry.mode);
  // Shown for a terminal, a name keeps its count of characters.
  std::string_view name = entry.name;
  size_t nameCharacters = 0;
  if (out_.showsTextAsItIs()) {
    nameCharacters = codePointCount(name);
  } else {
    name_.clear();
    nameCharacters = out_.appendShown(name_, name);
    name = name_;
  }
  const std::string_view date = dates_.dateOf(entry.modified);
  // Each cell at its widest, and a tab or line feed after each: formed in
  // place, the row costs no check of room for every piece.
  const size_t most = mode.size() + name.size() + nameWidth_ + kSizeDigits + kSizeWidth +
                      date.size() + kDateWidth + state.size() + 5;
  if (row_.size() < most) row_.resize(most);
  char* const start = row_.data();
  // The mode cell is never padded: ten characters, each with its colour
  // around it, always fill the column.
  char* at = copied(start, mode);
  *at++ = '\t';
  at = paddedToWidth(copied(at, name), nameCharacters, nameWidth_);
  *at++ = '\t';
  // Size and date are ASCII, one character per byte.
  char* const size = at;
  at = std::to_chars(at, at + kSizeDigits, entry.size).ptr;
  at = paddedToWidth(at, static_cast<size_t>(at - size), kSizeWidth);
  *at++ = '\t';
  at = paddedToWidth(copied(at, date), date.size(), kDateWidth);
  *at++ = '\t';
  if (!state.empty()) at = copied(at, state);
  *at++ = '\n';
  return {start, static_cast<size_t>(at - start)};
}

}  // namespace vornel
