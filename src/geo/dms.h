#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Degrees-minutes-seconds text form of latitudes and longitudes.
// Text is Windows-1252 bytes: the degree sign is the byte 0xB0.
namespace geo {

enum class DmsKind { Latitude = 0, Longitude = 1 };

struct Dms {
  int degrees = 0;
  int minutes = 0;
  double seconds = 0.0;  // kept to 1/10000 s, truncated
};

// Degrees, minutes and seconds of |value| degrees. A value that is not finite or does not fit
// an int of degrees splits into zeros.
Dms SplitDms(double value);

// Room FormatDms needs in a caller's buffer, the terminating NUL included.
inline constexpr std::size_t kDmsBufferSize = 32;

// "%3d%c %02d' %05.2lf\" %c" (degree sign 0xB0, hemisphere N/S for kind Latitude, E/W for
// Longitude) written into `buffer` (at least kDmsBufferSize bytes); returns the start of the
// text, one byte past the buffer's start when the first character is a pad blank. Allocation-free.
const char* FormatDms(double value, DmsKind kind, char* buffer);

// The same text as a string.
std::string FormatDms(double value, DmsKind kind);

// Reads what FormatDms writes and shorter forms ("45 30 S", "12.5"); 0.0 when nothing reads.
// Numbers are read as "%lf" reads them in the C locale, whatever the process locale is.
double ParseDms(std::string_view text);

}  // namespace geo
