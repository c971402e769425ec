/*
 * Decides by elevation, distance and course which runways, localizers and markers belong together,
 * and joins them through pointers in the records. Runways come first: a first pass collects its
 * maxima beside the airport and writes them back at the end, a second updates the airport at once,
 * and the centring works from whatever runways have joined by then. Localizers are tested against
 * a runway end, markers against a box built from the localizer's record. Freeing the leftovers has
 * to come last.
 */
#include "scenery/association.h"

#include <algorithm>
#include <cmath>

#include "geo/angles.h"
#include "geo/constants.h"
#include "geo/navigation.h"

namespace scenery {
namespace association {

// The totals stay outside the airport so that `FitsFirstPass` compares every runway with the
// elevation the airport had at the start. With the airport at 100 dm, a runway at 130 fits and one
// at 160 does not; raising the airport to 130 in between would let it in. The factor 100 turns
// hundreds of feet into feet.
FirstPassTotals BeginFirstPass(const AirportRecord& airport) {
  return {airport.longestRunway * 100, airport.elevationDm};
}

bool FitsFirstPass(const AirportRecord& airport, const RunwayRecord& runway) {
  return ElevationsAgree(runway.elevationDm, airport.elevationDm) &&
         SquaredDegrees(airport, runway) <= kRunwayNearDeg2;
}

void JoinFirstPass(AirportRecord& airport, RunwayRecord* runway, FirstPassTotals& totals) {
  airport.runways.push_back(runway);
  totals.largestLength = std::max<std::int32_t>(totals.largestLength, runway->length);
  totals.largestElevationDm = std::max(totals.largestElevationDm, runway->elevationDm);
  airport.lighting |= runway->lights;
}

namespace {
// Rounds to the nearest hundred for lengths from zero up: 5240 gives 52.9 and then 52, 5260 gives
// 53.1 and then 53.
std::int16_t HundredsOfFeet(std::int32_t feet) {
  return static_cast<std::int16_t>(std::trunc(feet * 0.01 + 0.5));
}
}  // namespace

// When no runway joined, the totals still hold the airport's own figures, so a length of zero or
// more and the elevation come back unchanged.
void EndFirstPass(AirportRecord& airport, const FirstPassTotals& totals) {
  airport.longestRunway = HundredsOfFeet(totals.largestLength);
  airport.elevationDm = totals.largestElevationDm;
}

// The first runway replaces the airport's own elevation and length, even with lower values; later
// ones can only raise them. The emptiness test therefore has to run before the runway is appended.
void JoinSecondPass(AirportRecord& airport, RunwayRecord* runway) {
  if (airport.runways.empty()) {
    airport.elevationDm = runway->elevationDm;
    airport.longestRunway = HundredsOfFeet(runway->length);
  } else {
    airport.elevationDm = std::max(airport.elevationDm, runway->elevationDm);
    airport.longestRunway = std::max(airport.longestRunway, HundredsOfFeet(runway->length));
  }
  airport.runways.push_back(runway);
  airport.lighting |= runway->lights;
}

// Uses the extremes, not the mean: latitudes 10, 11 and 20 give 15. Without runways the airport
// keeps its position.
void CentreOnRunways(AirportRecord& airport) {
  if (airport.runways.empty()) return;
  std::int32_t minLat = airport.runways.front()->latMicroDeg, maxLat = minLat;
  std::int32_t minLon = airport.runways.front()->lonMicroDeg, maxLon = minLon;
  for (const RunwayRecord* runway : airport.runways) {
    minLat = std::min(minLat, runway->latMicroDeg);
    maxLat = std::max(maxLat, runway->latMicroDeg);
    minLon = std::min(minLon, runway->lonMicroDeg);
    maxLon = std::max(maxLon, runway->lonMicroDeg);
  }
  airport.latMicroDeg = BoxCentre(minLat, maxLat);
  airport.lonMicroDeg = BoxCentre(minLon, maxLon);
}

// The sum is taken in 64 bits because two coordinates can exceed 32. For -3 and 0 the result is
// -1, where a right shift would give -2.
std::int32_t BoxCentre(std::int32_t min, std::int32_t max) {
  // trunc(min + (max - min) x 0.5): every step is exact in a double (a half-integer below
  // 2^32), so it is the halved sum truncated toward zero, which integer division gives.
  return static_cast<std::int32_t>((std::int64_t{min} + max) / 2);
}

// Compares courses first, which is cheap, then measures how far the ILS lies to the side of the
// centreline through the runway's centre. How far along that line it lies is not limited. A width
// of 150 ft with tolerance 2 allows 150 ft either side. Any `end` other than 1 is taken as end 2.
bool IlsFitsRunwayEnd(const RunwayRecord& runway, int end, double tolerance,
                      const IlsRecord& ils) {
  const double halfWidthFt = runway.width * 0.5 * tolerance;
  const double course = end == 1 ? runway.heading * 0.1
                                 : geo::NormalizeAngle(runway.heading * 0.1 + 180.0, 360.0);
  const int courseTenths = end == 1 ? runway.heading : static_cast<int>(std::trunc(course * 10));
  if (courseTenths < ils.localizerCourse - 50 || courseTenths > ils.localizerCourse + 50) {
    return false;
  }
  const geo::CourseDistance toIls =
      geo::RhumbCourseDistance(runway.latMicroDeg * 1e-6, runway.lonMicroDeg * 1e-6,
                               ils.latMicroDeg * 1e-6, ils.lonMicroDeg * 1e-6);
  const double distanceFt = toIls.distance * geo::kFeetPerNm;
  const double angle = geo::NormalizeAngle(90.0 - toIls.course, 360.0) * geo::kRadPerDeg;
  const double east = distanceFt * std::cos(angle);
  const double north = distanceFt * std::sin(angle);
  const double along = geo::NormalizeAngle(90.0 - course, 360.0) * geo::kRadPerDeg;
  // Rotates the offset so that the runway's direction drops out. For a runway due north `along` is
  // 90 degrees, and an ILS 40 ft east gives a cross of -40; the sign only tells the side.
  const double cross = -east * std::sin(along) + north * std::cos(along);
  return cross >= -halfWidthFt && cross <= halfWidthFt;
}

// Course and position are copied here, but the width is read through the pointer at each test, so
// the runway must outlive this object and must not be moved or turned meanwhile.
RunwayEndTest::RunwayEndTest(const RunwayRecord& runway)
    : m_runway(&runway), m_lat(runway.latMicroDeg * 1e-6), m_lon(runway.lonMicroDeg * 1e-6) {
  m_ends[0].course = runway.heading * 0.1;
  m_ends[0].courseTenths = runway.heading;
  m_ends[1].course = geo::NormalizeAngle(runway.heading * 0.1 + 180.0, 360.0);
  m_ends[1].courseTenths = static_cast<int>(std::trunc(m_ends[1].course * 10));
}

// `end` must be 1 or 2, as it indexes the array, and `ilsParts` must belong to the latitude of
// `ils`. Any change to the arithmetic has to be made in `IlsFitsRunwayEnd` too, or the two stop
// agreeing bit for bit.
bool RunwayEndTest::Fits(int end, double tolerance, const IlsRecord& ils, double ilsParts) {
  End& e = m_ends[end - 1];
  if (e.courseTenths < ils.localizerCourse - 50 || e.courseTenths > ils.localizerCourse + 50) {
    return false;
  }
  if (!m_partsReady) {
    m_parts = geo::MeridionalParts(m_lat);
    m_partsReady = true;
  }
  if (!e.ready) {
    const double along = geo::NormalizeAngle(90.0 - e.course, 360.0) * geo::kRadPerDeg;
    e.sinAlong = std::sin(along);
    e.cosAlong = std::cos(along);
    e.ready = true;
  }
  const double halfWidthFt = m_runway->width * 0.5 * tolerance;
  const geo::CourseDistance toIls = geo::RhumbCourseDistance(
      m_lat, m_lon, m_parts, ils.latMicroDeg * 1e-6, ils.lonMicroDeg * 1e-6, ilsParts);
  const double distanceFt = toIls.distance * geo::kFeetPerNm;
  const double angle = geo::NormalizeAngle(90.0 - toIls.course, 360.0) * geo::kRadPerDeg;
  const double east = distanceFt * std::cos(angle);
  const double north = distanceFt * std::sin(angle);
  const double cross = -east * e.sinAlong + north * e.cosAlong;
  return cross >= -halfWidthFt && cross <= halfWidthFt;
}

// The reference point is the glide slope's position when the ILS has one, otherwise the
// localizer's.
MarkerBox MakeMarkerBox(const IlsRecord& ils, double sizeNm) {
  MarkerBox box;
  const bool glideSlope = (ils.flags & kFlagGlideSlope) != 0;
  box.refLat = (glideSlope ? ils.gsLatMicroDeg : ils.latMicroDeg) * 1e-6;
  box.refLon = (glideSlope ? ils.gsLonMicroDeg : ils.lonMicroDeg) * 1e-6;
  // The rhumb-line destinations due north, east, south and west, reduced to the terms that
  // survive on those four courses (the same operations in the same order, so the same bits):
  // north and south keep the longitude, east and west the latitude, and for east and west
  // the meridional parts cancel, leaving the departure over the cosine of the latitude.
  static const double kSinEast = std::sin(90.0 * geo::kRadPerDeg);
  box.north = box.refLat + sizeNm / 60.0;
  box.south = box.refLat + sizeNm / 60.0 * -1.0;
  // A degree of longitude shrinks with the cosine of the latitude. At latitude 60, a size of 6 nm
  // gives 0.1 degrees north but a departure of 12, hence 0.2 degrees east.
  const double departure = kSinEast * sizeNm / std::cos(box.refLat * geo::kRadPerDeg);
  const auto wrap = [](double lon) {
    return lon > 180.0 ? lon - 360.0 : lon < -180.0 ? lon + 360.0 : lon;
  };
  box.east = wrap(box.refLon + departure / 60.0);
  box.west = wrap(box.refLon + departure / 60.0 * -1.0);
  return box;
}

// All four comparisons are strict, so a marker exactly on an edge is outside.
bool InsideBox(const MarkerBox& box, std::int32_t latMicroDeg, std::int32_t lonMicroDeg) {
  const double lat = latMicroDeg * 1e-6;
  const double lon = lonMicroDeg * 1e-6;
  return lat > box.south && lat < box.north && lon > box.west && lon < box.east;
}

bool InsideBox(const MarkerBox& box, const MarkerRecord& marker) {
  return InsideBox(box, marker.latMicroDeg, marker.lonMicroDeg);
}

namespace {

// `toRefOf(marker)` gives the rhumb line from the marker to the box's reference point.
template <class ToRef>
MarkerRecord** SlotOf(IlsRecord& ils, const MarkerRecord& marker, double angleLimitDeg,
                      std::int16_t runwayLengthFt, ToRef toRefOf) {
  // A marker whose slot is taken goes nowhere, whatever its bearing: no need to work it out.
  MarkerRecord** slot = marker.type == kInnerMarker    ? &ils.innerMarker
                        : marker.type == kMiddleMarker ? &ils.middleMarker
                        : marker.type == kOuterMarker  ? &ils.outerMarker
                                                       : nullptr;
  if (slot == nullptr || *slot != nullptr) return nullptr;
  const geo::CourseDistance toRef = toRefOf(marker);
  // The bearing runs from the marker to the reference point, so a marker on the approach side sees
  // it along the localizer course and the difference is near zero.
  const double difference =
      std::fabs(geo::AngleDifference(ils.localizerCourse * 0.1, toRef.course));
  double distance = toRef.distance;
  // Without a glide slope the distance was measured to the localizer, so the runway length is
  // taken off. With 9000 ft, about 1.48 nm, a marker 1.9 nm away counts as 0.42 and passes the
  // inner limit.
  if ((ils.flags & kFlagGlideSlope) == 0) {
    distance = std::max(0.0, distance - runwayLengthFt / geo::kFeetPerNm);
  }
  if (difference > angleLimitDeg) return nullptr;
  switch (marker.type) {
    case kInnerMarker:
      return distance < 0.5 ? slot : nullptr;
    case kMiddleMarker:
      return distance < 1.0 ? slot : nullptr;
    default:
      return slot;
  }
}

}  // namespace

// Only the box's reference point is used; its edges are left to `InsideBox`. Nothing is stored
// here: the caller writes the marker through the returned pointer, which points into `ils`.
MarkerRecord** MarkerSlot(IlsRecord& ils, const MarkerRecord& marker, const MarkerBox& box,
                          double angleLimitDeg, std::int16_t runwayLengthFt) {
  return SlotOf(ils, marker, angleLimitDeg, runwayLengthFt, [&](const MarkerRecord& m) {
    return geo::RhumbCourseDistance(m.latMicroDeg * 1e-6, m.lonMicroDeg * 1e-6, box.refLat,
                                    box.refLon);
  });
}

// `refParts` must be the meridional parts of `box.refLat`. The marker's own are worked out only
// once its slot is known to be free.
MarkerRecord** MarkerSlot(IlsRecord& ils, const MarkerRecord& marker, const MarkerBox& box,
                          double refParts, double angleLimitDeg, std::int16_t runwayLengthFt) {
  return SlotOf(ils, marker, angleLimitDeg, runwayLengthFt, [&](const MarkerRecord& m) {
    const double lat = m.latMicroDeg * 1e-6;
    return geo::RhumbCourseDistance(lat, m.lonMicroDeg * 1e-6, geo::MeridionalParts(lat),
                                    box.refLat, box.refLon, refParts);
  });
}

// `ils` must not be the record already in the slot, since that one is freed first.
void StoreIls(LoadState& db, RunwayRecord& runway, int end, IlsRecord* ils) {
  IlsRecord*& slot = end == 1 ? runway.ils1 : runway.ils2;
  if (slot != nullptr) db.Free(slot);
  slot = ils;
}

namespace {
template <class T>
void FreeAll(LoadState& db, std::vector<T*>& pending) {
  for (T* record : pending) {
    if (record != nullptr) db.Free(record);
  }
  pending.clear();
}
}  // namespace

// Whoever links a pending record must null its list entry before this runs, otherwise the record
// is freed while an airport, runway or ILS still points to it.
void FreeLeftovers(LoadState& db) {
  FreeAll(db, db.pendingRunways());
  FreeAll(db, db.pendingAtis());
  FreeAll(db, db.pendingIls());
  FreeAll(db, db.pendingMarkers());
}

}  // namespace association

}  // namespace scenery
