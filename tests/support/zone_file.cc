#include "zone_file.h"

#include <stdexcept>

#include "fixture.h"
#include "run_program.h"

namespace vornel::testing {
namespace {

void appendBigEndian(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

}  // namespace

std::string zoneFileV1(const std::vector<int32_t>& times, const std::vector<uint8_t>& types,
                       const std::vector<int32_t>& offsets) {
  std::string data = "TZif";
  data.append(16, '\0');  // version 1, reserved
  // isutcnt, isstdcnt, leapcnt, timecnt, typecnt, charcnt
  for (uint32_t count : {0u, 0u, 0u, static_cast<uint32_t>(times.size()),
                         static_cast<uint32_t>(offsets.size()), 4u}) {
    appendBigEndian(data, count);
  }
  for (int32_t time : times) appendBigEndian(data, static_cast<uint32_t>(time));
  for (uint8_t type : types) data += static_cast<char>(type);
  for (int32_t offset : offsets) {
    appendBigEndian(data, static_cast<uint32_t>(offset));
    data += '\0';  // not daylight time
    data += '\0';  // abbreviation at 0
  }
  data.append("UTC", 4);
  return data;
}

bool zicMakesSlimFiles() {
  static const bool slim = [] {
    const TempDir scratch;
    RunOptions options;
    options.program = ZIC_PROGRAM;
    options.argv = {"zic", "-b", "slim", "-d", scratch.path(), "/dev/null"};
    return runProgram(options).exitCode == 0;
  }();
  return slim;
}

std::string compileZone(const std::string& directory, const std::string& ruleText,
                        const std::string& zone, bool slim) {
  std::string source = directory + "/" + zone + ".zi";
  for (char& c : source.replace(0, directory.size() + 1, "")) c = c == '/' ? '-' : c;
  source.insert(0, directory + "/");
  writeFile(source, ruleText);
  RunOptions options;
  options.program = ZIC_PROGRAM;
  const std::string output = directory + (slim ? "/slim" : "/fat");
  if (!slim && !zicMakesSlimFiles()) {
    options.argv = {"zic", "-d", output, source};  // such a zic writes fat files
  } else {
    options.argv = {"zic", "-b", slim ? "slim" : "fat", "-d", output, source};
  }
  const RunResult result = runProgram(options);
  if (result.exitCode != 0) throw std::runtime_error("zic failed: " + result.err);
  return output + "/" + zone;
}

}  // namespace vornel::testing
