#pragma once

#include <optional>
#include <string>

#include "platform/comm_port.h"
#include "prefs/app_settings.h"

// The Modem settings as the link uses them.
namespace gps {

// Entries of the rate table (index 0 is "no rate": the simulated flight).
inline constexpr int kRateTableSize = 9;

// Bits per second of a rate index, or none for 0 and indices outside the table.
std::optional<int> BaudRate(int rateIndex);

// "COM" followed by the port digit.
std::string PortDeviceName(int port);

// The line settings of `settings`, or none when the rate index has no rate.
std::optional<platform::LineSettings> LineSettingsOf(const prefs::AppSettings& settings);

}  // namespace gps
