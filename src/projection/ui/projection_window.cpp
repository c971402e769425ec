/*
 * Shows the projection dialog with Qt widgets while a CProjectionDlg keeps the values. Signals and
 * focus events carry the user's changes into the logic, and Refresh copies the logic's state back
 * to the edits, radios and grid box. The object name of each control is its numeric id, which is
 * how handlers and Refresh match widgets to the logic's state. The answer is taken in done, before
 * the dialog closes.
 */
#include "projection/ui/projection_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/help.h"
#include "platform/qt/dialog_look.h"
#include "platform/qt/qt_text.h"
#include "projection/spheroids.h"

namespace projection::ui {
namespace {

using platform::qt::ControlName;
using platform::qt::WithId;

struct Radio {
  const char* text;
  int id;
};

// Each group gets a box of its own because Qt makes radio buttons exclusive among those with the
// same parent; adding them to the box's layout gives them that parent.
QGroupBox* RadioGroup(const char* title, std::initializer_list<Radio> radios) {
  auto* group = new QGroupBox(QObject::tr(title));
  auto* layout = new QVBoxLayout(group);
  for (const Radio& radio : radios)
    layout->addWidget(WithId(new QRadioButton(QObject::tr(radio.text)), radio.id));
  return group;
}

}  // namespace

CProjectionWindow::CProjectionWindow(QWidget* parent, CProjectionDlg& logic)
    : QDialog(parent), m_logic(logic) {
  setWindowTitle(tr("Projection"));
  platform::qt::ApplyDialogLook(this);
  platform::qt::InstallHelpKey(this, platform::kDialogHelpBase + kProjectionResource);
  // Must precede the building of the controls: the datum list and the first Refresh read the state
  // it sets.
  m_logic.OnInitDialog();
  m_answer = m_logic.OnCancel();

  QGroupBox* kinds = RadioGroup("Projection", {{"Albers Conical Equal Area", 1001},
                                               {"Lambert Conformal Conic", 1002},
                                               {"Mercator", 1003},
                                               {"Polar Stereographic", 1004},
                                               {"Polyconic", 1005},
                                               {"Gnomonic", 1006},
                                               {"Orthographic", 1007}});
  kinds->setObjectName(ControlName(kProjGroup));

  auto* datum = WithId(new QComboBox, kProjDatum);
  for (const Spheroid& spheroid : SpheroidTable())
    datum->addItem(QString::fromLatin1(spheroid.name));
  datum->setCurrentIndex(m_logic.DatumIndex());
  // Connected only after the list is filled and set: the first item added to an empty combo box
  // becomes current, and that would reach the logic as datum 0 in place of 8.
  connect(datum, &QComboBox::currentIndexChanged, this,
          [this](int index) { m_logic.SetDatum(index); });

  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel(tr("Datum")), 0, 0);
  fields->addWidget(datum, 0, 1);
  const std::pair<const char*, int> angles[] = {{"mid Lat", kProjMidLat},
                                                {"mid Lon", kProjMidLon},
                                                {"std Lat1", kProjStdLat1},
                                                {"std Lat2", kProjStdLat2}};
  int row = 1;
  for (const auto& [label, id] : angles) {
    auto* edit = WithId(new QLineEdit, id);
    // Wide enough for a longitude with three-digit degrees and some space to spare.
    edit->setMinimumWidth(
        edit->fontMetrics().horizontalAdvance(QStringLiteral("000\u00b0 00' 00.00\" W  ")));
    edit->installEventFilter(this);
    // textEdited fires for typing but not for setText, so texts written by Refresh are not sent
    // back to the logic. The id is captured as a copy because the angles array is gone once the
    // constructor returns.
    connect(edit, &QLineEdit::textEdited, this, [this, editId = id](const QString& text) {
      m_logic.SetEditText(editId, platform::qt::ToCp1252(text));
    });
    fields->addWidget(new QLabel(tr(label)), row, 0);
    fields->addWidget(edit, row, 1);
    ++row;
  }

  QGroupBox* resolution =
      RadioGroup("Resolution", {{"0.01 mm", kProjFine}, {"0.10 mm", kProjCoarse}});
  QGroupBox* measurement = RadioGroup(
      "Measurement", {{"Feet/Nautical Miles", kProjFeet}, {"Meters/Kilometers", kProjMetres}});
  auto* grid = WithId(new QCheckBox(tr("Project Lat/Long Grid")), kProjGrid);

  auto* ok = WithId(new QPushButton(tr("OK")), platform::kDialogOk);
  ok->setDefault(true);
  auto* help = WithId(new QPushButton(tr("Help")), kProjHelp);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(help, &QPushButton::clicked, this,
          [] { platform::Help().ShowContext(platform::kDialogHelpBase + kProjectionResource); });

  auto* right = new QVBoxLayout;
  right->addLayout(fields);
  auto* options = new QHBoxLayout;
  options->addWidget(resolution);
  options->addWidget(measurement);
  right->addLayout(options);
  right->addWidget(grid);
  right->addStretch(1);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(help);
  buttons->addStretch(1);

  auto* top = new QHBoxLayout(this);
  top->addWidget(kinds);
  top->addLayout(right, 1);
  top->addLayout(buttons);

  // Has to follow the layouts: the radios become descendants of this window, where findChildren
  // can see them, only when their group boxes are placed in it.
  for (auto* radio : findChildren<QRadioButton*>()) {
    const int id = radio->objectName().toInt();
    connect(radio, &QRadioButton::toggled, this, [this, id](bool on) {
      m_logic.SetCheck(id, on);
      Refresh();
    });
  }
  connect(grid, &QCheckBox::toggled, this, [this](bool on) { m_logic.SetCheck(kProjGrid, on); });
  // Shows the opening state. The signals are already connected, but they only set again what the
  // logic holds.
  Refresh();
}

// Leaving an angle edit rewrites its text in degree form. The event still goes on to the edit,
// which needs it for its own focus handling.
bool CProjectionWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && !m_closing) {
    m_logic.OnEditKillFocus(watched->objectName().toInt());
    Refresh();
  }
  return QDialog::eventFilter(watched, event);
}

// OK, Escape and the window's close button all end here. The flag is set first, so that focus lost
// while closing no longer rewrites an edit. An edit that still has the focus needs no rewriting
// either: its typed text is already in the logic and OnOk parses it.
void CProjectionWindow::done(int result) {
  m_closing = true;
  m_answer = result == QDialog::Accepted ? m_logic.OnOk() : m_logic.OnCancel();
  QDialog::done(result);
}

// Shows what the logic holds; a control already showing it is left alone, so that a change
// made here does not come back as a user's change.
void CProjectionWindow::Refresh() {
  const platform::DialogState& state = m_logic.State();
  for (auto* edit : findChildren<QLineEdit*>()) {
    const int id = edit->objectName().toInt();
    const QString text = platform::qt::FromCp1252(state.Text(id));
    if (edit->text() != text) edit->setText(text);
    edit->setEnabled(state.Enabled(id));
  }
  for (auto* radio : findChildren<QRadioButton*>()) {
    const bool on = state.Checked(radio->objectName().toInt());
    // Only ever switches a radio on; Qt's exclusivity switches the others off. When the user goes
    // from one radio to another, the old one reports first, and this runs while the logic has none
    // of the group checked; the newly clicked radio must then be left alone until its own signal
    // arrives.
    if (radio->isChecked() != on && on) radio->setChecked(true);
  }
  auto* grid = findChild<QCheckBox*>(ControlName(kProjGrid));
  if (grid->isChecked() != state.Checked(kProjGrid)) grid->setChecked(state.Checked(kProjGrid));
}

ProjectionAnswer RunProjectionDialog(QWidget* parent, double stdLat1, double stdLat2, double midLat,
                                     double midLon, const prefs::AppSettings& settings) {
  // Declared before the window, which keeps a reference to it, and so destroyed after it.
  CProjectionDlg logic(stdLat1, stdLat2, midLat, midLon, settings.projectionResolution,
                       settings.projectionMeasurement, settings.projectionGrid);
  CProjectionWindow window(parent, logic);
  // The result code is not needed, since done has already stored the answer that fits it.
  window.exec();
  return window.Answer();
}

}  // namespace projection::ui
