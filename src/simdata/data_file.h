#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The bytes of a simulator data file, inflated when it is gzip-compressed, and what its first
// lines say it is.
namespace simdata {

enum class DataKind { kNone, kAirports, kNavaids };

struct DataText {
  enum class Status { kRead, kCannotOpen, kDamaged, kTooLarge } status = Status::kRead;
  std::string bytes;
  bool compressed = false;
};

// Neither a file nor its inflated text may exceed this: a world's apt.dat is about 100 MB.
inline constexpr std::size_t kMaxDataBytes = std::size_t{1} << 30;

// The whole file; a gzip stream (one member or several) is inflated in one piece.
DataText ReadDataText(const std::string& path, std::size_t maxBytes = kMaxDataBytes);
// Inflates `gzip` (whole members only) into `out`; false when the stream is cut short or
// damaged or would pass `maxBytes`.
enum class InflateResult { kOk, kDamaged, kTooLarge };
InflateResult InflateGzip(std::string_view gzip, std::string& out, std::size_t maxBytes);

bool LooksGzip(std::string_view head);
// Old Macintosh files ("A") may break their lines with CR alone: those become LF, in place.
void NormaliseLineBreaks(std::string& text);
// Whether the bytes begin like a data file: gzip, or a first line of "I" or "A" alone.
bool LooksLikeDataFile(std::string_view head);

struct Header {
  DataKind kind = DataKind::kNone;
  int version = 0;          // 0 when the version line holds no number
  std::size_t bodyStart = 0;  // offset of the first row after the version line
  std::size_t bodyLine = 3;   // its line number
};
// The kind and version from the first two lines and, where the version line does not name
// the kind, from the first row's code. kind is kNone for a text that is not a data file.
Header ReadHeader(std::string_view text);

bool IsKnownVersion(DataKind kind, int version);

}  // namespace simdata
