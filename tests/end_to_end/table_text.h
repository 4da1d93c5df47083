#pragma once

#include <sstream>
#include <string>

// What the listing looks like on the wire, spelled out byte for byte so the
// tests do not share the program's own formatting code.
namespace vornel::testing {

#define VORNEL_ESC "\x1b"
inline const std::string kDash = VORNEL_ESC "[0;37m-" VORNEL_ESC "[0m";
inline const std::string kDir = VORNEL_ESC "[1;34md" VORNEL_ESC "[0m";
inline const std::string kRead = VORNEL_ESC "[1;32mr" VORNEL_ESC "[0m";
inline const std::string kWrite = VORNEL_ESC "[1;31mw" VORNEL_ESC "[0m";
inline const std::string kExec = VORNEL_ESC "[1;33mx" VORNEL_ESC "[0m";
// A letter without a colour of its own, still followed by the reset.
inline std::string letter(char c) { return std::string(1, c) + VORNEL_ESC "[0m"; }
// Git State cells: the phrase in its colour, then the reset alone.
inline const std::string kReset = VORNEL_ESC "[0m";
inline const std::string kUntracked = VORNEL_ESC "[34mUntracked Files" + kReset;
inline const std::string kModified = VORNEL_ESC "[35mModified Files" + kReset;
inline const std::string kDirty = VORNEL_ESC "[35mDirty" + kReset;
inline const std::string kUpToDate = VORNEL_ESC "[33mBranch is Up-to-date with Remote" + kReset;
#undef VORNEL_ESC

inline const std::string kPermissions644 =
    kRead + kWrite + kDash + kRead + kDash + kDash + kRead + kDash + kDash;
inline const std::string kPermissions755 =
    kRead + kWrite + kExec + kRead + kDash + kExec + kRead + kDash + kExec;
inline const std::string kFile644 = kDash + kPermissions644;

// text, then spaces up to width bytes (the tests' names are ASCII).
inline std::string padded(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// The header line for a Name column nameWidth characters wide (at least
// "Name" itself, four).
inline std::string header(size_t nameWidth) {
  return "Mode      \t" + padded("Name", nameWidth) + "\tSize \tDate        \tGit State\n";
}

// One row: the cells as they must appear, padding included; an empty Git
// State cell leaves the tab before the line feed.
inline std::string row(const std::string& mode, const std::string& nameCell,
                       const std::string& sizeCell, const std::string& date,
                       const std::string& gitState = "") {
  return mode + "\t" + nameCell + "\t" + sizeCell + "\t" + date + "  \t" + gitState + "\n";
}

// The Git State cell of the row for name in a listing, or "(no row)".
inline std::string stateOf(const std::string& listing, const std::string& name) {
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);) {
    const size_t start = line.find('\t');
    if (start == std::string::npos) continue;
    const std::string cell = line.substr(start + 1, name.size() + 1);
    if (cell != name + " " && cell != name + "\t") continue;
    return line.substr(line.rfind('\t') + 1);
  }
  return "(no row)";
}

}  // namespace vornel::testing
