/*
 * Builds the constant table that leads from a projection kind to its kernels. Each kernel works on
 * its own constants type, while a caller holds one Constants variant, so small adapters select the
 * right alternative and pass the call on. For a given variant, a row's initialise has to run
 * before its forward or inverse.
 */
#include <array>
#include <cstddef>

#include "projection/projections.h"

namespace projection {

namespace {

// Adapts a kernel written against its own constants to the registry's shared storage.
template <std::size_t Kind, class K,
          ProjectionProblem (*Init)(double, double, double, double, double, double, K&),
          void (*Forward)(const K&, std::int32_t, const RunPoint*, RunPoint*),
          void (*Inverse)(const K&, std::int32_t, std::int32_t, double&, double&)>
constexpr ProjectionEntry Entry(bool usesStandardParallels) {
  // The kernels are template arguments, so the lambdas capture nothing and can convert to the
  // plain function pointers of ProjectionEntry.
  return {
      usesStandardParallels,
      [](double aM, double bM, double stdLat1Deg, double stdLat2Deg, double midLonDeg,
         double midLatDeg, Constants& constants) {
        // Selected by index, not by type: AzimuthalConstants is in the variant twice, for kinds 5
        // and 6. The old contents are replaced by zeroed constants before Init fills them.
        K& k = constants.template emplace<Kind>();
        return Init(aM, bM, stdLat1Deg, stdLat2Deg, midLonDeg, midLatDeg, k);
      },
      [](const Constants& constants, std::int32_t count, const RunPoint* in, RunPoint* out) {
        // get_if gives null when the variant holds another alternative, so the constants must come
        // from this same row's initialise.
        Forward(*std::get_if<Kind>(&constants), count, in, out);
      },
      [](const Constants& constants, std::int32_t northingM, std::int32_t eastingM, double& latDeg,
         double& lonDeg) {
        Inverse(std::get<Kind>(constants), northingM, eastingM, latDeg, lonDeg);
      },
  };
}

// Row order matters: FindProjection indexes by kind, so each row's Kind argument has to equal its
// position.
constexpr std::array<ProjectionEntry, kProjectionCount> kProjections{{
    Entry<kAlbers, AlbersConstants, AlbersInit, AlbersForward, AlbersInverse>(true),
    Entry<kLambertConformalConic, LambertConstants, LambertInit, LambertForward, LambertInverse>(
        true),
    Entry<kMercator, MercatorConstants, MercatorInit, MercatorForward, MercatorInverse>(false),
    Entry<kPolarStereographic, PolarStereographicConstants, PolarStereographicInit,
          PolarStereographicForward, PolarStereographicInverse>(false),
    Entry<kPolyconic, PolyconicConstants, PolyconicInit, PolyconicForward, PolyconicInverse>(false),
    Entry<kGnomonic, AzimuthalConstants, GnomonicInit, GnomonicForward, GnomonicInverse>(false),
    Entry<kOrthographic, AzimuthalConstants, OrthographicInit, OrthographicForward,
          OrthographicInverse>(false),
}};

}  // namespace

const ProjectionEntry* FindProjection(ProjectionKind kind) {
  if (kind < 0 || kind >= kProjectionCount) return nullptr;
  return &kProjections[static_cast<std::size_t>(kind)];
}

}  // namespace projection
