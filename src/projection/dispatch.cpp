/*
 * Serves projection calls that carry the whole parameter set each time, with kind and datum packed
 * in one integer. Prepare splits that integer, picks the table entry and runs its initialise step
 * before anything is projected. The forward and inverse routines take no constants as arguments
 * here, so they depend on that step having run last for the same parameters.
 */
#include <array>

#include "projection/projection.h"
#include "projection/projections.h"
#include "projection/spheroids.h"

namespace projection {

namespace {

// Indexed by ProjectionKind, so the rows must stay in the order of the constants kAlbers = 0 to
// kOrthographic = 6.
constexpr std::array<ProjectionEntry, kProjectionCount> kProjections{{
    {AlbersInit, AlbersForward, AlbersInverse, &AlbersRecomputations},
    {LambertInit, LambertForward, LambertInverse, &LambertRecomputations},
    {MercatorInit, MercatorForward, MercatorInverse, &MercatorRecomputations},
    {PolarStereographicInit, PolarStereographicForward, PolarStereographicInverse,
     &PolarStereographicRecomputations},
    {PolyconicInit, PolyconicForward, PolyconicInverse, &PolyconicRecomputations},
    {GnomonicInit, GnomonicForward, GnomonicInverse, &GnomonicRecomputations},
    {OrthographicInit, OrthographicForward, OrthographicInverse, &OrthographicRecomputations},
}};

// The entry of the kind, its cache brought up to date; null for an unknown kind.
const ProjectionEntry* Prepare(std::int32_t kindAndDatum, double stdLat1Deg, double stdLat2Deg, double midLatDeg,
                               double midLonDeg) {
  const ProjectionKind kind = KindOf(kindAndDatum);
  // The kind is a signed 16-bit value: low bits 0xFFFF give -1, so both ends need the test before
  // the cast to an index.
  if (kind < 0 || kind >= kProjectionCount) return nullptr;
  const Spheroid& spheroid = LookUpSpheroid(DatumOf(kindAndDatum));
  const double aM = kind == kGnomonic ? kSphereRadiusM : spheroid.aM;
  const ProjectionEntry& entry = kProjections[static_cast<std::size_t>(kind)];
  // The entry takes the longitude before the latitude, the reverse of this function's own
  // parameters.
  entry.initialise(aM, spheroid.bM, stdLat1Deg, stdLat2Deg, midLonDeg, midLatDeg);
  return &entry;
}

}  // namespace

ForwardRoutine PrepareForward(std::int32_t kindAndDatum, double stdLat1Deg, double stdLat2Deg, double midLatDeg,
                              double midLonDeg) {
  const ProjectionEntry* entry = Prepare(kindAndDatum, stdLat1Deg, stdLat2Deg, midLatDeg, midLonDeg);
  return entry != nullptr ? entry->forward : nullptr;
}

// For an unknown kind latDeg and lonDeg keep the caller's values.
void ProjectInverse(std::int32_t kindAndDatum, double stdLat1Deg, double stdLat2Deg, double midLatDeg,
                    double midLonDeg, std::int32_t northingM, std::int32_t eastingM, double& latDeg, double& lonDeg) {
  const ProjectionEntry* entry = Prepare(kindAndDatum, stdLat1Deg, stdLat2Deg, midLatDeg, midLonDeg);
  if (entry != nullptr) entry->inverse(northingM, eastingM, latDeg, lonDeg);
}

std::uint64_t CacheRecomputations(ProjectionKind kind) {
  if (kind < 0 || kind >= kProjectionCount) return 0;
  return *kProjections[static_cast<std::size_t>(kind)].recomputations;
}

}  // namespace projection
