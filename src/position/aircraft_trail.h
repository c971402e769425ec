#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

// Where the aircraft has been: its fixes of the last ten minutes, bounded in number, with a
// break wherever the link was lost or restarted (no line is drawn across a gap).
namespace position {

struct TrailPoint {
  double timeSec = 0.0;  // on the source's steady clock
  double latDeg = 0.0, lonDeg = 0.0;
  bool breakBefore = false;  // no segment joins this point to the one before
};

class AircraftTrail {
 public:
  static constexpr double kKeepSec = 600.0;
  // Ten fixes a second for ten minutes; a faster source thins itself out (below).
  static constexpr std::size_t kMaxPoints = 6000;
  static constexpr double kMinSpacingSec = 0.1;

  // A fix at `timeSec`; points older than kKeepSec before it go. A clock that went back (a new
  // source) starts the trail afresh.
  void Add(double timeSec, double latDeg, double lonDeg, bool breakBefore) {
    if (!m_points.empty() && timeSec < m_points.back().timeSec) m_points.clear();
    if (m_points.size() > 1 && !breakBefore && !m_points.back().breakBefore &&
        timeSec - m_points[m_points.size() - 2].timeSec < kMinSpacingSec) {
      // Closer than the spacing to the point kept before the newest: the newest moves here
      // instead of a new one being kept, so that the trail always ends at the aircraft.
      m_points.back() = {timeSec, latDeg, lonDeg, false};
    } else {
      m_points.push_back({timeSec, latDeg, lonDeg, breakBefore || m_points.empty()});
    }
    while (!m_points.empty() && (m_points.front().timeSec < timeSec - kKeepSec || m_points.size() > kMaxPoints))
      m_points.pop_front();
    if (!m_points.empty()) m_points.front().breakBefore = true;
    ++m_added;
  }
  void Clear() {
    m_points.clear();
    ++m_added;
  }
  const std::deque<TrailPoint>& Points() const { return m_points; }
  // Counts every change, so that a view can tell whether it has drawn the newest.
  std::uint64_t Changes() const { return m_added; }

 private:
  std::deque<TrailPoint> m_points;
  std::uint64_t m_added = 0;
};

}  // namespace position
