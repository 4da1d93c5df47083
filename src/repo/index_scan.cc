/*
 * Reads a git index from its raw bytes, collecting the paths of gitlink entries and the name of a
 * shared index. Nothing read from the header gives the id size, so scanIndex runs scanWithIdSize
 * for 20 and for 32 bytes and joins what fits. Each run moves one offset through entries and
 * extensions and must land exactly on the checksum, or it yields nothing.
 */
#include "repo/index_scan.h"

#include <cstdint>
#include <utility>

namespace vornel {
namespace {

constexpr uint32_t kTypeMask = 0170000;
constexpr uint32_t kGitlink = 0160000;
constexpr uint16_t kNameMask = 0x0FFF;
constexpr uint16_t kExtended = 0x4000;

// Checks no bounds, so callers first make sure the bytes are there. The unsigned cast keeps a byte
// from 0x80 up from spreading sign bits over the value.
uint32_t bigEndian(std::string_view bytes, size_t at, size_t size) {
  uint32_t value = 0;
  for (size_t i = 0; i < size; ++i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}

// A version 4 path's count of bytes to drop from the one before, as git
// encodes it; false where it runs past the end or overflows.
bool readVarint(std::string_view bytes, size_t& at, uint64_t& value) {
  if (at >= bytes.size()) return false;
  auto c = static_cast<unsigned char>(bytes[at++]);
  value = c & 127;
  while (c & 128) {
    // The one added before each shift makes 0x80 0x00 read as (0 + 1) * 128 + 0 = 128. A bit among
    // the top seven would be lost by the shift.
    ++value;
    if (value == 0 || (value >> 57) != 0 || at >= bytes.size()) return false;
    c = static_cast<unsigned char>(bytes[at++]);
    value = (value << 7) + (c & 127);
  }
  return true;
}

std::optional<IndexScan> scanWithIdSize(std::string_view bytes, size_t idSize) {
  constexpr size_t kHeader = 12;
  // ctime, mtime, dev, ino, mode, uid, gid, size: ten 32-bit fields.
  constexpr size_t kStat = 40;
  if (bytes.size() < kHeader + idSize || bytes.substr(0, 4) != "DIRC") return std::nullopt;
  const uint32_t version = bigEndian(bytes, 4, 4);
  if (version < 2 || version > 4) return std::nullopt;
  const uint32_t count = bigEndian(bytes, 8, 4);
  const size_t end = bytes.size() - idSize;  // the checksum follows
  IndexScan scan;
  std::string previous;
  size_t at = kHeader;
  for (uint32_t i = 0; i < count; ++i) {
    const size_t entry = at;
    // Each way round the loop leaves `at` no further than end, so the subtraction cannot wrap.
    if (end - entry < kStat + idSize + 2) return std::nullopt;
    const uint32_t mode = bigEndian(bytes, entry + 24, 4);
    const auto flags = static_cast<uint16_t>(bigEndian(bytes, entry + kStat + idSize, 2));
    at = entry + kStat + idSize + 2;
    if (flags & kExtended) {
      if (version < 3 || end - at < 2) return std::nullopt;
      at += 2;
    }
    std::string path;
    if (version == 4) {
      uint64_t drop = 0;
      if (!readVarint(bytes, at, drop) || drop > previous.size()) return std::nullopt;
      path = previous.substr(0, previous.size() - drop);
    }
    const size_t nul = bytes.find('\0', at);
    if (nul == std::string_view::npos || nul >= end) return std::nullopt;
    path.append(bytes.substr(at, nul - at));
    // The field has twelve bits, so 0x0FFF is not compared: it cannot give the exact length of a
    // longer path.
    const size_t length = flags & kNameMask;
    if (length != kNameMask && length != path.size()) return std::nullopt;
    if (version == 4) {
      at = nul + 1;
    } else {
      // Padded with one to eight NULs to a multiple of eight bytes.
      at = entry + ((nul - entry + 8) & ~size_t{7});
      // With 20-byte ids the NUL after "file" is 66 bytes into the entry, and (66 + 8) & ~7 gives
      // 72.
      if (at > end) return std::nullopt;
    }
    if ((mode & kTypeMask) == kGitlink) scan.gitlinks.push_back(path);
    previous = std::move(path);
  }
  // The extensions: a signature, a length and that much data each.
  while (at != end) {
    if (end - at < 8) return std::nullopt;
    const std::string_view signature = bytes.substr(at, 4);
    const uint32_t size = bigEndian(bytes, at + 4, 4);
    at += 8;
    if (end - at < size) return std::nullopt;
    if (signature == "link") {
      if (size < idSize) return std::nullopt;
      static constexpr char kHex[] = "0123456789abcdef";
      std::string hex;
      bool null = true;
      for (size_t i = 0; i < idSize; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[at + i]);
        null = null && byte == 0;
        hex.push_back(kHex[byte >> 4]);
        hex.push_back(kHex[byte & 15]);
      }
      if (!null) scan.sharedIndex = "sharedindex." + hex;
    }
    at += size;
  }
  return scan;
}

}  // namespace

std::optional<IndexScan> scanIndex(std::string_view bytes) {
  std::optional<IndexScan> sha1 = scanWithIdSize(bytes, 20);
  std::optional<IndexScan> sha256 = scanWithIdSize(bytes, 32);
  if (!sha1) return sha256;
  if (sha256) {
    // Two different shared indexes leave no single answer. Gitlinks are simply joined, so a path
    // found by both runs is listed twice.
    if (sha1->sharedIndex != sha256->sharedIndex) return std::nullopt;
    sha1->gitlinks.insert(sha1->gitlinks.end(), sha256->gitlinks.begin(), sha256->gitlinks.end());
  }
  return sha1;
}

}  // namespace vornel
