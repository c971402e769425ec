// CMapView label decluttering: the labels the layers held back are placed by importance, each
// in its own quadrant if free, else in another, else left out, so that no two overlap.
#include <algorithm>

#include "mapview/map_look.h"
#include "mapview/map_view.h"

namespace mapview {

namespace {

// Rank bands, most important first; inside a band longer runways go first.
constexpr int kBand = 100000;
constexpr int kMajorAirport = 0, kVorBand = 1, kNdbBand = 2, kOtherAirport = 3;
// A runway of at least this length (hundreds of feet) makes an airport major without an ILS.
constexpr int kMajorRunway = 70;

int AirportLabelPriority(const scenery::AirportRecord& airport) {
  bool ils = false;
  for (const scenery::RunwayRecord* runway : airport.runways)
    if (runway->ils1 != nullptr || runway->ils2 != nullptr) ils = true;
  const int band = ils || airport.longestRunway >= kMajorRunway ? kMajorAirport : kOtherAirport;
  return band * kBand - std::clamp<int>(airport.longestRunway, 0, kBand - 1);
}

}  // namespace

void CMapView::DeferAirportLabel(platform::Surface& surface, const scenery::AirportRecord& airport, int x, int y) {
  DeferredLabel label = LayOutAirportLabel(surface, airport, x, y);
  label.priority = AirportLabelPriority(airport);
  m_deferredLabels.push_back(std::move(label));
}

template <class Facility>
void CMapView::DeferLabelBox(platform::Surface& surface, const Facility& facility, int x, int y, int c) {
  DeferredLabel label = LayOutLabelBox(surface, facility, x, y, c);
  label.priority = (label.kind == DeferredLabel::Kind::Vor ? kVorBand : kNdbBand) * kBand;
  m_deferredLabels.push_back(std::move(label));
}

template void CMapView::DeferLabelBox(platform::Surface&, const scenery::VorRecord&, int, int, int);
template void CMapView::DeferLabelBox(platform::Surface&, const scenery::NdbRecord&, int, int, int);

void CMapView::DrawDeferredLabels(platform::Surface& surface, const PaintFrame& frame) {
  std::vector<LabelCandidate> candidates(m_deferredLabels.size());
  std::vector<std::array<int, 4>> angles(m_deferredLabels.size());
  for (std::size_t i = 0; i < m_deferredLabels.size(); ++i) {
    const DeferredLabel& label = m_deferredLabels[i];
    LabelCandidate& candidate = candidates[i];
    candidate.priority = label.priority;
    // Its own quadrant, the two beside it, then the opposite one.
    for (const int turn : {0, 90, 270, 180}) {
      const int angle = (label.ownAngle + turn) % 360;
      LabelRect box;
      if (!LabelBoxAt(frame, label, angle, box)) continue;
      angles[i][static_cast<std::size_t>(candidate.count)] = angle;
      candidate.places[static_cast<std::size_t>(candidate.count++)] = box;
    }
  }
  const std::vector<int> chosen = PlaceLabels(candidates);
  const platform::Pen previousPen = surface.SelectPen(platform::SolidPen(1, chartlook::ChartColour(look::kVor)));
  const platform::Brush previousBrush = surface.SelectBrush(platform::DefaultBrush());
  for (std::size_t i = 0; i < m_deferredLabels.size(); ++i) {
    if (chosen[i] < 0) continue;
    const LabelRect& box = candidates[i].places[static_cast<std::size_t>(chosen[i])];
    if (frame.clipped && (box.right < frame.clip.left || box.left > frame.clip.right || box.bottom > frame.clip.top ||
                          box.top < frame.clip.bottom))
      continue;
    const DeferredLabel& label = m_deferredLabels[i];
    const int angle = angles[i][static_cast<std::size_t>(chosen[i])];
    switch (label.kind) {
      case DeferredLabel::Kind::Vor:
        surface.SelectPen(platform::SolidPen(1, chartlook::ChartColour(look::kVor)));
        surface.SetTextColour(chartlook::ChartColour(look::kVor));
        break;
      case DeferredLabel::Kind::Ndb:
        surface.SelectPen(frame.ndbThinPen);
        surface.SetTextColour(chartlook::ChartColour(look::kNdb));
        break;
      case DeferredLabel::Kind::Airport:
        surface.SetTextColour(chartlook::ChartColour(look::kAirport));
        break;
    }
    DrawLaidOutLabel(surface, frame, label, angle);
  }
  surface.SelectBrush(previousBrush);
  surface.SelectPen(previousPen);
  m_deferredLabels.clear();
}

}  // namespace mapview
