#include "directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstring>
#include <memory>

namespace vornel {

Result<FileDescriptor> openDirectory(const std::string& path) {
  // O_NONBLOCK changes nothing for a directory, but keeps a named pipe from
  // blocking the open until some writer appears.
  const int fd =
      retryOnInterrupt([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); });
  if (fd < 0) return pathError("open", path, errno);
  return FileDescriptor(fd);
}

Result<Listing> readEntries(const FileDescriptor& directory, const std::string& path) {
  constexpr size_t kBufferSize = size_t{64} * 1024;
  const auto buffer = std::make_unique_for_overwrite<char[]>(kBufferSize);
  Listing entries;
  // One path buffer for every lstat: the directory part stays, the name changes.
  std::string entryPath = path + "/";
  const size_t nameStart = entryPath.size();

  for (;;) {
    const ssize_t filled =
        retryOnInterrupt([&] { return ::getdents64(directory.get(), buffer.get(), kBufferSize); });
    if (filled < 0) return pathError("readdirent", path, errno);
    if (filled == 0) return entries;

    for (ssize_t offset = 0; offset < filled;) {
      dirent64 record;
      // The kernel packs records at 8-byte boundaries but the buffer is read
      // through a copy so no alignment is assumed.
      const char* raw = buffer.get() + offset;
      std::memcpy(&record, raw, offsetof(dirent64, d_name));
      offset += record.d_reclen;
      const char* name = raw + offsetof(dirent64, d_name);
      if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;

      entryPath.resize(nameStart);
      entryPath += name;
      struct stat status;
      if (retryOnInterrupt([&] { return ::lstat(entryPath.c_str(), &status); }) != 0) {
        if (errno == ENOENT) continue;  // removed since it was read
        return pathError("lstat", entryPath, errno);
      }
      entries.add(std::string_view(entryPath).substr(nameStart), status.st_mode, status.st_size,
                  status.st_mtim.tv_sec);
    }
  }
}

}  // namespace vornel
