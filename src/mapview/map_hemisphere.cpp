/*
 * Tests whether a point lies within a fixed angle of a gnomonic map's centre, and moves one that
 * doesn't onto the rim of that cap. The constructor works out the sines and cosines of the centre
 * and the reach once, and both tests run on them. Clamp asks Within first, so with any other
 * projection points pass unchanged.
 */
#include "mapview/map_hemisphere.h"

#include <cmath>
#include <numbers>

namespace mapview {

namespace {
constexpr double kRadPerDeg = std::numbers::pi / 180.0;
}  // namespace

GnomonicReach::GnomonicReach(const projection::ProjectionParameters& parameters)
    : m_limits(parameters.kind == projection::kGnomonic),
      m_sinLat0(std::sin(parameters.midLat * kRadPerDeg)),
      m_cosLat0(std::cos(parameters.midLat * kRadPerDeg)),
      m_lon0Rad(parameters.midLon * kRadPerDeg),
      m_cosReach(std::cos(kGnomonicReachDeg * kRadPerDeg)) {}

bool GnomonicReach::Within(std::int32_t latMicroDeg, std::int32_t lonMicroDeg) const {
  if (!m_limits) return true;
  const double lat = latMicroDeg * 1e-6 * kRadPerDeg;
  const double dLon = lonMicroDeg * 1e-6 * kRadPerDeg - m_lon0Rad;
  // The left side is the cosine of the great-circle distance from the centre. Cosine falls as
  // distance grows, so a larger value is nearer; the limit is cos 70°, about 0.342.
  return m_sinLat0 * std::sin(lat) + m_cosLat0 * std::cos(lat) * std::cos(dLon) >= m_cosReach;
}

bool GnomonicReach::Clamp(projection::RunPoint& point) const {
  if (Within(point.first, point.second)) return false;
  const double lat = point.first * 1e-6 * kRadPerDeg;
  const double dLon = point.second * 1e-6 * kRadPerDeg - m_lon0Rad;
  // Azimuth from the centre; the antipode has every azimuth and takes north.
  const double east = std::cos(lat) * std::sin(dLon);
  const double north = m_cosLat0 * std::sin(lat) - m_sinLat0 * std::cos(lat) * std::cos(dLon);
  const double azimuth = east == 0.0 && north == 0.0 ? 0.0 : std::atan2(east, north);
  const double sinReach = std::sqrt(1.0 - m_cosReach * m_cosReach);
  const double sinLat = m_sinLat0 * m_cosReach + m_cosLat0 * sinReach * std::cos(azimuth);
  // Rounding can push the sine just past 1, where asin would return NaN.
  const double rimLat = std::asin(std::fmax(-1.0, std::fmin(1.0, sinLat)));
  double rimLon = m_lon0Rad + std::atan2(std::sin(azimuth) * sinReach * m_cosLat0,
                                         m_cosReach - m_sinLat0 * sinLat);
  // Brings the longitude back within half a turn of zero: 230 degrees becomes -130.
  rimLon = std::remainder(rimLon, 2.0 * std::numbers::pi);
  point = {static_cast<std::int32_t>(std::trunc(rimLat / kRadPerDeg * 1e6)),
           static_cast<std::int32_t>(std::trunc(rimLon / kRadPerDeg * 1e6))};
  return true;
}

}  // namespace mapview
