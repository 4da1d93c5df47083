#include "table/entry_table.h"

#include <cassert>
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
  const OutputStream::Shown name = out_.show(entry.name, name_);
  const std::string_view date = dates_.dateOf(entry.modified);
  // Each cell's room at its widest, and the row's: their sum and a tab or
  // line feed after each. Formed in place, the row costs no check of room
  // for every piece; where assertions are compiled in, each cell is checked
  // against its room, since a write past it could stay within the string's
  // spare capacity, where no sanitizer sees it.
  const size_t nameRoom = name.text.size() + nameWidth_;
  const size_t sizeRoom = kSizeDigits + kSizeWidth;
  const size_t dateRoom = date.size() + kDateWidth;
  const size_t most = mode.size() + nameRoom + sizeRoom + dateRoom + state.size() + 5;
  if (row_.size() < most) row_.resize(most);
  char* const start = row_.data();
  // The mode cell is never padded: ten characters, each with its colour
  // around it, always fill the column.
  char* at = copied(start, mode);
  *at++ = '\t';
  char* cell = at;
  at = writeSpacesToWidth(copied(at, name.text), name.characters, nameWidth_);
  assert(static_cast<size_t>(at - cell) <= nameRoom);
  *at++ = '\t';
  // Size and date are ASCII, one character per byte.
  cell = at;
  at = std::to_chars(at, at + kSizeDigits, entry.size).ptr;
  at = writeSpacesToWidth(at, static_cast<size_t>(at - cell), kSizeWidth);
  assert(static_cast<size_t>(at - cell) <= sizeRoom);
  *at++ = '\t';
  cell = at;
  at = writeSpacesToWidth(copied(at, date), date.size(), kDateWidth);
  assert(static_cast<size_t>(at - cell) <= dateRoom);
  *at++ = '\t';
  if (!state.empty()) at = copied(at, state);
  *at++ = '\n';
  assert(static_cast<size_t>(at - start) <= most);
  return {start, static_cast<size_t>(at - start)};
}

}  // namespace vornel
