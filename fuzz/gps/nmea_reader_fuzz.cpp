// libFuzzer target: NMEA 0183 sentences through their reader.
#include "text_reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gps::NmeaReader reader;
  return FuzzTextReader(reader, data, size);
}
