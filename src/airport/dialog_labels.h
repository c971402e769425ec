#pragma once

#include <span>

// The labels the facility information windows show beside their controls: one table per
// dialog, read by the windows and by the command line's text form of the same dialogs.
namespace airport {

struct LabelledControl {
  const char* label;
  int id;
};

// Two controls under one label: Count and Memory, or a runway's two ends (0: no control).
struct LabelledPair {
  const char* label;
  int first, second;
};

// The Airport dialog's facts, after the name (which has no label).
std::span<const LabelledControl> AirportLabels();
// The Navigation Aid dialog's facts before the approach row, whose label is a control.
std::span<const LabelledControl> NavAidLabels();
// The Summary dialog's rows: count and memory.
std::span<const LabelledPair> SummaryLabels();
// The Runway dialog: the runway as a whole, then each end's specifications (the first row of
// the ends, the numbers, has no label).
std::span<const LabelledControl> RunwayLabels();
std::span<const LabelledPair> RunwayEndLabels();

}  // namespace airport
