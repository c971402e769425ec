#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <variant>

#include "projection/auxiliary.h"
#include "projection/parameters.h"

// The kernels of the seven projections. Each has its derived constants, an initialiser that
// fills them from (a, b, stdLat1, stdLat2, midLon, midLat) (metres, degrees) and says whether
// they work, and forward and inverse routines that read nothing else.
//
// The forward routines go through a run in blocks: each step of the formulas runs over the whole
// block before the next starts, so that the library calls and divisions of neighbouring points
// overlap instead of each waiting on the one before. Every point still goes through exactly the
// operations of its formulas in their order, so the values are those of one point at a time.
namespace projection {

struct AlbersConstants {
  double aM, e, eSquared, lon0Rad, n, c, rho0M;
};
struct LambertConstants {
  double aM, e, lon0Rad, n, f, rho0M;
};
struct MercatorConstants {
  double aM, e, lon0Rad, m1;
};
struct PolarStereographicConstants {
  double aM, e, lon0Rad, e4, fac, mc, tc;
  int ind;         // 1: true scale at mid Lat; 0: at the pole
  double rhoPerT;  // ρ/t (m): a·mc/tc or 2a/e4
};
struct PolyconicConstants {
  double aM, e, eSquared, lon0Rad;
  MeridianSeries series;
  double m0;  // meridian distance of mid Lat (units of a)
};
// Gnomonic and Orthographic: a sphere of radius R around the centre (φ0, λ0).
struct AzimuthalConstants {
  double radiusM, lon0Rad, phi0Rad, sinPhi0, cosPhi0;
};

// Alternative i holds the constants of kind i.
using Constants =
    std::variant<AlbersConstants, LambertConstants, MercatorConstants, PolarStereographicConstants,
                 PolyconicConstants, AzimuthalConstants, AzimuthalConstants>;

#define PELMAR_DECLARE_PROJECTION(prefix, ConstantsType)                                      \
  ProjectionProblem prefix##Init(double aM, double bM, double stdLat1Deg, double stdLat2Deg,  \
                                 double midLonDeg, double midLatDeg, ConstantsType& k);       \
  void prefix##Forward(const ConstantsType& k, std::int32_t count, const RunPoint* in,         \
                       RunPoint* out);                                                       \
  void prefix##Inverse(const ConstantsType& k, std::int32_t northingM, std::int32_t eastingM, \
                       double& latDeg, double& lonDeg);

PELMAR_DECLARE_PROJECTION(Albers, AlbersConstants)
PELMAR_DECLARE_PROJECTION(Lambert, LambertConstants)
PELMAR_DECLARE_PROJECTION(Mercator, MercatorConstants)
PELMAR_DECLARE_PROJECTION(PolarStereographic, PolarStereographicConstants)
PELMAR_DECLARE_PROJECTION(Polyconic, PolyconicConstants)
PELMAR_DECLARE_PROJECTION(Gnomonic, AzimuthalConstants)
PELMAR_DECLARE_PROJECTION(Orthographic, AzimuthalConstants)

#undef PELMAR_DECLARE_PROJECTION

// One row of the registry: the kind's kernels over the shared constants storage.
struct ProjectionEntry {
  bool usesStandardParallels;
  ProjectionProblem (*initialise)(double aM, double bM, double stdLat1Deg, double stdLat2Deg,
                                  double midLonDeg, double midLatDeg, Constants& constants);
  // Reads in[0..count) and writes out[0..count); `out` is `in` itself or does not overlap it.
  void (*forward)(const Constants& constants, std::int32_t count, const RunPoint* in, RunPoint* out);
  void (*inverse)(const Constants& constants, std::int32_t northingM, std::int32_t eastingM,
                  double& latDeg, double& lonDeg);
};

// The row of a kind in 0..6, null for any other.
const ProjectionEntry* FindProjection(ProjectionKind kind);

inline constexpr std::int32_t kBlockPoints = 64;

// Calls body(n, in, out) for consecutive blocks of at most kBlockPoints points. A body reads
// all of its block before it writes any of it, so `out` may be `in`.
template <class Body>
void ForEachBlock(std::int32_t count, const RunPoint* in, RunPoint* out, Body&& body) {
  for (std::int32_t start = 0; start < count; start += kBlockPoints) {
    const std::int32_t n = count - start < kBlockPoints ? count - start : kBlockPoints;
    body(n, in + start, out + start);
  }
}

// The first step of the two azimuthal kernels over a block: each point's longitude from the
// centre (wrapped) and the sine and cosine of its latitude.
struct AzimuthalBlock {
  double dLambda[kBlockPoints], sinPhi[kBlockPoints], cosPhi[kBlockPoints];
  void Fill(double lon0Rad, std::int32_t n, const RunPoint* src) {
    for (std::int32_t i = 0; i < n; ++i) {
      const double phi = MicroDegToRad(src[i].first);
      dLambda[i] = WrapLongitude(MicroDegToRad(src[i].second) - lon0Rad);
      sinPhi[i] = std::sin(phi);
      cosPhi[i] = std::cos(phi);
    }
  }
};

// Whether derived constants are usable numbers.
inline bool AllFinite(std::initializer_list<double> values) {
  for (double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

// |φ| at a pole, to the tolerance of the pole tests (radians).
inline bool AtPole(double phiRad) { return std::fabs(std::fabs(phiRad) - kHalfPi) <= 1e-10; }

}  // namespace projection
