#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vornel::testing {

// The bytes of a version 1 compiled zone file: 32-bit transition times, the
// time type index of each, and the UTC offset of each type (all named "UTC").
std::string zoneFileV1(const std::vector<int32_t>& times, const std::vector<uint8_t>& types,
                       const std::vector<int32_t>& offsets);

// Whether this machine's zic can make slim files (zic -b, from tzcode 2019b;
// glibc 2.31's zic has it not and makes fat files only).
bool zicMakesSlimFiles();

// Compiles zone rule text with zic into directory and gives the path of the
// compiled zone named zone. slim leaves the future to the footer rule; fat
// writes explicit transitions up to 2037.
std::string compileZone(const std::string& directory, const std::string& ruleText,
                        const std::string& zone, bool slim);

}  // namespace vornel::testing
