/*
 * Turns the stored modem preferences into the device name and line settings that a port is opened
 * with; a rate index without a rate yields no settings at all.
 */
#include "gps/serial_settings.h"

#include <array>

namespace gps {

// The index is a position in the table, not a rate: 5 gives 9600.
std::optional<int> BaudRate(int rateIndex) {
  static constexpr std::array<int, kRateTableSize> kRates = {0,    300,   1200,  2400, 4800,
                                                              9600, 19200, 38400, 56000};
  if (rateIndex <= 0 || rateIndex >= kRateTableSize) return std::nullopt;
  return kRates[static_cast<std::size_t>(rateIndex)];
}

std::string PortDeviceName(int port) { return "COM" + std::to_string(port); }

std::optional<platform::LineSettings> LineSettingsOf(const prefs::AppSettings& settings) {
  const std::optional<int> rate = BaudRate(settings.modemBaud);
  if (!rate) return std::nullopt;
  platform::LineSettings line;
  line.baudRate = *rate;
  line.dataBits = settings.modemBits;
  line.parity = settings.modemParity;
  line.stopBits = settings.modemStop;
  // Any stored value other than 0 and 2 selects RTS/CTS, so an unknown one still gives usable
  // settings.
  switch (settings.modemFlow) {
    case 0: line.flow = platform::FlowControl::XonXoff; break;
    case 2: line.flow = platform::FlowControl::DtrDsr; break;
    default: line.flow = platform::FlowControl::RtsCts; break;
  }
  return line;
}

}  // namespace gps
