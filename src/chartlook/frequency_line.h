#pragma once

#include <cstdint>
#include <string>

namespace chartlook {

// The second line of a VOR or localizer label: "%6.2f" of the frequency (10 kHz units) x 0.01,
// cut to five characters when the sixth is '0', then " " and the identifier.
std::string NavaidFrequencyLine(std::int32_t frequency10kHz, const std::string& ident);

}  // namespace chartlook
