/*
 * Turns a DetailsReport into display text: nine rows of counts and memory, then a Scenery row and
 * a Total row. The row order is fixed here, whether or not the file could be opened.
 */
#include "scenery/details_dlg.h"

namespace scenery {
namespace {
constexpr const char* kSceneryNote = "(not used by Pelmar)";
}

DetailsTexts FormatDetails(const DetailsReport& report) {
  DetailsTexts texts;
  const DetailsCounts& n = report.counts;
  const DetailsCounts& m = report.memory;
  // Pairs each label with its count and memory, so both branches of the loop below produce the
  // same labels in the same order.
  const struct {
    const char* label;
    long count, memory;
  } rows[] = {
      {"VOR", n.vor, m.vor},
      {"ILS", n.ils, m.ils},
      {"NDB", n.ndb, m.ndb},
      {"LOM", n.lom, m.lom},
      {"ATIS", n.atis, m.atis},
      {"Markers", n.marker, m.marker},
      {"Airports", n.airport, m.airport},
      {"Runways", n.runway, m.runway},
      {"Variation", n.variation, m.variation},
  };
  for (const auto& row : rows) {
    if (report.opened)
      texts.rows.push_back(
          {row.label, std::to_string(static_cast<int>(row.count)), std::to_string(row.memory)});
    else
      texts.rows.push_back({row.label, "", ""});
  }
  // An unopened file shows the note too, as its scenery flag says nothing.
  const bool note = !report.opened || report.scenery;
  texts.rows.push_back({"Scenery", "", note ? kSceneryNote : ""});
  texts.rows.push_back({"Total", "", report.opened ? std::to_string(report.totalMemory) : ""});
  if (report.opened) {
    texts.fromLat = report.fromLat;
    texts.fromLon = report.fromLon;
    texts.toLat = report.toLat;
    texts.toLon = report.toLon;
  }
  return texts;
}

}  // namespace scenery
