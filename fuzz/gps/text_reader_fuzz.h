#pragma once

// The body of the text readers' libFuzzer targets: bytes in batches whose sizes the input's
// first byte bounds, every fix given out checked against what a reader promises.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gps/fix_reader.h"

inline int FuzzTextReader(gps::FixReader& reader, const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t maxBatch = 1 + data[0] * 8u;
  std::uint64_t fixes = 0;
  for (std::size_t at = 1; at < size;) {
    const std::size_t batch = std::min(maxBatch, size - at);
    std::vector<gps::TextFix> out;
    reader.Feed(data + at, batch, out);
    for (const gps::TextFix& f : out) {
      if (!std::isfinite(f.latDeg) || !std::isfinite(f.lonDeg) || std::fabs(f.latDeg) > 90.0 ||
          std::fabs(f.lonDeg) > 180.0)
        std::abort();
      if (f.altitudeM && (!std::isfinite(*f.altitudeM) || std::fabs(*f.altitudeM) > 100000.0)) std::abort();
      if (f.groundSpeedKt && (!std::isfinite(*f.groundSpeedKt) || *f.groundSpeedKt < 0.0)) std::abort();
      if (f.altitudeOnly && !f.altitudeM) std::abort();
      if (!f.altitudeOnly) ++fixes;
    }
    at += batch;
  }
  const gps::ReaderStats& stats = reader.Stats();
  if (stats.fixes != fixes || stats.fixes > stats.lines) std::abort();
  return 0;
}
