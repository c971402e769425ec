#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <variant>

#include "projection/auxiliary.h"
#include "projection/parameters.h"
#include "projection/vector_math.h"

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

// The same for the fast path, through the vector functions, with the sine and cosine of the
// longitudes as well.
struct AzimuthalFastBlock {
  double dLambda[kBlockPoints], sinPhi[kBlockPoints], cosPhi[kBlockPoints];
  double sinDLambda[kBlockPoints], cosDLambda[kBlockPoints];
  void Fill(double lon0Rad, std::int32_t n, const RunPoint* src) {
    double phi[kBlockPoints];
    for (std::int32_t i = 0; i < n; ++i) {
      phi[i] = MicroDegToRad(src[i].first);
      dLambda[i] = WrapLongitude(MicroDegToRad(src[i].second) - lon0Rad);
    }
    vmath::SinCos(n, phi, sinPhi, cosPhi);
    vmath::SinCos(n, dLambda, sinDLambda, cosDLambda);
  }
};

// The fast path's values come from vector functions a few units in the last place off the
// scalar ones. Through a kernel's formulas that stays far below kFastRelativeMargin of the
// magnitudes a coordinate is made from (its "scale", worked out per kernel), so a value farther
// than that from every whole metre truncates to the same metre as the scalar path's; any other
// point is worked out again on the scalar path.
inline constexpr double kFastAbsoluteMargin = 1e-6;   // metres
inline constexpr double kFastRelativeMargin = 1e-12;  // of the scale

inline double FastMargin(double scaleM) { return kFastAbsoluteMargin + kFastRelativeMargin * scaleM; }

// Whether `metres` is inside the range StoreMetres keeps as it is and farther than `margin`
// from every whole metre (so NaN, infinities and an infinite margin say no).
inline bool ClearOfEdges(double metres, double margin) {
  if (!(std::fabs(metres) < 2.0e9)) return false;
  const double d = std::fabs(metres - static_cast<double>(static_cast<std::int64_t>(metres)));  // exact
  return d > margin && 1.0 - d > margin;
}

// A kernel's forward routine: its fast block where the vector functions are at hand, else its
// scalar block, over every block of the run, from a local copy of the constants the stores
// cannot alias.
template <auto Fast, auto Scalar, class K>
void ForwardBlocks(const K& constants, std::int32_t count, const RunPoint* in, RunPoint* out) {
  const K k = constants;
  if (vmath::Enabled()) {
    ForEachBlock(count, in, out, [&k](std::int32_t n, const RunPoint* src, RunPoint* dst) { Fast(k, n, src, dst); });
  } else {
    ForEachBlock(count, in, out, [&k](std::int32_t n, const RunPoint* src, RunPoint* dst) { Scalar(k, n, src, dst); });
  }
}

// Works one point out again on the scalar path and counts it.
template <class K, class Block>
inline void RedoOnScalarPath(const K& k, const RunPoint* src, RunPoint* dst, Block block) {
  ++vmath::scalarRedos;
  block(k, 1, src, dst);
}

// SmallT over a block on the fast path, in the scalar formula's steps: t[i] =
// tan(½(π/2 − φ)) / ((1 − e sin φ)/(1 + e sin φ))^(e/2). Out of line: inlined, GCC 12 takes
// phi for possibly unset in every caller.
void FastSmallT(double e, std::int32_t n, const double* phi, double* t);

// Latitudes the fast path takes (millionths of a degree): beyond the poles the scalar path alone.
inline bool FastLatitude(std::int32_t latMicroDeg) {
  return latMicroDeg <= 90000000 && latMicroDeg >= -90000000;
}

// The fast path's last step for one point: stores (y, x) where both are clear of the edges and
// says false where the point has to be worked out on the scalar path.
inline bool StoreIfClear(double yM, double xM, double margin, RunPoint& out) {
  if (!ClearOfEdges(yM, margin) || !ClearOfEdges(xM, margin)) return false;
  out.first = static_cast<std::int32_t>(yM);
  out.second = static_cast<std::int32_t>(xM);
  return true;
}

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
