#include "app/views.h"

#include <QKeyEvent>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/diagram_window.h"
#include "app/first_paint_probe.h"
#include "app/main_frame.h"
#include "app/map_notice_banner.h"
#include "mapview/map_notice.h"
#include "app/pelmar_app.h"
#include "mapview/ui/map_dialogs.h"
#include "resources/resource_ids.h"
#ifdef PELMAR_HAVE_AIRPORT_UI
#include "airport/ui/facility_windows.h"
#include "airport/ui/runway_window.h"
#endif

namespace app {

using resources::Command;

namespace {

}  // namespace

// The controller hands itself over as the Printable, so the print host calls back into the derived
// class's BeginPrinting, PrintPage and EndPrinting. Derived classes call this last, for ids they
// do not know.
bool ViewController::OnCommand(int id) {
  if (id == resources::kPrint) {
    platform::qt::RunPrint(&m_window, *this);
    return true;
  }
  if (id == resources::kPrintPreview) {
    platform::qt::RunPrintPreview(&m_window, *this);
    return true;
  }
  return false;
}

bool ViewController::OnUpdateCommand(int id, platform::CommandUi& ui) {
  if (id != resources::kPrint && id != resources::kPrintPreview) return false;
  ui.Enable();
  return true;
}

CMapController::CMapController(platform::qt::ViewWindow& window, CMapDocument& document,
                               CPelmarApp& app)
    : ViewController(window),
      m_app(app),
      m_document(document),
      m_view(window, document.m_doc,
             mapview::MapViewContext{app.Database(), app.Settings(), app.Aircraft(), &app.Profile(),
                                     &app.MapMemoryTotal(), &app.Waypoints()}) {
  // The auto router's limits come from the settings as the view sets itself up.
  m_view.SetDialogs(mapview::ui::MakeMapDialogs(&m_window, app.Database()));
  // On the screen labels stay clear of one another; a printed page keeps their own quadrants.
  m_view.SetDeclutter(true);
}

bool CMapController::Open(bool openingLast, const mapview::MapSession* session) {
  const bool opened = OpenView(openingLast, session);
  if (opened && session != nullptr) {
    const QSize client = m_window.viewport()->size();
    m_view.OnSize(client.width(), client.height());
    mapview::ApplySession(m_view, *session);
  }
  if (opened) ShowHiddenFacilitiesNotice();
  return opened;
}

void CMapController::ShowHiddenFacilitiesNotice() {
  const mapview::CMapView::Layers shown = m_view.Shown();
  const std::optional<std::string> text =
      mapview::HiddenFacilitiesNotice({shown.airports, shown.vor, shown.ndb}, m_app.Database());
  if (text) m_notice = new MapNoticeBanner(m_window, QString::fromStdString(*text));
}

void CMapController::HideNoticeWhenShown() {
  if (m_notice.isNull() || !m_notice->isVisible()) return;
  const mapview::CMapView::Layers shown = m_view.Shown();
  if (!mapview::HiddenFacilitiesNotice({shown.airports, shown.vor, shown.ndb}, m_app.Database())) m_notice->hide();
}

QWidget* CMapController::Notice() const {
  return !m_notice.isNull() && m_notice->isVisible() ? m_notice.data() : nullptr;
}

bool CMapController::OpenView(bool openingLast, const mapview::MapSession* session) {
  if (session != nullptr)
    return m_view.OnInitialUpdate(false, [session](const mapview::ProjectionChoice&) { return session->projection; });
  if (!openingLast)
    return m_view.OnInitialUpdate(false,
                                  mapview::ui::MakeProjectionDialog(&m_window, m_app.Settings()));
  // The map of the last run opens without asking, even when its projection line is missing:
  // then the map's own defaults with the Projection preferences stand.
  const prefs::AppSettings& settings = m_app.Settings();
  return m_view.OnInitialUpdate(true, [&settings](const mapview::ProjectionChoice& defaults) {
    mapview::ProjectionChoice choice = defaults;
    choice.measurement = static_cast<std::int16_t>(settings.projectionMeasurement != 0 ? 1 : 0);
    choice.mapMode = settings.projectionResolution != 0 ? platform::MapMode::HighMetric
                                                        : platform::MapMode::LowMetric;
    choice.grid = static_cast<std::int16_t>(settings.projectionGrid != 0 ? 1 : 0);
    return choice;
  });
}

std::string CMapController::Subject() const {
  return projection::KindName(m_view.Projection().kind);
}

void CMapController::Paint(platform::Surface& surface) {
  m_view.OnPrepareSurface(surface);
  m_view.OnDraw(surface);
  // Reported after the drawing, so the note stands for a map that has been painted. PrintPage
  // leaves it out because it does not draw to the window.
  NoteMapPainted(m_app.MainFrame());
}

void CMapController::PrintPage(platform::Surface& surface, int) {
  m_view.OnPrepareSurface(surface);
  m_view.OnDraw(surface);
}

void CMapController::LeftDown(platform::Point device, bool shift) {
  // The view decides what the click means; this class only opens what the returned action names.
  OpenClickedFacility(m_view.OnLButtonDown(device, shift));
}

// Without PELMAR_HAVE_AIRPORT_UI the body is empty and a click opens no facility window.
void CMapController::OpenClickedFacility(const mapview::MapClickAction& action) {
#ifdef PELMAR_HAVE_AIRPORT_UI
  using Kind = mapview::MapClickAction::Kind;
  const scenery::FacilityDatabase& db = m_app.Database();
  switch (action.kind) {
    case Kind::AirportDialog: {
      if (action.airport == nullptr) break;
      const scenery::AirportRecord& field = *action.airport;
      // A runway of the list shows its Runway dialog; an end chosen there ends the Airport
      // dialog too, and its plate opens once both are gone.
      const scenery::RunwayRecord* plateRunway = nullptr;
      // Zero means that no runway end was chosen.
      int plateEnd = 0;
      // Runs while the Airport dialog is still open, and returning true ends that dialog. A runway
      // dialog closed without a choice resets both variables and returns false, so the list stays
      // up. The runway's address is used after the dialog has gone, so it must refer to a lasting
      // record, not a temporary.
      auto openRunway = [&](QWidget* parent, const scenery::RunwayRecord& runway) {
        plateEnd =
            airport::ui::RunRunwayDialog(parent, db, runway, field, action.measurement);
        plateRunway = plateEnd != 0 ? &runway : nullptr;
        return plateRunway != nullptr;
      };
      // OK leads to the diagram. A plate is considered only for other results, so one click opens
      // one of them at most.
      if (airport::ui::RunAirportDialog(&m_window, db, field, action.measurement, openRunway) ==
          airport::kIdOk) {
        m_app.OpenDiagram(m_document, field, action.measurement);
      } else if (plateRunway != nullptr) {
        OpenPlateOfEnd(m_app, m_document, field, *plateRunway, plateEnd);
      }
      break;
    }
    case Kind::AirportDiagram:
      if (action.airport != nullptr)
        m_app.OpenDiagram(m_document, *action.airport, action.measurement);
      break;
    case Kind::NavigationAid:
      airport::ui::RunNavigationAidDialog(&m_window, db, action.vor, action.ndb, action.navaidKind,
                                          action.measurement);
      break;
    case Kind::Region:
      if (action.region != nullptr) {
        const auto& name = action.region->name;
        // The name is a fixed-size array that may be full to its last byte without a terminator,
        // so strnlen stops at the array's size.
        airport::ui::RunRegionDialog(&m_window,
                                     std::string(name.data(), strnlen(name.data(), name.size())));
      }
      break;
    case Kind::None:
      break;
  }
#else
  (void)action;
#endif
}

void CMapController::OpenInformation(const mapview::SearchHit& hit) {
  mapview::MapClickAction action;
  action.measurement = m_view.Measurement();
  action.airport = hit.airport;
  action.vor = hit.vor;
  action.ndb = hit.ndb;
  action.navaidKind = static_cast<std::int16_t>(hit.kind);
  action.kind = hit.airport != nullptr ? mapview::MapClickAction::Kind::AirportDialog
                                       : mapview::MapClickAction::Kind::NavigationAid;
  OpenClickedFacility(action);
}

bool CMapController::KeyPressed(const QKeyEvent& event) {
  using mapview::MapKey;
  MapKey key = MapKey::Other;
  switch (event.key()) {
    case Qt::Key_PageUp:
      key = MapKey::PageUp;
      break;
    case Qt::Key_PageDown:
      key = MapKey::PageDown;
      break;
    case Qt::Key_Up:
      key = MapKey::Up;
      break;
    case Qt::Key_Down:
      key = MapKey::Down;
      break;
    case Qt::Key_Left:
      key = MapKey::Left;
      break;
    case Qt::Key_Right:
      key = MapKey::Right;
      break;
    case Qt::Key_Home:
      key = MapKey::Home;
      break;
    case Qt::Key_End:
      key = MapKey::End;
      break;
    case Qt::Key_Delete:
      key = MapKey::Delete;
      break;
    default:
      break;
  }
  const bool shift = (event.modifiers() & Qt::ShiftModifier) != 0;
  if (key != MapKey::Other) return m_view.OnKeyDown(key, shift);
  const QString text = event.text();
  if (text.size() != 1 || text[0].unicode() > 0x7f) return false;
  // "/" has no meaning of its own in a map: it starts a quick search.
  if (text[0] == QLatin1Char('/') && m_app.MainFrame() != nullptr) {
    m_app.MainFrame()->RouteCommand(resources::kQuickSearch);
    return true;
  }
  return m_view.OnChar(static_cast<char>(text[0].unicode()));
}

bool CMapController::OnCommand(int id) {
  if (id == resources::kWindowNew) {
    m_app.OpenMapWindow(m_document, false);
    return true;
  }
  if (!m_view.OnCommand(id)) return ViewController::OnCommand(id);
  HideNoticeWhenShown();
  // Route Options stay with this view: the preferences, and later windows, keep their own.
  return true;
}

bool CMapController::OnUpdateCommand(int id, platform::CommandUi& ui) {
  if (id == resources::kWindowNew) {
    ui.Enable();
    return true;
  }
  // The view has the first say; the print commands are reached only when it returns false.
  return m_view.OnUpdateCommand(id, ui) || ViewController::OnUpdateCommand(id, ui);
}

}  // namespace app
