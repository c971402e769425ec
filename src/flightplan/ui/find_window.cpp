#include "flightplan/ui/find_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "chartlook/chart_colours.h"
#include "platform/dialog_state.h"
#include "platform/help.h"
#include "platform/qt/dialog_look.h"
#include "platform/qt/qt_text.h"

namespace flightplan::ui {
namespace {

using platform::qt::ControlName;
using platform::qt::FromCp1252;
using platform::qt::WithId;

enum FindControl : int {
  kFindLabel = 1212,
  kFindEdit = 1218,
  kFindList = 1210,
  kFindSortById = 1213,
  kFindLatitude = 1214,
  kFindLongitude = 1215,
  kFindPlan = 1216,
  kFindIdent = 1217,
};
constexpr int kFindResource = 136;

QColor ToQColor(platform::Colour c) { return QColor(c.r, c.g, c.b); }

// Draws "ident<tab>name" with the name at a tab stop, as the list box's tab stops do.
class TabStopDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Items without a tab are left to the base class. For the others the style draws the row without
  // its text, and the two parts are then painted on top.
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const QString text = index.data().toString();
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab < 0) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    // With the text emptied, the style still draws the background, selection and focus, but no raw
    // tabbed string under the two parts.
    item.text.clear();
    item.widget->style()->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
    painter->save();
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect r = option.rect.adjusted(3, 0, -3, 0);
    // The name starts six M widths right of the ident's left edge in every row, so the names line
    // up whatever the ident's length.
    const int stop = option.fontMetrics.horizontalAdvance(QStringLiteral("MMMMMM"));
    painter->drawText(r, Qt::AlignVCenter | Qt::AlignLeft, text.left(tab));
    painter->drawText(r.adjusted(stop, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                      text.mid(tab + 1));
    painter->restore();
  }
};

}  // namespace

CRunwayPlanBox::CRunwayPlanBox(QWidget* parent) : QWidget(parent) {
  setObjectName(ControlName(kFindPlan));
  setMinimumSize(150, 150);
}

// Keeps the pointer without owning the record, which must therefore outlive its display here. Null
// leaves just the frame.
void CRunwayPlanBox::SetAirport(const scenery::AirportRecord* airport) {
  m_airport = airport;
  update();
}

QRect CRunwayPlanBox::InnerRect() const {
  return rect().adjusted(2, fontMetrics().height() / 2, -2, -2);
}

void CRunwayPlanBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The group box frame first, as the dialog's other boxes have it.
  painter.setPen(QColor(128, 128, 128));
  // A one-pixel outline reaches one pixel past the rectangle's width and height, hence the -1 at
  // the right and bottom. With a font height of 16 the top edge is at y = 7, one pixel above the
  // inner area's top at 8.
  painter.drawRect(rect().adjusted(0, fontMetrics().height() / 2 - 1, -1, -1));
  if (m_airport == nullptr) return;
  const QRect inner = InnerRect();
  painter.fillRect(inner, ToQColor(chartlook::ChartColour(chartlook::kSilver)));
  // Computed anew at each paint from the current inner size, so the plan follows a resize.
  const RunwayPlan plan = ComputeRunwayPlan(*m_airport, inner.width(), inner.height());
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setClipRect(inner);
  const QColor white = ToQColor(chartlook::ChartColour(chartlook::kWhite));
  painter.setPen(white);
  painter.setBrush(white);
  const QPointF centre = QRectF(inner).center();
  for (const std::vector<PlanPoint>& runway : plan.runways) {
    QPolygonF quad;
    // Plan points are offsets from the centre with y pointing up, while widget y grows downwards.
    // With the centre at (75, 79), the point (10, 20) lands on (85, 59).
    for (const PlanPoint& p : runway) quad << QPointF(centre.x() + p.x, centre.y() - p.y);
    painter.drawPolygon(quad);
  }
}

CFindWindow::CFindWindow(QWidget* parent, CFindDlg& logic, int kind)
    : QDialog(parent), m_logic(logic) {
  setWindowTitle(tr("Find"));
  platform::qt::ApplyDialogLook(this);
  platform::qt::InstallHelpKey(this, platform::kDialogHelpBase + kFindResource);
  m_logic.OnInitDialog();

  auto* label = WithId(new QLabel(QString::fromLatin1(m_logic.Label())), kFindLabel);
  m_edit = WithId(new QLineEdit, kFindEdit);
  m_edit->setMaxLength(static_cast<int>(kFindTextLimit));
  m_list = WithId(new QListWidget, kFindList);
  m_list->setItemDelegate(new TabStopDelegate(m_list));
  m_list->setMinimumSize(m_list->fontMetrics().horizontalAdvance(QStringLiteral("M")) * 30, 220);
  m_list->setUniformItemSizes(true);
  auto* sort = WithId(new QCheckBox(tr("Sort by ID")), kFindSortById);

  auto* facts = new QGridLayout;
  const std::tuple<const char*, int> rows[] = {
      {"L", kFindLatitude}, {"Lo", kFindLongitude}, {"ID", kFindIdent}};
  int row = 0;
  for (const auto& [text, id] : rows) {
    facts->addWidget(new QLabel(tr(text)), row, 0);
    auto* value = WithId(new QLabel, id);
    value->setMinimumWidth(
        value->fontMetrics().horizontalAdvance(QStringLiteral("000\u00b0 00' 00.00\" W")));
    facts->addWidget(value, row++, 1);
  }

  m_plan = new CRunwayPlanBox;
  m_plan->setVisible(kind == 5);

  const auto [ok, cancel] = platform::qt::MakeOkCancel(this);

  auto* left = new QVBoxLayout;
  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(label);
  searchRow->addWidget(m_edit, 1);
  left->addLayout(searchRow);
  left->addWidget(m_list, 1);
  left->addWidget(sort);
  auto* right = new QVBoxLayout;
  right->addWidget(ok);
  right->addWidget(cancel);
  right->addSpacing(8);
  right->addLayout(facts);
  right->addWidget(m_plan, 1);
  if (kind != 5) right->addStretch(1);
  auto* top = new QHBoxLayout(this);
  top->addLayout(left, 1);
  top->addLayout(right);

  connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
    m_logic.OnSearchTextChanged(platform::qt::ToCp1252(text));
    ShowSearchResult();
  });
  connect(m_list, &QListWidget::currentRowChanged, this, &CFindWindow::OnRowChanged);
  // The press before the double click has made its row the highlighted one.
  connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
  connect(sort, &QCheckBox::toggled, this, [this](bool on) {
    m_logic.OnSortById(on);
    FillList();
  });
  FillList();
}

void CFindWindow::FillList() {
  const QSignalBlocker blocker(m_list);
  m_list->clear();
  for (const FindItem& item : m_logic.Items()) m_list->addItem(FromCp1252(item.text));
  m_edit->setFocus(Qt::OtherFocusReason);
  ShowChoice();
}

// The search's own selection moves the list without announcing a selection change; what it
// highlights is shown as a click would show it, since OK takes it.
void CFindWindow::ShowSearchResult() {
  const int selection = m_logic.Selection();
  {
    const QSignalBlocker blocker(m_list);
    if (selection < 0 || selection >= m_list->count()) {
      m_list->setCurrentRow(-1);
    } else {
      m_list->setCurrentRow(selection);
      m_list->scrollToItem(m_list->item(m_logic.TopIndex()), QAbstractItemView::PositionAtTop);
    }
  }
  ShowChoice();
}

void CFindWindow::ShowChoice() {
  findChild<QLabel*>(ControlName(kFindIdent))->setText(FromCp1252(m_logic.ShownIdent()));
  findChild<QLabel*>(ControlName(kFindLatitude))->setText(FromCp1252(m_logic.ShownLatitude()));
  findChild<QLabel*>(ControlName(kFindLongitude))->setText(FromCp1252(m_logic.ShownLongitude()));
  const FacilityRef record = m_logic.Selected();
  const auto* airport = std::get_if<const scenery::AirportRecord*>(&record);
  m_plan->SetAirport(airport != nullptr ? *airport : nullptr);
}

void CFindWindow::OnRowChanged(int row) {
  if (row < 0) return;
  m_logic.OnSelectionChanged(row);
  const QString text = FromCp1252(m_logic.SearchText());
  if (m_edit->text() == text)
    m_logic.OnSearchTextChanged(m_logic.SearchText());  // the change Qt does not signal
  else
    m_edit->setText(text);
  ShowChoice();
}

// A text that matches no item keeps the dialog open, without a message.
void CFindWindow::accept() {
  if (m_logic.OnOk()) QDialog::accept();
}

// The result points at a record of `db` and is valid only as long as that record. On Cancel it
// holds no facility.
FacilityRef RunFindDialog(QWidget* parent, const scenery::FacilityDatabase& db, int kind) {
  CFindDlg logic(db, kind);
  CFindWindow window(parent, logic, kind);
  if (window.exec() != QDialog::Accepted) return {};
  return logic.Result();
}

}  // namespace flightplan::ui
