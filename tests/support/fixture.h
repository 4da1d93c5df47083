#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vornel::testing {

// A fresh directory under base, removed with everything in it at the end.
class TempDir {
 public:
  explicit TempDir(const std::string& base = "/tmp");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Test fixtures are built with these; each throws when the system refuses.
void writeFile(const std::string& path, const std::string& content = "");
void makeDirectory(const std::string& path, unsigned mode = 0755);
void makeSymlink(const std::string& target, const std::string& path);
void changeMode(const std::string& path, unsigned mode);
// Sets the modification time without following a symbolic link.
void setModified(const std::string& path, int64_t seconds);
// Entry names in the order the kernel yields them, "." and ".." left out.
std::vector<std::string> directoryOrder(const std::string& path);

// Runs a shell script in directory; throws with its error output on failure.
void shell(const std::string& script, const std::string& directory);
// An executable shell script.
void writeScript(const std::string& path, const std::string& body);
// text as one word of a shell script, whatever it holds.
std::string shellQuoted(const std::string& text);

// The seconds since the epoch of a UTC calendar time.
int64_t utcInstant(int year, int month, int day, int hour, int minute);

}  // namespace vornel::testing
