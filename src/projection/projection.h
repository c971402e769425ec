#pragma once

#include <cstdint>
#include <type_traits>

#include "projection/parameters.h"
#include "projection/projections.h"

// The projection engine: seven map projections on twenty reference spheroids.
namespace projection {

// One projection with its derived constants, built once from its parameters. Every operation
// is const and reads only this value, so any number of them can be used side by side.
class Projection {
 public:
  // Belongs to no kind: transforms nothing.
  Projection() = default;

  // Looks up the datum (outside the table: row 8) and derives the kind's constants. A set that
  // cannot work comes back with its problem and Valid() false.
  static Projection Make(const ProjectionParameters& parameters);

  bool Valid() const { return m_problem == ProjectionProblem::kNone; }
  ProjectionProblem Problem() const { return m_problem; }
  const ProjectionParameters& Parameters() const { return m_parameters; }

  // Replaces `count` points of one run by their plane coordinates (truncated metres). A kind
  // outside 0..6 leaves them unchanged; any other invalid set gives every point no image (the
  // largest 32-bit magnitude in its direction from the centre), never infinities or garbage.
  void Forward(std::int32_t count, RunPoint* points) const { ForwardBatch(count, points, points); }

  // The same from in[0..count) into out[0..count), with the values Forward gives; `out` is
  // either `in` itself or an array that does not overlap it. A kind outside 0..6 copies the
  // points unchanged.
  void ForwardBatch(std::int32_t count, const RunPoint* in, RunPoint* out) const;

  // Every run of a chain: anything with `next` (pointer to the following run, null at the end),
  // `pointCount` and `points` (a RunPoint pointer or a contiguous container of RunPoint). Runs
  // with a count of 0 or less are skipped.
  template <class Run>
  void ForwardChain(Run* firstRun) const;

  // Turns one plane point (metres) back into latitude and longitude (degrees). An invalid
  // projection leaves both outputs unwritten and returns false.
  bool Inverse(std::int32_t northingM, std::int32_t eastingM, double& latDeg, double& lonDeg) const;

 private:
  void NoImage(std::int32_t count, const RunPoint* in, RunPoint* out) const;

  ProjectionParameters m_parameters{};
  ProjectionProblem m_problem = ProjectionProblem::kUnknownKind;
  const ProjectionEntry* m_entry = nullptr;  // null for a kind outside 0..6
  Constants m_constants{};
};

// A short English reason for a problem, for messages and the command line.
const char* ProblemText(ProjectionProblem problem);

namespace detail {
template <class Points>
RunPoint* RunPoints(Points& points) {
  if constexpr (std::is_pointer_v<Points>) {
    return points;
  } else {
    return points.data();
  }
}
}  // namespace detail

template <class Run>
void Projection::ForwardChain(Run* firstRun) const {
  if (m_entry == nullptr) return;
  for (Run* run = firstRun; run != nullptr; run = run->next) {
    if (run->pointCount > 0)
      Forward(static_cast<std::int32_t>(run->pointCount), detail::RunPoints(run->points));
  }
}

}  // namespace projection
