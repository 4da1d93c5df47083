#include "table/entry_table.h"

#include <algorithm>

#include "base/decimal.h"
#include "base/terminal_text.h"
#include "table/date_text.h"
#include "table/mode_text.h"
#include "table/text_width.h"

namespace vornel {
namespace {

constexpr size_t kModeWidth = 10;
constexpr size_t kSizeWidth = 5;
constexpr size_t kDateWidth = 12;

}  // namespace

Status printEntryTable(const std::vector<Entry>& files, const Output& out, LocalZone& zone,
                       const GitStateSource& gitState) {
  // The column is as wide as the longest name in bytes; padding counts
  // characters, so names with multi-byte characters get extra spaces.
  size_t maxNameLen = 0;
  for (const Entry& entry : files) maxNameLen = std::max(maxNameLen, entry.name.size());

  std::string line;
  appendPadded(line, "Mode", kModeWidth);
  line += '\t';
  appendPadded(line, "Name", maxNameLen);
  line += '\t';
  appendPadded(line, "Size", kSizeWidth);
  line += '\t';
  appendPadded(line, "Date", kDateWidth);
  line += "\tGit State\n";
  if (Status written = out.write(line); !written.ok()) return written;

  // Only the name cell needs its characters counted: mode text, size and
  // date are ASCII, one character per byte.
  std::string cell;
  for (const Entry& entry : files) {
    line.clear();
    const std::string mode = modeText(entry.mode);
    appendColoredMode(line, mode);
    appendPadding(line, mode.size(), kModeWidth);
    line += '\t';

    Result<std::string> state = gitState(entry);
    if (!state.ok()) return std::move(state.error());

    if (out.terminal()) {
      cell.clear();
      appendForTerminal(cell, entry.name);
      appendPadded(line, cell, maxNameLen);
    } else {
      appendPadded(line, entry.name, maxNameLen);
    }
    line += '\t';

    appendPadding(line, appendDecimal(line, entry.size), kSizeWidth);
    line += '\t';

    const size_t dateStart = line.size();
    appendDate(line, entry.modified, zone.get());
    appendPadding(line, line.size() - dateStart, kDateWidth);
    line += '\t';
    line += state.value();
    line += '\n';
    if (Status written = out.write(line); !written.ok()) return written;
  }
  return {};
}

}  // namespace vornel
