#pragma once

// Track and ground speed from consecutive positions, with the faults of live links filtered
// out: a burst of queued frames or a jump (a reopened window, a moved aircraft) gives one huge
// step that is not believed, and a standing aircraft keeps the track it had.
namespace gps {

class MotionFilter {
 public:
  // Speeds above this are never flown (the simulators' fastest aircraft stay well below): a
  // step that fast is a jump of the position.
  static constexpr double kMaxGroundSpeedKt = 5000.0;
  // The largest change of speed believed from one step: 100 kt, or 20 kt a second (about 1 g).
  static constexpr double kMaxSpeedChangeKt = 100.0;
  static constexpr double kMaxAccelerationKtPerSec = 20.0;
  // Steps rejected in a row before the new speed is believed all the same.
  static constexpr int kRejectsBeforeBelief = 3;
  // Slower than this, the direction of a step is noise.
  static constexpr double kStandingKt = 1.0;

  // The next step is measured from here; what was derived is kept.
  void Baseline(double latDeg, double lonDeg);
  // Forgets the derived track and speed too (power-on).
  void Reset();
  // The aircraft is at lat/lon `elapsedSec` after the baseline; that becomes the baseline.
  // False when the step was not believed (the derived values stay).
  bool Step(double latDeg, double lonDeg, double elapsedSec);

  double TrackTrueDeg() const { return m_trackDeg; }
  double GroundSpeedKt() const { return m_speedKt; }

 private:
  double m_latDeg = 0.0, m_lonDeg = 0.0;
  double m_trackDeg = 0.0;
  double m_speedKt = 0.0;
  bool m_hasSpeed = false;
  int m_rejects = 0;
};

}  // namespace gps
