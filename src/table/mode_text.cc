#include "table/mode_text.h"

#include <sys/stat.h>

namespace vornel {

std::string modeText(mode_t mode) {
  // At most every letter that can apply, and the nine permissions.
  char text[20];
  size_t length = 0;
  const mode_t type = mode & S_IFMT;
  // The letters of the table that Linux can ever set, in table order; the
  // attribute letters a, l, T and ? have no Linux counterpart.
  if (type == S_IFDIR) text[length++] = 'd';
  if (type == S_IFLNK) text[length++] = 'L';
  if (type == S_IFBLK || type == S_IFCHR) text[length++] = 'D';
  if (type == S_IFIFO) text[length++] = 'p';
  if (type == S_IFSOCK) text[length++] = 'S';
  if (mode & S_ISUID) text[length++] = 'u';
  if (mode & S_ISGID) text[length++] = 'g';
  if (type == S_IFCHR) text[length++] = 'c';
  if (mode & S_ISVTX) text[length++] = 't';
  if (length == 0) text[length++] = '-';

  static constexpr char kPermissions[] = "rwxrwxrwx";
  for (int bit = 0; bit < 9; ++bit) {
    text[length++] = (mode & (0400 >> bit)) ? kPermissions[bit] : '-';
  }
  return std::string(text, length);
}

void appendColoredMode(std::string& out, std::string_view mode) {
  for (char c : mode) {
    switch (c) {
      case '-': out += "\x1b[0;37m-\x1b[0m"; break;
      case 'd': out += "\x1b[1;34md\x1b[0m"; break;
      case 'r': out += "\x1b[1;32mr\x1b[0m"; break;
      case 'w': out += "\x1b[1;31mw\x1b[0m"; break;
      case 'x': out += "\x1b[1;33mx\x1b[0m"; break;
      default:
        out += c;
        out += "\x1b[0m";
        break;
    }
  }
}

}  // namespace vornel
