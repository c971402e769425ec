#pragma once

#include <cstdint>

#include "projection/projection.h"

// The three entry points of every projection, as the dispatch table calls them. Each
// projection keeps its inputs and derived constants in file-level storage; its initialiser
// returns at once when every input equals the kept one exactly.
namespace projection {

// Axes in metres, angles in degrees, in this order.
using Initialiser = void (*)(double aM, double bM, double stdLat1Deg, double stdLat2Deg, double midLonDeg,
                             double midLatDeg);
using InverseRoutine = void (*)(std::int32_t northingM, std::int32_t eastingM, double& latDeg, double& lonDeg);

struct ProjectionEntry {
  Initialiser initialise;
  ForwardRoutine forward;
  InverseRoutine inverse;
  const std::uint64_t* recomputations;  // counts the initialiser's full recomputations
};

#define PELMAR_DECLARE_PROJECTION(prefix)                                                              \
  void prefix##Init(double aM, double bM, double stdLat1Deg, double stdLat2Deg, double midLonDeg,     \
                    double midLatDeg);                                                                 \
  void prefix##Forward(std::int32_t count, RunPoint* points);                                          \
  void prefix##Inverse(std::int32_t northingM, std::int32_t eastingM, double& latDeg, double& lonDeg); \
  extern std::uint64_t prefix##Recomputations;

PELMAR_DECLARE_PROJECTION(Albers)
PELMAR_DECLARE_PROJECTION(Lambert)
PELMAR_DECLARE_PROJECTION(Mercator)
PELMAR_DECLARE_PROJECTION(PolarStereographic)
PELMAR_DECLARE_PROJECTION(Polyconic)
PELMAR_DECLARE_PROJECTION(Gnomonic)
PELMAR_DECLARE_PROJECTION(Orthographic)

#undef PELMAR_DECLARE_PROJECTION

}  // namespace projection
