#include "app/diagram_window.h"

#include <QKeyEvent>
#include <QMdiArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <climits>

#include "app/child_frame.h"
#include "app/main_frame.h"
#include "app/pelmar_app.h"
#include "mapview/ui/zoom_to_window.h"
#include "resources/resource_ids.h"
#ifdef PELMAR_HAVE_AIRPORT_UI
#include "airport/ui/facility_windows.h"
#include "airport/ui/runway_window.h"
#endif

namespace app {

namespace {

using platform::ScrollBar;
using platform::ScrollCode;

// The commands the diagram's own view answers for.
bool IsDiagramCommand(int id) {
  // OnCommand and OnUpdateCommand both ask here first; an id not listed goes to ViewController, so
  // a new diagram command must be added to this list to reach m_view.
  switch (id) {
    case airport::kCmdApproachLights:
    case airport::kCmdDisplaced:
    case airport::kCmdLocalizer:
    case airport::kCmdGlideSlope:
    case airport::kCmdBothIls:
    case airport::kCmdZoomIn:
    case airport::kCmdZoomOut:
    case airport::kCmdZoomTo:
    case airport::kCmdFullPage:
      return true;
    default:
      return false;
  }
}

}  // namespace

CChildFrame* OpenPlateOfEnd(CPelmarApp& app, CMapDocument& document,
                            const scenery::AirportRecord& airportRecord,
                            const scenery::RunwayRecord& runway, int end) {
  // An end other than 1 or 2, or an end without an ILS, opens nothing and gives null.
  const scenery::IlsRecord* ils = end == 1 ? runway.ils1 : end == 2 ? runway.ils2 : nullptr;
  if (ils == nullptr) return nullptr;
  return app.OpenPlate(document, plate::PlateSubject{&airportRecord, &runway, ils, end == 1});
}

CDiagramController::CDiagramController(platform::qt::ViewWindow& window, CMapDocument& document,
                                       CPelmarApp& app)
    : ViewController(window),
      m_app(app),
      m_document(document),
      m_view(window, app.Database(), app.Settings()) {}

// The order matters: the view gets its size and airport first, the surface is prepared before
// m_scroll takes its sizes from it, and the bars are set last because they read m_scroll.
void CDiagramController::Open(const scenery::AirportRecord& airportRecord, std::int16_t units) {
  m_units = units;
  const platform::Size client = m_window.ClientSize();
  m_view.OnSize(client.cx, client.cy);
  m_view.OnInitialUpdate(airportRecord, units);
  std::unique_ptr<platform::Surface> surface = m_window.ClientSurface();
  m_view.OnPrepareSurface(*surface);
  m_scroll.SetSizes(*surface);
  m_scroll.SetClient(client);
  UpdateBars();
}

std::string CDiagramController::Subject() const {
  const scenery::AirportRecord* field = m_view.Airport();
  return field != nullptr ? scenery::AirportDisplayName(*field) : std::string();
}

// Copies the state of m_scroll to the window. m_scroll is the master, so code that moves it must
// call this afterwards or the bars and the content offset go stale.
void CDiagramController::UpdateBars() {
  const platform::Size position = m_scroll.Position();
  const platform::Size client = m_window.ClientSize();
  for (const ScrollBar bar : {ScrollBar::Horizontal, ScrollBar::Vertical}) {
    const bool horizontal = bar == ScrollBar::Horizontal;
    m_window.SetScrollRange(bar, 0, m_scroll.Maximum(bar));
    m_window.SetScrollPos(bar, horizontal ? position.cx : position.cy);
    // The thumb shows the part of the page in view.
    QScrollBar* scroll = horizontal ? m_window.horizontalScrollBar() : m_window.verticalScrollBar();
    // At least 1, even while the client area has no size.
    scroll->setPageStep(std::max(horizontal ? client.cx : client.cy, 1));
  }
  m_window.SetContentOffset(QPoint(position.cx, position.cy));
}

void CDiagramController::ShowScroll() {
  UpdateBars();
  m_window.Invalidate();
  // The page has moved under a pointer that stood still, so the last known position is sent again
  // and the view sees the new spot beneath it.
  m_view.OnMouseMove(m_scroll.PageDevice(m_pointer));
}

// Turns a window pixel into page coordinates in two steps: m_scroll accounts for the scroll
// position, then the surface undoes its mapping. That mapping exists only after OnPrepareSurface.
platform::Point CDiagramController::PageLogical(platform::Point device) {
  std::unique_ptr<platform::Surface> surface = m_window.ClientSurface();
  m_view.OnPrepareSurface(*surface);
  return surface->DeviceToLogical(m_scroll.PageDevice(device));
}

// The scroll position is not applied here; UpdateBars has given it to the window as the content
// offset.
void CDiagramController::Paint(platform::Surface& surface) {
  m_view.OnPrepareSurface(surface);
  m_view.OnDraw(surface);
}

// The same drawing as on the screen, whatever page number is asked for.
void CDiagramController::PrintPage(platform::Surface& surface, int) {
  m_view.OnPrepareSurface(surface);
  m_view.OnDraw(surface);
}

void CDiagramController::Resized(int widthPx, int heightPx) {
  m_view.OnSize(widthPx, heightPx);
  m_scroll.SetClient({widthPx, heightPx});
  UpdateBars();
}

void CDiagramController::Scrolled(ScrollBar bar, ScrollCode code, int thumb, bool) {
  m_scroll.Scroll(bar, code, thumb);
  ShowScroll();
}

void CDiagramController::MouseMoved(platform::Point device) {
  const platform::Point before = m_pointer;
  m_pointer = device;
  if (m_panning && m_scroll.Drag({device.x - before.x, device.y - before.y})) {
    ShowScroll();
    return;
  }
  m_view.OnMouseMove(m_scroll.PageDevice(device));
}

void CDiagramController::MiddleDown(platform::Point device) {
  m_pointer = device;
  m_panning = true;
}

bool CDiagramController::Wheel(platform::Point device, int notches, bool sideways, bool ctrl) {
  if (ctrl) {
    m_view.ZoomAbout(PageLogical(device), notches);
    return true;
  }
  if (m_scroll.Wheel(sideways ? ScrollBar::Horizontal : ScrollBar::Vertical, notches)) ShowScroll();
  return true;
}

void CDiagramController::RightDown(platform::Point device, bool) {
  m_scroll.Recentre(device);
  ShowScroll();
}

void CDiagramController::LeftDown(platform::Point device, bool shift) {
  // Clicks reach the view in logical coordinates, while mouse moves reach it in page device
  // pixels.
  OpenClicked(m_view.OnLButtonDown(PageLogical(device), shift));
}

bool CDiagramController::KeyPressed(const QKeyEvent& event) {
  using airport::DiagramKey;
  const bool shift = (event.modifiers() & Qt::ShiftModifier) != 0;
  auto arrow = [&](DiagramKey key, ScrollBar bar, ScrollCode code) {
    // Shift moves the drawing on the page; alone the arrows scroll a line.
    if (shift) return m_view.OnKeyDown(key, true);
    m_scroll.Scroll(bar, code, 0);
    ShowScroll();
    return true;
  };
  switch (event.key()) {
    case Qt::Key_PageUp:
      Scrolled(ScrollBar::Vertical, ScrollCode::PageUp, 0, shift);
      return true;
    case Qt::Key_PageDown:
      Scrolled(ScrollBar::Vertical, ScrollCode::PageDown, 0, shift);
      return true;
    case Qt::Key_End:
      // INT_MAX asks for the far end without knowing the page's length. End leaves the horizontal
      // position alone, while Home resets both.
      m_scroll.ScrollTo(ScrollBar::Vertical, INT_MAX);
      ShowScroll();
      return true;
    case Qt::Key_Home:
      m_scroll.ScrollTo(ScrollBar::Vertical, 0);
      m_scroll.ScrollTo(ScrollBar::Horizontal, 0);
      ShowScroll();
      return true;
    case Qt::Key_Left:
      return arrow(DiagramKey::Left, ScrollBar::Horizontal, ScrollCode::LineUp);
    case Qt::Key_Right:
      return arrow(DiagramKey::Right, ScrollBar::Horizontal, ScrollCode::LineDown);
    case Qt::Key_Up:
      return arrow(DiagramKey::Up, ScrollBar::Vertical, ScrollCode::LineUp);
    case Qt::Key_Down:
      return arrow(DiagramKey::Down, ScrollBar::Vertical, ScrollCode::LineDown);
    default:
      break;
  }
  const QString text = event.text();
  // A key that yields no text, several characters or a non-ASCII one such as "é" is reported as
  // not handled.
  if (text.size() != 1 || text[0].unicode() > 0x7f) return false;
  return m_view.OnChar(static_cast<char>(text[0].unicode()));
}

bool CDiagramController::OnCommand(int id) {
  if (!IsDiagramCommand(id)) return ViewController::OnCommand(id);
  if (id == airport::kCmdZoomTo) {
    // Without a scale from the dialog the view stays as it is, but the command still counts as
    // handled.
    if (const std::optional<std::int32_t> scale =
            mapview::ui::RunZoomToDialog(&m_window, m_view.Scale(), mapview::kZoomUnitDiagram))
      m_view.OnCommand(id, *scale);
    return true;
  }
  return m_view.OnCommand(id);
}

bool CDiagramController::OnUpdateCommand(int id, platform::CommandUi& ui) {
  if (!IsDiagramCommand(id)) return ViewController::OnUpdateCommand(id, ui);
  const airport::CommandState state = m_view.OnUpdateCommand(id);
  ui.Enable(state.enabled);
  ui.SetCheck(state.checked);
  // An empty text leaves the menu item's wording unchanged.
  if (!state.text.empty()) ui.SetText(state.text);
  return true;
}

void CDiagramController::OpenClicked(const airport::ClickAction& action) {
  using Kind = airport::ClickAction::Kind;
  switch (action.kind) {
    case Kind::NavigationAid:
#ifdef PELMAR_HAVE_AIRPORT_UI
      // The ILS record goes in as the VOR argument with no NDB, so the dialog takes its VOR
      // branch.
      if (action.ils != nullptr)
        airport::ui::RunNavigationAidDialog(&m_window, m_app.Database(), action.ils, nullptr,
                                            action.navaidKind, m_units);
#endif
      break;
    case Kind::RunwayDialog:
      if (action.runway != nullptr) OpenRunwayDialog(*action.runway);
      break;
    case Kind::ApproachPlate:
      if (action.runway != nullptr) OpenPlate(*action.runway, action.end);
      break;
    case Kind::None:
      break;
  }
}

// Shows the runway dialog and, if an ILS button ended it, opens the plate for that end; 0 means
// none was pressed. The airport is needed for both steps, so without one nothing happens.
void CDiagramController::OpenRunwayDialog(const scenery::RunwayRecord& runway) {
#ifdef PELMAR_HAVE_AIRPORT_UI
  if (m_view.Airport() == nullptr) return;
  const int end =
      airport::ui::RunRunwayDialog(&m_window, m_app.Database(), runway, *m_view.Airport(), m_units);
  if (end != 0) OpenPlate(runway, end);
#else
  (void)runway;
#endif
}

void CDiagramController::OpenPlate(const scenery::RunwayRecord& runway, int end) {
  if (m_view.Airport() != nullptr)
    OpenPlateOfEnd(m_app, m_document, *m_view.Airport(), runway, end);
}

CChildFrame* CPelmarApp::OpenDiagram(CMapDocument& document,
                                     const scenery::AirportRecord& airportRecord,
                                     std::int16_t measurement) {
  CChildFrame* frame = NewFrame(document, resources::kMenuDiagram);
  auto controller = std::make_unique<CDiagramController>(frame->Window(), document, *this);
  CDiagramController& diagram = *controller;
  frame->SetController(std::move(controller));
  m_mainFrame->AddChild(frame);
  diagram.Open(airportRecord, measurement);
  document.RetitleFrames();
  // The page's width beside the vertical bar, as tall as the main window leaves room for.
  const platform::Size page = diagram.PageExtent();
  m_mainFrame->FitChild(frame, QSize(page.cx, page.cy), {320, 240});
  return frame;
}

}  // namespace app
