#include "airport/ui/runway_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "airport/dialog_labels.h"
#include "platform/help.h"
#include "platform/qt/dialog_look.h"

namespace airport::ui {
namespace {

constexpr int kRunwayResource = 121;

// The two encodings differ at 0x80 to 0x9F, so a text that gained a curly quote or a euro sign
// would need a real Windows-1252 conversion here.
QString Text(const std::string& bytes) {
  // Windows-1252 and Latin-1 agree on everything these texts use, the degree sign included.
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QLabel* Value(const DialogControls& controls, int id) {
  auto* label = platform::qt::WithId(new QLabel(Text(controls.Text(id))), id);
  // The width of a sample text is the minimum, so a short or empty value does not collapse its
  // column.
  label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("0000m x 000m")));
  return label;
}

}  // namespace

CRunwayWindow::CRunwayWindow(QWidget* parent, CRunwayDlg& logic) : QDialog(parent), m_logic(logic) {
  const DialogControls& controls = logic.Controls();
  setWindowTitle(Text(controls.caption));
  platform::qt::ApplyDialogLook(this);
  platform::qt::InstallHelpKey(this, platform::kDialogHelpBase + kRunwayResource);

  // The runway as a whole, two label/value pairs a row.
  auto* whole = new QGridLayout;
  whole->setHorizontalSpacing(12);
  int index = 0;
  for (const LabelledControl& fact : RunwayLabels()) {
    if (fact.id == kRwyMarkings) continue;  // a row of its own, below
    const int row = index / 2, column = (index % 2) * 2;
    whole->addWidget(new QLabel(QString::fromLatin1(fact.label)), row, column);
    whole->addWidget(Value(controls, fact.id), row, column + 1);
    ++index;
  }
  const int markingsRow = (index + 1) / 2;
  for (const LabelledControl& fact : RunwayLabels()) {
    if (fact.id != kRwyMarkings) continue;
    whole->addWidget(new QLabel(QString::fromLatin1(fact.label)), markingsRow, 0);
    whole->addWidget(Value(controls, kRwyMarkings), markingsRow, 1, 1, 3);
  }
  whole->setColumnStretch(1, 1);
  whole->setColumnStretch(3, 1);

  // Each end in its own column.
  auto* box = new QGroupBox(QStringLiteral("Specifications"));
  auto* ends = new QGridLayout(box);
  ends->setHorizontalSpacing(16);
  auto* head1 = Value(controls, kRwyNumber1);
  auto* head2 = Value(controls, kRwyNumber2);
  for (QLabel* head : {head1, head2}) {
    QFont bold = head->font();
    bold.setBold(true);
    head->setFont(bold);
  }
  ends->addWidget(head1, 0, 1);
  ends->addWidget(head2, 0, 2);
  int row = 1;
  for (const LabelledPair& line : RunwayEndLabels()) {
    ends->addWidget(new QLabel(QString::fromLatin1(line.label)), row, 0);
    for (const auto& [control, column] : {std::pair{line.first, 1}, std::pair{line.second, 2}}) {
      const int id = control;  // a lambda captures a variable, not a binding
      if (id == kRwyIls1 || id == kRwyIls2) {
        auto* button = platform::qt::WithId(new QPushButton(Text(controls.Text(id))), id);
        button->setEnabled(controls.Enabled(id));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, id] { Command(id); });
        ends->addWidget(button, row, column);
      } else {
        ends->addWidget(Value(controls, id), row, column);
      }
    }
    ++row;
  }
  ends->setColumnStretch(1, 1);
  ends->setColumnStretch(2, 1);

  auto* close = platform::qt::WithId(new QPushButton(QStringLiteral("Close")), kIdOk);
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, [this] { Command(kIdOk); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(close);
  buttons->addStretch(1);

  auto* top = new QVBoxLayout(this);
  top->addLayout(whole);
  top->addSpacing(6);
  top->addWidget(box);
  top->addSpacing(6);
  top->addLayout(buttons);
  setSizeGripEnabled(false);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// The logic decides whether a command ends the dialog; on false the window stays open.
void CRunwayWindow::Command(int id) {
  if (m_logic.OnCommand(id)) done(id == kIdCancel ? QDialog::Rejected : QDialog::Accepted);
}

// Escape and the title bar's close button arrive here and not in Command, so the logic is told of
// the cancel first. Its answer is ignored: the dialog closes in either case.
void CRunwayWindow::reject() {
  m_logic.OnCommand(kIdCancel);
  QDialog::reject();
}

int RunRunwayDialog(QWidget* parent, const scenery::FacilityDatabase& db,
                    const scenery::RunwayRecord& runway, const scenery::AirportRecord& airport,
                    int units) {
  // Declared before the window, which keeps a reference to it, and so destroyed after it.
  CRunwayDlg logic(db, runway, airport, units);
  logic.OnInitDialog();
  CRunwayWindow window(parent, logic);
  window.exec();
  return logic.ChosenEnd();
}

}  // namespace airport::ui
