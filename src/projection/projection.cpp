/*
 * Builds a projection once from a parameter set and then uses its stored constants for many
 * points. Make finds the entry, checks the angles and only then derives the constants, recording
 * the first problem met. The forward and inverse calls test that recorded state before they reach
 * the entry's routines. A projection with a problem can still be called: forward gives substitute
 * values and inverse reports false.
 */
#include "projection/projection.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "projection/spheroids.h"

namespace projection {

namespace {

// The latitudes and longitudes a kind reads must be numbers, the latitudes within the poles.
ProjectionProblem CheckAngles(const ProjectionParameters& p, bool usesStandardParallels) {
  // midLat stands first so that a count of 1 checks it alone; unused standard parallels may hold
  // anything.
  const double lats[] = {p.midLat, p.stdLat1, p.stdLat2};
  const int latCount = usesStandardParallels ? 3 : 1;
  if (!std::isfinite(p.midLon)) return ProjectionProblem::kNotFinite;
  for (int i = 0; i < latCount; ++i) {
    if (!std::isfinite(lats[i])) return ProjectionProblem::kNotFinite;
  }
  // A second pass, so that a value that is not finite is reported ahead of a latitude beyond a
  // pole, whichever comes first. NaN would also slip through this comparison.
  for (int i = 0; i < latCount; ++i) {
    if (std::fabs(lats[i]) > 90.0) return ProjectionProblem::kBeyondPole;
  }
  return ProjectionProblem::kNone;
}

}  // namespace

Projection Projection::Make(const ProjectionParameters& parameters) {
  Projection result;
  result.m_parameters = parameters;
  result.m_entry = FindProjection(parameters.kind);
  if (result.m_entry == nullptr) return result;  // kUnknownKind
  result.m_problem = CheckAngles(parameters, result.m_entry->usesStandardParallels);
  if (result.m_problem != ProjectionProblem::kNone) return result;
  const Spheroid& spheroid = LookUpSpheroid(parameters.datum);
  // Gnomonic always uses the fixed sphere, whatever the datum.
  const double aM = parameters.kind == kGnomonic ? kSphereRadiusM : spheroid.aM;
  // The longitude goes before the latitude in this call. The angles have passed CheckAngles by
  // now, so what remains are problems of the kind's own formulas.
  result.m_problem =
      result.m_entry->initialise(aM, spheroid.bM, parameters.stdLat1, parameters.stdLat2,
                                 parameters.midLon, parameters.midLat, result.m_constants);
  return result;
}

void Projection::ForwardBatch(std::int32_t count, const RunPoint* in, RunPoint* out) const {
  if (count <= 0) return;
  // Tested before m_problem, since an unknown kind has a problem too but passes its points through
  // unchanged. The copy is skipped when the run is projected in place.
  if (m_entry == nullptr) {
    if (out != in) std::copy(in, in + count, out);
    return;
  }
  if (m_problem != ProjectionProblem::kNone) {
    NoImage(count, in, out);
    return;
  }
  m_entry->forward(m_constants, count, in, out);
}

// Sends each point to the largest magnitude on its side of the centre. With midLat 40°, latitude
// 39° gives northing -2147483647 and latitude 40° gives +2147483647.
void Projection::NoImage(std::int32_t count, const RunPoint* in, RunPoint* out) const {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  const double phi0 = m_parameters.midLat * kRadPerDeg;
  const double lon0 = m_parameters.midLon * kRadPerDeg;
  for (std::int32_t i = 0; i < count; ++i) {
    const double dPhi = MicroDegToRad(in[i].first) - phi0;
    const double dLambda = WrapLongitude(MicroDegToRad(in[i].second) - lon0);
    // signbit gives an answer for NaN as well, so parameters that are not finite still yield one
    // of the two values. -kMax keeps both magnitudes equal.
    out[i].first = std::signbit(dPhi) ? -kMax : kMax;
    out[i].second = std::signbit(dLambda) ? -kMax : kMax;
  }
}

bool Projection::Inverse(std::int32_t northingM, std::int32_t eastingM, double& latDeg,
                         double& lonDeg) const {
  // On false latDeg and lonDeg are left as they were. The test also guards m_entry, which is null
  // for an unknown kind.
  if (m_problem != ProjectionProblem::kNone) return false;
  m_entry->inverse(m_constants, northingM, eastingM, latDeg, lonDeg);
  return true;
}

const char* ProblemText(ProjectionProblem problem) {
  switch (problem) {
    case ProjectionProblem::kNone:
      return "usable";
    case ProjectionProblem::kUnknownKind:
      return "unknown projection kind";
    case ProjectionProblem::kNotFinite:
      return "a parameter is not a finite number";
    case ProjectionProblem::kBeyondPole:
      return "a latitude lies beyond a pole";
    case ProjectionProblem::kSymmetricParallels:
      return "the standard parallels are symmetric about the equator";
    case ProjectionProblem::kParallelAtPole:
      return "a standard parallel lies at a pole";
    case ProjectionProblem::kTrueScaleAtPole:
      return "the latitude of true scale lies at a pole";
    case ProjectionProblem::kOriginAtUnreachedPole:
      return "the latitude of origin lies at the pole the cone opens towards";
    case ProjectionProblem::kDegenerateConstants:
      return "the parameters give no finite constants";
  }
  // Reached only by a value that is none of the enumerators.
  return "unknown problem";
}

}  // namespace projection
