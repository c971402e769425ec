#include "app/quick_search_box.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMdiArea>
#include <algorithm>
#include <cmath>

#include "app/child_frame.h"
#include "app/main_frame.h"
#include "app/pelmar_app.h"
#include "platform/qt/qt_surface.h"
#include "platform/qt/qt_text.h"

namespace app {

namespace {

constexpr int kListRows = 12;

}  // namespace

CChildFrame* SearchTargetMap(CPelmarApp& app) {
  CMainFrame* frame = app.MainFrame();
  if (frame != nullptr)
    if (CChildFrame* front = frame->ActiveChild(); front != nullptr && front->Controller() != nullptr &&
                                                    front->Controller()->IsMapView())
      return front;
  for (CMapDocument* document : app.MapDocuments())
    for (CChildFrame* view : document->m_frames)
      if (view->Controller() != nullptr && view->Controller()->IsMapView()) return view;
  return nullptr;
}

CQuickSearchBox::CQuickSearchBox(CPelmarApp& app, QWidget* parent)
    : QLineEdit(parent), m_app(app), m_list(new QListWidget(this)) {
  setObjectName(QStringLiteral("quick_search"));
  setPlaceholderText(QStringLiteral("Search (Ctrl+Shift+F)"));
  setClearButtonEnabled(true);
  setMinimumWidth(180);
  setMaximumWidth(260);
  // A window of its own that never takes the keyboard from the field.
  m_list->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
  m_list->setAttribute(Qt::WA_ShowWithoutActivating);
  m_list->setFocusPolicy(Qt::NoFocus);
  m_list->setObjectName(QStringLiteral("quick_search_results"));
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) { Search(text); });
  connect(m_list, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { Choose(m_list->row(item), false); });
}

CQuickSearchBox::~CQuickSearchBox() = default;

void CQuickSearchBox::Begin() {
  setFocus(Qt::ShortcutFocusReason);
  selectAll();
  if (!m_results.empty()) PlaceList();
}

void CQuickSearchBox::Search(const QString& text) {
  // Nearest to the centre of the map the choice would move.
  double lat = 0.0, lon = 0.0;
  if (CChildFrame* map = SearchTargetMap(m_app)) {
    const mapview::CMapView& view = static_cast<CMapController*>(map->Controller())->View();
    const platform::Size client = map->Window().ClientSize();
    const mapview::CMapView::MapPosition centre = view.DeviceToMap({client.cx / 2, client.cy / 2});
    if (std::isfinite(centre.latitudeDeg) && std::isfinite(centre.longitudeDeg))
      lat = centre.latitudeDeg, lon = centre.longitudeDeg;
  }
  m_results = mapview::QuickSearch(m_app.Database(), platform::qt::ToCp1252(text), lat, lon);
  m_list->clear();
  for (const mapview::SearchHit& hit : m_results)
    m_list->addItem(platform::qt::FromWindows1252(mapview::SearchHitLine(hit)));
  if (m_results.empty()) {
    m_list->hide();
    return;
  }
  m_list->setCurrentRow(0);
  PlaceList();
}

void CQuickSearchBox::PlaceList() {
  const int rows = std::min(m_list->count(), kListRows);
  const int height = rows * m_list->sizeHintForRow(0) + 2 * m_list->frameWidth();
  m_list->setGeometry(QRect(mapToGlobal(QPoint(0, this->height())), QSize(std::max(width(), 360), height)));
  m_list->show();
}

void CQuickSearchBox::Choose(int row, bool information) {
  if (row < 0 || row >= static_cast<int>(m_results.size())) return;
  // The list may be older than the last load, whose records are gone: the choice is looked up
  // again by what it is, never followed through the old list.
  const mapview::SearchHit shown = m_results[static_cast<std::size_t>(row)];
  const scenery::FacilityDatabase& db = m_app.Database();
  const std::size_t every = db.airportList.size() + db.vorList.size() + db.ndbList.size() + db.lomList.size();
  const std::vector<mapview::SearchHit> now = mapview::QuickSearch(db, platform::qt::ToCp1252(text()), 0.0, 0.0, every);
  m_list->hide();
  const auto same = std::find_if(now.begin(), now.end(), [&shown](const mapview::SearchHit& h) {
    return h.kind == shown.kind && h.ident == shown.ident && h.name == shown.name &&
           h.latMicroDeg == shown.latMicroDeg && h.lonMicroDeg == shown.lonMicroDeg;
  });
  // The list itself holds live records again for the next Enter.
  Search(text());
  m_list->hide();
  if (same == now.end()) return;
  const mapview::SearchHit hit = *same;
  CChildFrame* map = SearchTargetMap(m_app);
  if (map == nullptr) return;
  auto& controller = *static_cast<CMapController*>(map->Controller());
  if (m_app.MainFrame() != nullptr) m_app.MainFrame()->MdiArea().setActiveSubWindow(map);
  if (information) {
    controller.OpenInformation(hit);
  } else {
    controller.View().GoTo(hit);
    map->Window().setFocus(Qt::OtherFocusReason);
  }
}

void CQuickSearchBox::keyPressEvent(QKeyEvent* event) {
  const int row = m_list->currentRow();
  switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
      if (m_list->count() > 0) {
        const int step = event->key() == Qt::Key_Down ? 1 : -1;
        m_list->setCurrentRow(std::clamp(row + step, 0, m_list->count() - 1));
        if (!m_list->isVisible()) PlaceList();
      }
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Choose(row < 0 ? 0 : row, (event->modifiers() & Qt::AltModifier) != 0);
      return;
    case Qt::Key_Escape:
      m_list->hide();
      return;
    default:
      QLineEdit::keyPressEvent(event);
  }
}

void CQuickSearchBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // A click on the list keeps it until the click is handled.
  if (!m_list->underMouse()) m_list->hide();
}

}  // namespace app
