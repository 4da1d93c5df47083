/*
 * Supplies compiled time zone files from three sources: bytes assembled in memory, a path to a
 * ready-made file, and a run of zic. In the assembled form the header's counts are all that tells
 * a reader where each section ends, so they must match what follows.
 */
#include "zone_file.h"

#include <stdexcept>

#include "fixture.h"
#include "run_program.h"

namespace vornel::testing {
namespace {

void appendBigEndian(std::string& out, uint32_t value) {
  // Highest byte first: an offset of -3600 arrives as 0xFFFFF1F0 and is written FF FF F1 F0.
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
  // Four bytes take in the literal's closing NUL, matching the count of 4 above.
  data.append("UTC", 4);
  return data;
}

std::string slimZone(const std::string& zone) { return TEST_ZONES "/slim/" + zone; }

std::string compileFatZones(const std::string& directory) {
  // A zic that cannot write slim files knows no -b and writes fat ones.
  static const bool knowsBloat = [] {
    // The result is static, so this trial run on empty input happens once per process.
    const TempDir scratch;
    RunOptions options;
    options.program = ZIC_PROGRAM;
    options.argv = {"zic", "-b", "fat", "-d", scratch.path(), "/dev/null"};
    return runProgram(options).exitCode == 0;
  }();
  RunOptions options;
  options.program = ZIC_PROGRAM;
  options.argv = {"zic", "-d", directory, TEST_ZONES "/zones.zi"};
  // Options go in after argv[0], which must stay first.
  if (knowsBloat) options.argv.insert(options.argv.begin() + 1, {"-b", "fat"});
  const RunResult result = runProgram(options);
  if (result.exitCode != 0) throw std::runtime_error("zic failed: " + result.err);
  return directory + "/Test";
}

}  // namespace vornel::testing
