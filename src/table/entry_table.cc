#include "table/entry_table.h"

#include "base/decimal.h"
#include "table/cell_padding.h"
#include "table/date_text.h"
#include "table/mode_text.h"

namespace vornel {
namespace {

constexpr size_t kModeWidth = 10;
constexpr size_t kSizeWidth = 5;
constexpr size_t kDateWidth = 12;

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

void RowFormatter::appendRow(std::string& line, const Entry& entry, std::string_view gitState) {
  // The mode cell is never padded: ten characters, each with its colour
  // around it, always fill the column.
  line += coloredMode(entry.mode);
  line += '\t';
  // Shown for a terminal, a name keeps its count of characters.
  appendSpacesToWidth(line, out_.appendShown(line, entry.name), nameWidth_);
  line += '\t';
  // Size and date are ASCII, one character per byte.
  appendSpacesToWidth(line, appendDecimal(line, entry.size), kSizeWidth);
  line += '\t';
  const std::string_view date = dates_.dateOf(entry.modified);
  line += date;
  appendSpacesToWidth(line, date.size(), kDateWidth);
  line += '\t';
  line += gitState;
  line += '\n';
}

void appendRowLine(std::string& line, const Entry& entry, const OutputStream& out, size_t nameWidth,
                   const TimeZone& zone, std::string_view gitState) {
  RowFormatter(out, nameWidth, zone).appendRow(line, entry, gitState);
}

}  // namespace vornel
