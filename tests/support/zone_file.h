#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vornel::testing {

// The bytes of a version 1 compiled zone file: 32-bit transition times, the
// time type index of each, and the UTC offset of each type (all named "UTC").
std::string zoneFileV1(const std::vector<int32_t>& times, const std::vector<uint8_t>& types,
                       const std::vector<int32_t>& offsets);

// The slim compiled file of a zone of tests/zones/zones.zi ("North"):
// committed, since zic before tzcode 2019b (Debian 11's) cannot write it.
// It leaves every instant after its first change to its footer rule.
std::string slimZone(const std::string& zone);

// Compiles tests/zones/zones.zi with this machine's zic into directory and
// gives the folder of its fat files ("North" and the rest), which list every
// change up to 2037.
std::string compileFatZones(const std::string& directory);

}  // namespace vornel::testing
