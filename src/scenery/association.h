#pragma once

#include <cstdint>

#include "scenery/facility_database.h"
#include "scenery/load_state.h"

// Linking the records of a load: runways, ATIS, ILS and markers onto their airports. The
// nearness tests and the ways a record joins its partner are shared by the indexed passes of
// the loader and by the straightforward list walks the tests compare them with.
namespace scenery {

// Links what the load left pending, then frees what stayed unlinked. `firstNewAirport` is the
// number of airports the database held before the load.
void AssociatePending(LoadState& db, std::size_t firstNewAirport);

namespace association {

inline constexpr double kRunwayNearDeg2 = 0.0025;        // first pass, ATIS and ILS
inline constexpr double kRunwayFallbackDeg2 = 0.0069908;  // second runway pass, strictly below
inline constexpr std::int32_t kElevationSlackDm = 30;     // 3 metres

// Squared distance in degrees, longitude unscaled. Inline: the pair walks call it for every
// pair they meet.
inline double SquaredDegrees(std::int32_t lat1, std::int32_t lon1, std::int32_t lat2,
                             std::int32_t lon2) {
  const double dLat = static_cast<double>(static_cast<std::int64_t>(lat1) - lat2) * 1e-6;
  const double dLon = static_cast<double>(static_cast<std::int64_t>(lon1) - lon2) * 1e-6;
  return dLat * dLat + dLon * dLon;
}

template <class A, class B>
double SquaredDegrees(const A& a, const B& b) {
  return SquaredDegrees(a.latMicroDeg, a.lonMicroDeg, b.latMicroDeg, b.lonMicroDeg);
}

// First pass: tracks the largest length (feet) and elevation while runways join.
struct FirstPassTotals {
  std::int32_t largestLength = 0;
  std::int32_t largestElevationDm = 0;
};
// Elevations (tenths of a metre) within the slack of the first runway pass.
inline bool ElevationsAgree(std::int32_t aDm, std::int32_t bDm) {
  const std::int64_t difference = static_cast<std::int64_t>(aDm) - bDm;
  return difference <= kElevationSlackDm && difference >= -kElevationSlackDm;
}
FirstPassTotals BeginFirstPass(const AirportRecord& airport);
bool FitsFirstPass(const AirportRecord& airport, const RunwayRecord& runway);
void JoinFirstPass(AirportRecord& airport, RunwayRecord* runway, FirstPassTotals& totals);
void EndFirstPass(AirportRecord& airport, const FirstPassTotals& totals);
void JoinSecondPass(AirportRecord& airport, RunwayRecord* runway);

// Airport position: centre of the box of its runways' centres.
void CentreOnRunways(AirportRecord& airport);
// trunc(min + (max - min) x 0.5) of one coordinate (millionths of a degree).
std::int32_t BoxCentre(std::int32_t min, std::int32_t max);

// Whether `ils` serves end 1 or 2 of `runway` within `tolerance` half-widths.
bool IlsFitsRunwayEnd(const RunwayRecord& runway, int end, double tolerance,
                      const IlsRecord& ils);

// The end test of IlsFitsRunwayEnd with what depends on the runway alone worked out once for
// all its candidates, and each candidate's meridional parts once for all the ends it meets:
// the same operations on the same values, so the same answers. An end's geometry is worked
// out the first time a candidate's course agrees with it.
class RunwayEndTest {
 public:
  explicit RunwayEndTest(const RunwayRecord& runway);
  bool Fits(int end, double tolerance, const IlsRecord& ils, double ilsParts);

 private:
  struct End {
    int courseTenths = 0;
    double course = 0;  // degrees
    bool ready = false;
    double sinAlong = 0, cosAlong = 0;
  };
  const RunwayRecord* m_runway;
  double m_lat, m_lon;
  double m_parts = 0;
  bool m_partsReady = false;
  End m_ends[2];
};

// The box around an ILS's reference point in which its markers are looked for.
struct MarkerBox {
  double north = 0, south = 0, east = 0, west = 0;  // degrees
  double refLat = 0, refLon = 0;
};
MarkerBox MakeMarkerBox(const IlsRecord& ils, double sizeNm);
bool InsideBox(const MarkerBox& box, const MarkerRecord& marker);
bool InsideBox(const MarkerBox& box, std::int32_t latMicroDeg, std::int32_t lonMicroDeg);

// The empty slot of `ils` that `marker` fills, or null when it does not belong there.
MarkerRecord** MarkerSlot(IlsRecord& ils, const MarkerRecord& marker, const MarkerBox& box,
                          double angleLimitDeg, std::int16_t runwayLengthFt);
// The same with the meridional parts of the box's reference point given.
MarkerRecord** MarkerSlot(IlsRecord& ils, const MarkerRecord& marker, const MarkerBox& box,
                          double refParts, double angleLimitDeg, std::int16_t runwayLengthFt);

// Stores `ils` as the ILS of `end`, freeing the one it replaces.
void StoreIls(LoadState& db, RunwayRecord& runway, int end, IlsRecord* ils);

// Frees what is still pending and empties the pending lists (null entries were taken).
void FreeLeftovers(LoadState& db);

}  // namespace association
}  // namespace scenery
