#include "mode_text.h"

#include <sys/stat.h>

namespace vornel {

std::string modeText(mode_t mode) {
  std::string text;
  const mode_t type = mode & S_IFMT;
  // The letters of the table that Linux can ever set, in table order; the
  // attribute letters a, l, T and ? have no Linux counterpart.
  if (type == S_IFDIR) text += 'd';
  if (type == S_IFLNK) text += 'L';
  if (type == S_IFBLK || type == S_IFCHR) text += 'D';
  if (type == S_IFIFO) text += 'p';
  if (type == S_IFSOCK) text += 'S';
  if (mode & S_ISUID) text += 'u';
  if (mode & S_ISGID) text += 'g';
  if (type == S_IFCHR) text += 'c';
  if (mode & S_ISVTX) text += 't';
  if (text.empty()) text += '-';

  static constexpr char kPermissions[] = "rwxrwxrwx";
  for (int bit = 0; bit < 9; ++bit) {
    text += (mode & (0400 >> bit)) ? kPermissions[bit] : '-';
  }
  return text;
}

void appendColoredMode(std::string& out, std::string_view mode) {
  for (char c : mode) {
    switch (c) {
      case '-': out += "\x1b[0;37m"; break;
      case 'd': out += "\x1b[1;34m"; break;
      case 'r': out += "\x1b[1;32m"; break;
      case 'w': out += "\x1b[1;31m"; break;
      case 'x': out += "\x1b[1;33m"; break;
      default: break;
    }
    out += c;
    out += "\x1b[0m";
  }
}

}  // namespace vornel
