#include "scenery/scenery_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "geo/constants.h"
#include "scenery/records.h"
#include "scenery/section_walks.h"

namespace scenery {

namespace {

// The smallest raw value whose decoded magnitude exceeds `limit`, or 2^31 + 1 when no 32-bit
// value's does. A decoding that only multiplies by a positive constant and truncates grows
// with the raw value and is the same on both sides of zero, so |raw| >= this limit is the
// decoded test on the raw value itself, with no floating point per candidate.
template <class Decode>
std::int64_t FirstRawBeyond(Decode decode, double limit) {
  std::int64_t within = 0, beyond = (std::int64_t{1} << 31) + 1;
  if (std::fabs(decode(beyond - 1)) <= limit) return beyond;
  while (beyond - within > 1) {
    const std::int64_t mid = within + (beyond - within) / 2;
    (std::fabs(decode(mid)) > limit ? beyond : within) = mid;
  }
  return beyond;
}

const std::int64_t kRawLatLimit = FirstRawBeyond(DecodedRunwayLat, 90e6);
const std::int64_t kRawLonLimit = FirstRawBeyond(DecodedRunwayLon, 180e6);

}  // namespace

double DecodedRunwayLat(std::int64_t raw) {
  return std::trunc(static_cast<double>(raw) * geo::kLat32Unit * 1e6);
}

double DecodedRunwayLon(std::int64_t raw) {
  return std::trunc(static_cast<double>(raw) / 256.0 * geo::kLon24Unit * 1e6);
}

bool IsRunwayRecord(const unsigned char* p, bool loose) {
  if (p[0] != 0x44 || p[1] != 0 || U16(p + 0x12) != 0) return false;
  // Tested on the decoded values before they become 32-bit integers (see FirstRawBeyond).
  const std::int64_t lat = S32(p + 0x04), lon = S32(p + 0x0A);
  if (std::max(lat, -lat) >= kRawLatLimit || std::max(lon, -lon) >= kRawLonLimit) return false;
  const int first = S16(p + 0x16);
  const int second = S16(p + 0x18);
  if (loose) {
    if (first < 0 || second < 0) return false;
  } else if (first < 1 || first > 20000 || second < 1 || second > 20000) {
    return false;
  }
  const auto surface = static_cast<signed char>(p[0x1E]);
  return surface >= 0 && surface <= 4;
}

bool SceneryFile::Open(const std::string& path) {
  if (!m_buffer.Open(path)) return false;
  // A short file reads as zeros past its end: no sections.
  for (std::size_t at = 0; at < kHeaderSize; at += ReadBuffer::kMaxRequest) {
    std::memcpy(m_header.bytes.data() + at,
                m_buffer.Request(static_cast<std::int64_t>(at), ReadBuffer::kMaxRequest),
                ReadBuffer::kMaxRequest);
  }
  return true;
}

std::vector<std::string> SceneryFile::DamagedSections() const {
  static constexpr struct {
    int at;
    const char* name;
  } kSections[] = {{header::kVorIls, "VOR/ILS"},
                   {header::kObjects, "scenery objects"},
                   {header::kAirports, "airports"},
                   {header::kAtis, "ATIS"},
                   {header::kNdb, "NDB"},
                   {header::kMarkers, "markers"},
                   {header::kVariation, "variation"}};
  std::vector<std::string> damaged;
  for (const auto& section : kSections) {
    const std::int32_t offset = m_header.Offset(section.at);
    if (offset == 0) continue;
    if (offset < static_cast<std::int32_t>(kHeaderSize) || offset >= m_buffer.FileSize()) {
      damaged.emplace_back(section.name);
    }
  }
  return damaged;
}

void SceneryFile::ForEachVorIls(
    const std::function<void(const unsigned char*, std::int32_t)>& visit) {
  walk::VorIls(*this, visit);
}

void SceneryFile::ScanRunways(bool loose, const std::function<bool(const unsigned char*)>& take) {
  const std::int32_t start = m_header.Offset(header::kObjects);
  if (start == 0) return;
  const std::int64_t fileSize = m_buffer.FileSize();
  std::int64_t end = fileSize;
  for (int at : header::kScanEnds) {
    if (m_header.Offset(at) > start) {
      end = m_header.Offset(at);
      break;
    }
  }
  // An end beyond the file would only scan zeros.
  end = std::min(end, fileSize) - static_cast<std::int64_t>(kRunwayRecordSize);
  std::int64_t p = std::max<std::int64_t>(start, 0);
  while (p <= end) {
    // Every start up to `last` has its 64 bytes in the window: test them there, one request
    // per window rather than per candidate. Records mostly follow one another, so the byte
    // at hand is tried before a search for the next opcode.
    const unsigned char* window = m_buffer.Request(p, kRunwayRecordSize);
    const std::int64_t last =
        std::min(end, p + static_cast<std::int64_t>(m_buffer.HeldFrom(p) - kRunwayRecordSize));
    const unsigned char* at = window;
    const unsigned char* const stop = window + (last - p);
    while (at <= stop) {
      if (*at != 0x44) {
        at = static_cast<const unsigned char*>(
            std::memchr(at, 0x44, static_cast<std::size_t>(stop - at) + 1));
        if (at == nullptr) break;
      }
      at += IsRunwayRecord(at, loose) && take(at) ? kRunwayRecordSize : 1;
    }
    p = at == nullptr ? last + 1 : p + (at - window);
  }
}

void SceneryFile::ForEachAirport(
    const std::function<void(const unsigned char*, std::string&)>& visit) {
  walk::Airports(*this, [&](const unsigned char* record, std::string_view name) {
    std::string text(name);
    visit(record, text);
  });
}

void SceneryFile::ForEachAtis(const std::function<void(const unsigned char*)>& visit) {
  walk::Atis(*this, visit);
}

void SceneryFile::ForEachNdb(const std::function<void(const unsigned char*)>& visit) {
  walk::Ndbs(*this, visit);
}

void SceneryFile::ForEachMarker(const std::function<void(const unsigned char*)>& visit) {
  walk::Markers(*this, visit);
}

}  // namespace scenery
