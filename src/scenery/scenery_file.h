#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "scenery/read_buffer.h"

// Walks the navigation sections of one scenery file and hands each raw record to a visitor.
// Shared by the loader and the per-file Details report, which count the same records.
namespace scenery {

inline constexpr std::size_t kHeaderSize = 128;

// Header offsets of the sections.
namespace header {
inline constexpr int kNorth = 0x02, kSouth = 0x06, kEast = 0x0A, kWest = 0x0E;
inline constexpr int kVorIls = 0x12, kFirstChannel = 0x16;
inline constexpr int kObjects = 0x3A, kAirports = 0x42, kAtis = 0x4A, kNdb = 0x4E;
inline constexpr int kMarkers = 0x66, kVariation = 0x6E;
inline constexpr std::array<int, 6> kScenery = {0x1A, 0x1E, 0x22, 0x26, 0x2A, 0x2E};
// The header words that may end the runway scan, in the order they are tried.
inline constexpr std::array<int, 21> kScanEnds = {0x12, 0x1A, 0x1E, 0x22, 0x26, 0x2A, 0x2E,
                                                  0x32, 0x36, 0x3E, 0x42, 0x46, 0x4A, 0x4E,
                                                  0x52, 0x66, 0x6A, 0x6E, 0x72, 0x76, 0x7A};
}  // namespace header

inline constexpr std::size_t kVorRecordSize = 44;
inline constexpr std::size_t kIlsRecordSize = 54;
inline constexpr std::size_t kNdbRecordSize = 42;
inline constexpr std::size_t kRunwayRecordSize = 64;

struct Header {
  std::array<unsigned char, kHeaderSize> bytes{};
  std::int32_t Offset(int at) const { return S32(bytes.data() + at); }
  std::uint16_t Word(int at) const { return U16(bytes.data() + at); }
};

// Plausibility of 64 bytes as a runway record. `loose` is the Details report's test: both
// dimensions at least 0 instead of 1..20000.
bool IsRunwayRecord(const unsigned char* p, bool loose);
// A runway record's latitude (metres north) and longitude (1/2^32 turn) as the plausibility
// test decodes them, in millionths of a degree before they become 32-bit integers.
double DecodedRunwayLat(std::int64_t raw);
double DecodedRunwayLon(std::int64_t raw);

class SceneryFile {
 public:
  // Opens the file and reads its header; false when it cannot be opened.
  bool Open(const std::string& path);
  const Header& header() const { return m_header; }
  // The sections whose header offsets lie outside the file or inside the header, by name.
  std::vector<std::string> DamagedSections() const;
  std::int64_t FileSize() const { return m_buffer.FileSize(); }

  // Every station record of the VOR/ILS section (type 4, 44 bytes; type 5, 54 bytes) with its
  // channel's frequency (10 kHz).
  void ForEachVorIls(const std::function<void(const unsigned char*, std::int32_t)>& visit);
  // Runway records of the scenery-object section; `take` decides whether a plausible record
  // is consumed (the scan then moves 64 bytes on, else one). It must not read the file: the
  // scan goes on in the bytes the buffer holds.
  void ScanRunways(bool loose, const std::function<bool(const unsigned char*)>& take);
  // Airport records; `name` is the NUL-terminated name bytes (bounded by the record), which the
  // visitor may take.
  void ForEachAirport(const std::function<void(const unsigned char*, std::string&)>& visit);
  void ForEachAtis(const std::function<void(const unsigned char*)>& visit);
  void ForEachNdb(const std::function<void(const unsigned char*)>& visit);
  void ForEachMarker(const std::function<void(const unsigned char*)>& visit);

  ReadBuffer& buffer() { return m_buffer; }

 private:
  ReadBuffer m_buffer;
  Header m_header;
};

}  // namespace scenery
