#include "directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstring>
#include <memory>

#include "base/byte_buffer.h"

namespace vornel {

Result<FileDescriptor> openDirectory(const std::string& path) {
  // O_NONBLOCK changes nothing for a directory, but keeps a named pipe from
  // blocking the open until some writer appears.
  return openPath(path, O_RDONLY | O_NONBLOCK);
}

Result<EntryList> readEntries(const FileDescriptor& directory, const std::string& path) {
  constexpr size_t kBufferSize = size_t{64} * 1024;
  const auto buffer = makeByteBuffer(kBufferSize);
  EntryList entries;
  // The name each entry is reported by: path exactly as opened, "/" and the
  // name. Only a failure needs it spelled out; its length is known sooner.
  const size_t prefixLength = path.size() + 1;  // path and "/"
  const auto entryPath = [&](const char* name) { return path + "/" + name; };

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

      const size_t nameLength = std::strlen(name);
      if (prefixLength + nameLength >= PATH_MAX) {
        return pathError("lstat", entryPath(name), ENAMETOOLONG);
      }
      struct stat status;
      if (retryOnInterrupt([&] {
            return ::fstatat(directory.get(), name, &status, AT_SYMLINK_NOFOLLOW);
          }) != 0) {
        const int code = errno;
        if (code == ENOENT) continue;  // removed since it was read
        return pathError("lstat", entryPath(name), code);
      }
      entries.add(std::string_view(name, nameLength), status.st_mode, status.st_size,
                  status.st_mtim.tv_sec);
    }
  }
}

}  // namespace vornel
