#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "scenery/read_buffer.h"
#include "scenery/records.h"
#include "scenery/scenery_file.h"

// The walks over a scenery file's navigation sections, as templates so that a loader's
// per-record work is inlined into the walk instead of called through a std::function for each
// of tens of thousands of records. SceneryFile's ForEach operations are these same walks.
namespace scenery::walk {

inline constexpr unsigned char kChannelMarker = 1;
inline constexpr unsigned char kGroupMarker = 0x15;
inline constexpr unsigned char kAirportIndexMarker = 1;
inline constexpr std::size_t kChannelEntrySize = 5;
inline constexpr std::size_t kGroupEntrySize = 9;
inline constexpr std::size_t kAirportIndexEntrySize = 8;
inline constexpr std::size_t kAirportNameOffset = 0x1B;
inline constexpr std::size_t kAtisRecordSize = 12;
inline constexpr std::size_t kMarkerRecordSize = 10;
inline constexpr std::size_t kMaxAirportName = 255;

// Damaged tables can point into themselves or share groups; a section never reads more
// bytes than the file holds, which no sound file needs.
inline std::int64_t SectionBudget(std::int64_t fileSize) {
  return fileSize + static_cast<std::int64_t>(kHeaderSize);
}

inline bool Spend(std::int64_t& budget, std::size_t bytes) {
  budget -= static_cast<std::int64_t>(bytes);
  return budget >= 0;
}

// Section start S from the header, or -1 when absent or not inside the file.
inline std::int64_t SectionStart(const SceneryFile& file, int at) {
  const std::int32_t offset = file.header().Offset(at);
  if (offset <= 0 || offset >= file.FileSize()) return -1;
  return offset;
}

// Record groups listed by a table of 9-byte entries {0x15, 4 bytes, u32 offset}; the offsets
// count from the section start.
template <class Visit>
void Groups(ReadBuffer& buffer, std::int64_t table, std::int64_t section, std::int64_t& budget,
            Visit&& visit) {
  for (std::int64_t entry = table; Spend(budget, kGroupEntrySize); entry += kGroupEntrySize) {
    const unsigned char* p = buffer.Request(entry, kGroupEntrySize);
    if (p[0] != kGroupMarker) break;
    visit(section + U32(p + 5));
  }
}

// visit(record, frequency in 10 kHz) for every station record of the VOR/ILS section.
template <class Visit>
void VorIls(SceneryFile& file, Visit&& visit) {
  const std::int64_t section = SectionStart(file, header::kVorIls);
  if (section < 0) return;
  ReadBuffer& buffer = file.buffer();
  std::int64_t budget = SectionBudget(file.FileSize());
  const std::int32_t firstChannel = file.header().Word(header::kFirstChannel);
  for (std::int64_t k = 0; Spend(budget, kChannelEntrySize); ++k) {
    const unsigned char* entry = buffer.Request(
        section + k * static_cast<std::int64_t>(kChannelEntrySize), kChannelEntrySize);
    if (entry[0] != kChannelMarker) break;
    const std::uint32_t groups = U32(entry + 1);
    if (groups == 0) continue;
    const auto frequency = static_cast<std::int32_t>((firstChannel + k) * 5 + 10800);
    Groups(buffer, section + groups, section, budget, [&](std::int64_t at) {
      while (true) {
        const unsigned char* p = buffer.Request(at, kIlsRecordSize);
        const std::size_t size = p[0] == 4 ? kVorRecordSize : p[0] == 5 ? kIlsRecordSize : 0;
        if (size == 0 || !Spend(budget, size)) break;
        visit(p, frequency);
        at += static_cast<std::int64_t>(size);
      }
    });
  }
}

// visit(record, name) for every airport record; `record` holds the bytes before the name and
// `name` the name's bytes up to its NUL, bounded by the record length and 255 bytes. Both are
// valid only during the call.
template <class Visit>
void Airports(SceneryFile& file, Visit&& visit) {
  const std::int64_t section = SectionStart(file, header::kAirports);
  if (section < 0) return;
  ReadBuffer& buffer = file.buffer();
  std::int64_t budget = SectionBudget(file.FileSize());
  // The index first, then the records: a file whose index and records lie further apart than
  // the window would otherwise refill it twice per airport.
  std::vector<std::int64_t> starts;
  for (std::int64_t index = section; Spend(budget, kAirportIndexEntrySize);) {
    const unsigned char* entry = buffer.Request(index, kAirportIndexEntrySize);
    if (entry[0] != kAirportIndexMarker) break;
    const std::int16_t step = S16(entry + 1);
    starts.push_back(section + U32(entry + 3));
    if (step <= 0) break;
    index += step;
  }
  for (std::int64_t at : starts) {
    while (true) {
      const unsigned char* record = buffer.Request(at, kAirportNameOffset);
      if (record[0] != 3) break;
      const std::int16_t length = S16(record + 1);
      std::size_t nameLimit = kMaxAirportName;
      if (length > static_cast<std::int16_t>(kAirportNameOffset)) {
        nameLimit = std::min(nameLimit, static_cast<std::size_t>(length) - kAirportNameOffset);
      }
      std::string_view name;
      unsigned char copy[kAirportNameOffset];
      char text[kMaxAirportName];
      if (buffer.HeldFrom(at) >= kAirportNameOffset + nameLimit) {
        // The whole record is in the window: the name is read where it lies.
        const auto* start = reinterpret_cast<const char*>(record + kAirportNameOffset);
        const void* nul = std::memchr(start, 0, nameLimit);
        name = {start, nul != nullptr
                           ? static_cast<std::size_t>(static_cast<const char*>(nul) - start)
                           : nameLimit};
      } else {
        // The name's requests may move the window: keep the record's first bytes.
        std::memcpy(copy, record, kAirportNameOffset);
        record = copy;
        std::size_t n = 0;
        for (std::size_t i = 0; i < nameLimit; i += ReadBuffer::kMaxRequest) {
          const std::size_t chunk = std::min(ReadBuffer::kMaxRequest, nameLimit - i);
          const unsigned char* bytes =
              buffer.Request(at + static_cast<std::int64_t>(kAirportNameOffset + i), chunk);
          const void* nul = std::memchr(bytes, 0, chunk);
          const std::size_t got =
              nul != nullptr
                  ? static_cast<std::size_t>(static_cast<const unsigned char*>(nul) - bytes)
                  : chunk;
          std::memcpy(text + n, bytes, got);
          n += got;
          if (nul != nullptr) break;
        }
        name = {text, n};
      }
      // The file's worth of bytes is spent: nothing further is read.
      if (!Spend(budget, kAirportNameOffset + name.size() + 1)) return;
      visit(record, name);
      if (length <= 0) break;  // the next record would never come
      at += length;
    }
  }
}

// visit(record) for every ATIS record.
template <class Visit>
void Atis(SceneryFile& file, Visit&& visit) {
  const std::int64_t section = SectionStart(file, header::kAtis);
  if (section < 0) return;
  ReadBuffer& buffer = file.buffer();
  std::int64_t budget = SectionBudget(file.FileSize());
  Groups(buffer, section, section, budget, [&](std::int64_t at) {
    while (true) {
      const unsigned char* p = buffer.Request(at, kAtisRecordSize);
      if (p[0] != 4) break;
      const std::int16_t length = S16(p + 0x0A);
      if (!Spend(budget, kAtisRecordSize)) break;
      visit(p);
      if (length <= 0) break;
      at += length;
    }
  });
}

// visit(record) for every NDB record, locators included.
template <class Visit>
void Ndbs(SceneryFile& file, Visit&& visit) {
  const std::int64_t section = SectionStart(file, header::kNdb);
  if (section < 0) return;
  ReadBuffer& buffer = file.buffer();
  std::int64_t budget = SectionBudget(file.FileSize());
  Groups(buffer, section, section, budget, [&](std::int64_t at) {
    while (true) {
      const unsigned char* p = buffer.Request(at, kNdbRecordSize);
      if (p[0] != 4 || !Spend(budget, kNdbRecordSize)) break;
      visit(p);
      at += static_cast<std::int64_t>(kNdbRecordSize);
    }
  });
}

// visit(record) for every marker record.
template <class Visit>
void Markers(SceneryFile& file, Visit&& visit) {
  const std::int64_t section = SectionStart(file, header::kMarkers);
  if (section < 0) return;
  ReadBuffer& buffer = file.buffer();
  std::int64_t budget = SectionBudget(file.FileSize());
  Groups(buffer, section, section, budget, [&](std::int64_t at) {
    while (true) {
      const unsigned char* p = buffer.Request(at, kMarkerRecordSize);
      if (p[0] < kInnerMarker || p[0] > kOuterMarker) break;
      const std::size_t length = p[1];
      if (!Spend(budget, kMarkerRecordSize)) break;
      visit(p);
      if (length == 0) break;
      at += static_cast<std::int64_t>(length);
    }
  });
}

}  // namespace scenery::walk
