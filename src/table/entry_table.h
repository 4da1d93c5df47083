#pragma once

#include <sys/types.h>

#include <array>
#include <string>
#include <string_view>

#include "base/entry.h"
#include "base/git_state.h"
#include "base/output_stream.h"
#include "table/date_text.h"
#include "zone/time_zone.h"

namespace vornel {

// The header line for a Name column nameWidth characters wide.
std::string headerLine(size_t nameWidth);

// Forms the rows of one table: each entry's coloured mode text, its name as
// out shows it padded to nameWidth characters, size, date in zone and Git
// State. What rows share is formed once: the coloured text of each of the
// last few modes, and a date while the rows fall on one local day.
class RowFormatter {
 public:
  RowFormatter(const OutputStream& out, size_t nameWidth, const TimeZone& zone)
      : out_(out), nameWidth_(nameWidth), dates_(zone) {}

  // The row of entry, line feed included, formed in a buffer that serves
  // every row: the view holds until the next row is formed.
  std::string_view formRow(const Entry& entry, GitState gitState);

 private:
  const std::string& coloredMode(mode_t mode);

  const OutputStream& out_;
  size_t nameWidth_;
  DateTexts dates_;
  struct ModeText {
    mode_t mode;
    std::string colored;
  };
  std::array<ModeText, 8> modes_{};
  size_t modesHeld_ = 0;
  size_t nextMode_ = 0;  // the one to replace when all are held
  std::string name_;     // a name as a terminal shows it
  std::string row_;      // room for the widest row yet, not its length
};

}  // namespace vornel
