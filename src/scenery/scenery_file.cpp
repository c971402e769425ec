#include "scenery/scenery_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "geo/constants.h"
#include "scenery/records.h"
#include "scenery/section_walks.h"

namespace scenery {

bool IsRunwayRecord(const unsigned char* p, bool loose) {
  if (p[0] != 0x44 || p[1] != 0 || U16(p + 0x12) != 0) return false;
  // Tested on the decoded values before they become 32-bit integers.
  const double latMicroDeg = std::trunc(S32(p + 0x04) * geo::kLat32Unit * 1e6);
  const double lonMicroDeg = std::trunc(S32(p + 0x0A) / 256.0 * geo::kLon24Unit * 1e6);
  if (std::fabs(latMicroDeg) > 90e6 || std::fabs(lonMicroDeg) > 180e6) return false;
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
    const unsigned char* window = m_buffer.Request(p, kRunwayRecordSize);
    const std::int64_t last =
        std::min(end, p + static_cast<std::int64_t>(m_buffer.HeldFrom(p) - kRunwayRecordSize));
    const auto* hit = static_cast<const unsigned char*>(
        std::memchr(window, 0x44, static_cast<std::size_t>(last - p + 1)));
    if (hit == nullptr) {
      p = last + 1;
      continue;
    }
    p += hit - window;
    p += IsRunwayRecord(hit, loose) && take(hit) ? static_cast<std::int64_t>(kRunwayRecordSize)
                                                 : 1;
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
