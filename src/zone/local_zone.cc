#include "zone/local_zone.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <string_view>

#include "base/file_descriptor.h"

namespace vornel {
namespace {

// Real zone files are a few kilobytes; anything this large is not one.
constexpr off_t kMaxFileSize = off_t{16} * 1024 * 1024;

}  // namespace

std::optional<TimeZone> readZoneFile(const std::string& path) {
  // Without O_NONBLOCK, opening a named pipe would wait for a writer.
  Result<FileDescriptor> file = openPath(path, O_RDONLY | O_NONBLOCK);
  if (!file.ok()) return std::nullopt;
  const int fd = file.value().get();
  struct stat status;
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > kMaxFileSize) {
    return std::nullopt;
  }
  // One read of the size the file has; a file that changes meanwhile is
  // judged by what that read gave.
  std::string data(static_cast<size_t>(status.st_size), '\0');
  const ssize_t got = retryOnInterrupt([&] { return ::read(fd, data.data(), data.size()); });
  if (got < 0) return std::nullopt;
  data.resize(static_cast<size_t>(got));
  return TimeZone::fromData(data);
}

TimeZone loadLocalZone(const char* tz) {
  if (tz == nullptr) return readZoneFile("/etc/localtime").value_or(TimeZone());
  std::string_view name(tz);
  if (!name.empty() && name[0] == ':') name.remove_prefix(1);
  if (name.empty() || name == "UTC") return TimeZone();
  if (name[0] == '/') return readZoneFile(std::string(name)).value_or(TimeZone());

  static constexpr std::array<std::string_view, 3> kDirectories{
      "/usr/share/zoneinfo/", "/usr/share/lib/zoneinfo/", "/usr/lib/locale/TZ/"};
  for (std::string_view directory : kDirectories) {
    if (auto zone = readZoneFile(std::string(directory) + std::string(name))) return *zone;
  }
  return TimeZone();
}

const TimeZone& LocalZone::get() {
  if (!zone_) zone_ = loadLocalZone(tz_ ? tz_->c_str() : nullptr);
  return *zone_;
}

}  // namespace vornel
