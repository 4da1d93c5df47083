#include "table/entry_table.h"

#include "base/decimal.h"
#include "base/utf8.h"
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

void appendRowLine(std::string& line, const Entry& entry, const OutputStream& out, size_t nameWidth,
                   const TimeZone& zone, std::string_view gitState) {
  // Only the name cell needs its characters counted: size and date are
  // ASCII, one character per byte. The mode cell is never padded: ten
  // characters, each with its colour around it, always fill the column.
  appendColoredMode(line, modeText(entry.mode));
  line += '\t';
  // Shown for a terminal, a name keeps its count of characters.
  const size_t nameStart = line.size();
  out.appendShown(line, entry.name);
  appendSpacesToWidth(line, codePointCount(std::string_view(line).substr(nameStart)), nameWidth);
  line += '\t';
  appendSpacesToWidth(line, appendDecimal(line, entry.size), kSizeWidth);
  line += '\t';
  const size_t dateStart = line.size();
  appendDate(line, entry.modified, zone);
  appendSpacesToWidth(line, line.size() - dateStart, kDateWidth);
  line += '\t';
  line += gitState;
  line += '\n';
}

}  // namespace vornel
