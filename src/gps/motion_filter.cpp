#include "gps/motion_filter.h"

#include <algorithm>
#include <cmath>

#include "geo/navigation.h"

namespace gps {

void MotionFilter::Baseline(double latDeg, double lonDeg) {
  m_latDeg = latDeg;
  m_lonDeg = lonDeg;
  // A new baseline after a gap: the first step from it is measured, not compared.
  m_hasSpeed = false;
  m_rejects = 0;
}

void MotionFilter::Reset() {
  *this = MotionFilter();
}

bool MotionFilter::Step(double latDeg, double lonDeg, double elapsedSec) {
  if (!(elapsedSec > 0.0)) return false;
  const geo::CourseDistance cd = geo::RhumbCourseDistance(m_latDeg, m_lonDeg, latDeg, lonDeg);
  m_latDeg = latDeg;
  m_lonDeg = lonDeg;
  const double speed = 3600.0 * cd.distance / elapsedSec;
  if (!std::isfinite(speed)) return false;
  const double allowed = std::max(kMaxSpeedChangeKt, kMaxAccelerationKtPerSec * elapsedSec);
  const bool jump = speed > kMaxGroundSpeedKt;
  const bool sudden = m_hasSpeed && std::fabs(speed - m_speedKt) > allowed;
  if (jump || (sudden && ++m_rejects < kRejectsBeforeBelief)) {
    if (jump) m_rejects = 0;
    return false;
  }
  m_rejects = 0;
  m_hasSpeed = true;
  m_speedKt = speed;
  if (speed >= kStandingKt) m_trackDeg = cd.course;
  return true;
}

}  // namespace gps
