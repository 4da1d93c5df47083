/*
 * Rebuilds the listing's environment in its original order as a null-terminated pointer array,
 * swapping one entry for an owned string that has the settings appended.
 */
#include "repo/repository_environment.h"

#include <cstring>
#include <optional>
#include <string_view>

#include "repo/config_parameters.h"

namespace vornel {

RepositoryEnvironment::RepositoryEnvironment(const char* const* listing,
                                             const std::vector<DriverSetting>& settings) {
  constexpr std::string_view kParameters = "GIT_CONFIG_PARAMETERS=";
  for (; *listing != nullptr; ++listing) {
    if (std::strncmp(*listing, kParameters.data(), kParameters.size()) != 0) {
      pointers_.push_back(*listing);
      continue;
    }
    // The listing's environment holds this entry once.
    std::string list(*listing + kParameters.size());
    for (const DriverSetting& setting : settings) {
      appendConfigParameter(
          list, setting.key,
          setting.value ? std::optional<std::string_view>(*setting.value) : std::nullopt);
    }
    parameters_ = std::string(kParameters) + list;
    // Taken only once parameters_ has its final text, since a later assignment could free the
    // buffer this points into; the listing's strings must likewise outlive this object.
    pointers_.push_back(parameters_.c_str());
  }
  pointers_.push_back(nullptr);
}

}  // namespace vornel
