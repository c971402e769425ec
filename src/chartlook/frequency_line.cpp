/*
 * Formats a navaid's chart label line: 11030 with "ABC" gives "110.3 ABC", while 11035 gives
 * "110.35 ABC".
 */
#include "chartlook/frequency_line.h"

#include <cstdio>

namespace chartlook {

std::string NavaidFrequencyLine(std::int32_t frequency10kHz, const std::string& ident) {
  char text[48];
  std::snprintf(text, sizeof text, "%6.2f", frequency10kHz * 0.01);
  std::string line = text;
  if (line.size() > 5 && line[5] == '0') line.resize(5);
  return line + " " + ident;
}

}  // namespace chartlook
