#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/comm_port.h"

// Positions from the text sources: NMEA 0183 sentences, gpsd's JSON reports and X-Plane's
// ForeFlight datagrams. Each reader takes bytes as they come, in any split, keeps at most one
// bounded line, and turns what it trusts into fixes; whatever else arrives is counted.
namespace gps {

struct TextFix {
  double latDeg = 0.0;
  double lonDeg = 0.0;
  std::optional<double> altitudeM;     // none: the source did not say (keep the last)
  std::optional<double> groundSpeedKt;
  std::optional<double> trackTrueDeg;
  std::optional<double> utcSecondsOfDay;  // the sentence's time, where it has one
  // Not a new position: the altitude of the fix before it, which came in a later read.
  bool altitudeOnly = false;
};

struct ReaderStats {
  std::uint64_t lines = 0;     // complete lines seen
  std::uint64_t fixes = 0;     // fixes given out
  std::uint64_t ignored = 0;   // well-formed, but nothing a position is read from
  std::uint64_t rejected = 0;  // bad checksum, malformed, out of range, too long
};

// Splits a byte stream into lines of at most `maxBytes` (CR, LF and NUL end a line). A longer
// line is dropped whole and counted once; memory never grows past the bound.
class LineSplitter {
 public:
  explicit LineSplitter(std::size_t maxBytes) : m_max(maxBytes) {}
  // Calls `line(text)` for every complete non-empty line; returns how many were too long.
  template <typename F>
  std::uint64_t Feed(const std::uint8_t* bytes, std::size_t count, F&& line) {
    std::uint64_t tooLong = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const char c = static_cast<char>(bytes[i]);
      if (c == '\n' || c == '\r' || c == '\0') {
        if (m_overflow) {
          m_overflow = false;
        } else if (!m_line.empty()) {
          line(m_line);
        }
        m_line.clear();
      } else if (!m_overflow) {
        if (m_line.size() >= m_max) {
          m_overflow = true;
          m_line.clear();
          ++tooLong;
        } else {
          m_line.push_back(c);
        }
      }
    }
    return tooLong;
  }
  void Clear() {
    m_line.clear();
    m_overflow = false;
  }

 private:
  std::size_t m_max;
  std::string m_line;
  bool m_overflow = false;
};

class FixReader {
 public:
  FixReader() = default;
  FixReader(const FixReader&) = delete;
  FixReader& operator=(const FixReader&) = delete;
  virtual ~FixReader() = default;

  // Takes bytes as they come; a fix still open to more of its epoch is held until Flush.
  virtual void Take(const std::uint8_t* bytes, std::size_t count, std::vector<TextFix>& fixes) = 0;
  // Gives out what is held: the host calls it once what has arrived so far has been taken.
  virtual void Flush(std::vector<TextFix>&) {}
  void Feed(const std::uint8_t* bytes, std::size_t count, std::vector<TextFix>& fixes) {
    Take(bytes, count, fixes);
    Flush(fixes);
  }
  // A new peer: a line cut short by the old one is not joined to the new one's first.
  virtual void Restart() = 0;
  const ReaderStats& Stats() const { return m_stats; }

 protected:
  ReaderStats m_stats;
};

// $GPRMC and $GPGGA (talkers GP and GN), checksum required. The sentences of one UTC time and
// position are one fix: a fix is held until its epoch is whole (its GGA came), or the next
// epoch begins, or Flush finds it complete (a source known to send no GGA has its RMC fixes
// given out at once); a GGA that comes after its fix went out gives an altitudeOnly entry.
class NmeaReader final : public FixReader {
 public:
  NmeaReader();
  void Take(const std::uint8_t* bytes, std::size_t count, std::vector<TextFix>& fixes) override;
  void Restart() override;
  // One sentence without its line end; true when it gave a fix or an altitude. The fix it
  // starts is held until Flush.
  bool Sentence(const std::string& line, std::vector<TextFix>& fixes);
  void Flush(std::vector<TextFix>& fixes) override;
  // Gives out the held fix whatever it lacks (the end of the stream).
  void Emit(std::vector<TextFix>& fixes);

 private:
  LineSplitter m_lines;
  std::string m_lastTime;  // hhmmss.ss of the last fix, and where it was
  double m_lastLatDeg = 0.0, m_lastLonDeg = 0.0;
  std::optional<TextFix> m_pending;
  // Whether the source sends GGA altitudes: until it is known not to, an RMC fix waits for its
  // epoch's GGA.
  enum class Altitudes : std::uint8_t { Unknown, Sent, None };
  Altitudes m_altitudes = Altitudes::Unknown;
};

// Lines of gpsd's JSON: TPV reports with a 2D or 3D fix; VERSION, DEVICES, WATCH, SKY and the
// rest are ignored.
class GpsdReader final : public FixReader {
 public:
  GpsdReader();
  void Take(const std::uint8_t* bytes, std::size_t count, std::vector<TextFix>& fixes) override;
  void Restart() override { m_lines.Clear(); }
  bool Report(const std::string& line, std::vector<TextFix>& fixes);

 private:
  LineSplitter m_lines;
};

// What is written to gpsd on connecting: JSON reports, please.
inline constexpr char kGpsdWatch[] = "?WATCH={\"enable\":true,\"json\":true};\n";

// X-Plane's ForeFlight text, one datagram per line: XGPS (position) and XATT (attitude).
class XgpsReader final : public FixReader {
 public:
  XgpsReader();
  void Take(const std::uint8_t* bytes, std::size_t count, std::vector<TextFix>& fixes) override;
  void Restart() override { m_lines.Clear(); }
  bool Datagram(const std::string& line, std::vector<TextFix>& fixes);
  // The true heading of the last XATT, if any.
  std::optional<double> HeadingTrueDeg() const { return m_headingDeg; }

 private:
  LineSplitter m_lines;
  std::optional<double> m_headingDeg;
};

// The reader of a stream kind; none for the null-modem link.
std::unique_ptr<FixReader> MakeFixReader(platform::StreamKind kind);

// A locale-independent decimal number filling the whole of `text`, finite; none otherwise.
std::optional<double> ParseDecimal(const std::string& text);

}  // namespace gps
