#include "scenery/scenery_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "geo/constants.h"
#include "scenery/records.h"

namespace scenery {

namespace {

constexpr unsigned char kChannelMarker = 1;
constexpr unsigned char kGroupMarker = 0x15;
constexpr unsigned char kAirportIndexMarker = 1;
constexpr std::size_t kChannelEntrySize = 5;
constexpr std::size_t kGroupEntrySize = 9;
constexpr std::size_t kAirportIndexEntrySize = 8;
constexpr std::size_t kAirportNameOffset = 0x1B;
constexpr std::size_t kAtisRecordSize = 12;
constexpr std::size_t kMarkerRecordSize = 10;
constexpr std::size_t kMaxAirportName = 255;

// Damaged tables can point into themselves or share groups; a section never reads more
// bytes than the file holds, which no sound file needs.
std::int64_t SectionBudget(std::int64_t fileSize) {
  return fileSize + static_cast<std::int64_t>(kHeaderSize);
}

bool Spend(std::int64_t& budget, std::size_t bytes) {
  budget -= static_cast<std::int64_t>(bytes);
  return budget >= 0;
}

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

std::int64_t SceneryFile::SectionStart(int at) const {
  const std::int32_t offset = m_header.Offset(at);
  if (offset <= 0 || offset >= m_buffer.FileSize()) return -1;
  return offset;
}

template <class Visit>
void SceneryFile::ForEachGroup(std::int64_t table, std::int64_t section, std::int64_t& budget,
                               Visit visit) {
  for (std::int64_t entry = table; Spend(budget, kGroupEntrySize); entry += kGroupEntrySize) {
    const unsigned char* p = m_buffer.Request(entry, kGroupEntrySize);
    if (p[0] != kGroupMarker) break;
    visit(section + U32(p + 5));
  }
}

void SceneryFile::ForEachVorIls(
    const std::function<void(const unsigned char*, std::int32_t)>& visit) {
  const std::int64_t section = SectionStart(header::kVorIls);
  if (section < 0) return;
  std::int64_t budget = SectionBudget(m_buffer.FileSize());
  const std::int32_t firstChannel = m_header.Word(header::kFirstChannel);
  for (std::int64_t k = 0; Spend(budget, kChannelEntrySize); ++k) {
    const unsigned char* entry = m_buffer.Request(section + k * kChannelEntrySize,
                                                  kChannelEntrySize);
    if (entry[0] != kChannelMarker) break;
    const std::uint32_t groups = U32(entry + 1);
    if (groups == 0) continue;
    const auto frequency = static_cast<std::int32_t>((firstChannel + k) * 5 + 10800);
    ForEachGroup(section + groups, section, budget, [&](std::int64_t at) {
      while (true) {
        const unsigned char* p = m_buffer.Request(at, kIlsRecordSize);
        const std::size_t size = p[0] == 4 ? kVorRecordSize : p[0] == 5 ? kIlsRecordSize : 0;
        if (size == 0 || !Spend(budget, size)) break;
        visit(p, frequency);
        at += static_cast<std::int64_t>(size);
      }
    });
  }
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
  const std::int64_t section = SectionStart(header::kAirports);
  if (section < 0) return;
  std::int64_t budget = SectionBudget(m_buffer.FileSize());
  std::int64_t index = section;
  while (Spend(budget, kAirportIndexEntrySize)) {
    const unsigned char* entry = m_buffer.Request(index, kAirportIndexEntrySize);
    if (entry[0] != kAirportIndexMarker) break;
    const std::int16_t step = S16(entry + 1);
    std::int64_t at = section + U32(entry + 3);
    while (true) {
      unsigned char record[kAirportNameOffset];
      std::memcpy(record, m_buffer.Request(at, kAirportNameOffset), kAirportNameOffset);
      if (record[0] != 3) break;
      const std::int16_t length = S16(record + 1);
      std::size_t nameLimit = kMaxAirportName;
      if (length > static_cast<std::int16_t>(kAirportNameOffset)) {
        nameLimit = std::min(nameLimit, static_cast<std::size_t>(length) - kAirportNameOffset);
      }
      std::string name;
      for (std::size_t i = 0; i < nameLimit; i += ReadBuffer::kMaxRequest) {
        const std::size_t chunk = std::min(ReadBuffer::kMaxRequest, nameLimit - i);
        const unsigned char* text =
            m_buffer.Request(at + static_cast<std::int64_t>(kAirportNameOffset + i), chunk);
        const void* nul = std::memchr(text, 0, chunk);
        const std::size_t n =
            nul != nullptr ? static_cast<std::size_t>(static_cast<const unsigned char*>(nul) - text)
                           : chunk;
        name.append(reinterpret_cast<const char*>(text), n);
        if (nul != nullptr) break;
      }
      if (!Spend(budget, kAirportNameOffset + name.size() + 1)) break;
      visit(record, name);
      if (length <= 0) break;  // the next record would never come
      at += length;
    }
    if (step <= 0) break;
    index += step;
  }
}

void SceneryFile::ForEachAtis(const std::function<void(const unsigned char*)>& visit) {
  const std::int64_t section = SectionStart(header::kAtis);
  if (section < 0) return;
  std::int64_t budget = SectionBudget(m_buffer.FileSize());
  ForEachGroup(section, section, budget, [&](std::int64_t at) {
    while (true) {
      const unsigned char* p = m_buffer.Request(at, kAtisRecordSize);
      if (p[0] != 4) break;
      const std::int16_t length = S16(p + 0x0A);
      if (!Spend(budget, kAtisRecordSize)) break;
      visit(p);
      if (length <= 0) break;
      at += length;
    }
  });
}

void SceneryFile::ForEachNdb(const std::function<void(const unsigned char*)>& visit) {
  const std::int64_t section = SectionStart(header::kNdb);
  if (section < 0) return;
  std::int64_t budget = SectionBudget(m_buffer.FileSize());
  ForEachGroup(section, section, budget, [&](std::int64_t at) {
    while (true) {
      const unsigned char* p = m_buffer.Request(at, kNdbRecordSize);
      if (p[0] != 4 || !Spend(budget, kNdbRecordSize)) break;
      visit(p);
      at += static_cast<std::int64_t>(kNdbRecordSize);
    }
  });
}

void SceneryFile::ForEachMarker(const std::function<void(const unsigned char*)>& visit) {
  const std::int64_t section = SectionStart(header::kMarkers);
  if (section < 0) return;
  std::int64_t budget = SectionBudget(m_buffer.FileSize());
  ForEachGroup(section, section, budget, [&](std::int64_t at) {
    while (true) {
      const unsigned char* p = m_buffer.Request(at, kMarkerRecordSize);
      if (p[0] < kInnerMarker || p[0] > kOuterMarker) break;
      const std::size_t length = p[1];
      if (!Spend(budget, kMarkerRecordSize)) break;
      visit(p);
      if (length == 0) break;
      at += static_cast<std::int64_t>(length);
    }
  });
}

}  // namespace scenery
