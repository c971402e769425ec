/*
 * Builds the airport filter dialog in Qt and leaves its rules to a separate logic object. A click
 * goes to the logic first, and then Refresh copies the checked and enabled state of the options
 * back to the widgets, so the logic's state is what the user sees. The two sides are matched by
 * numeric control ids, which are read back from the widgets' object names.
 */
#include "mapview/ui/airport_options_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/help.h"
#include "platform/qt/dialog_look.h"

namespace mapview::ui {

using platform::qt::WithId;

// Keeps a reference to `logic`, which must therefore outlive the window.
CAirportOptionsWindow::CAirportOptionsWindow(QWidget* parent, CAirportOptionsDlg& logic)
    : QDialog(parent), m_logic(logic) {
  setWindowTitle(tr("Airport Display Options"));
  platform::qt::ApplyDialogLook(this);
  platform::qt::InstallHelpKey(this, platform::kDialogHelpBase + kAirportOptionsResource);
  // Runs before the first Refresh, which reads the logic's state.
  m_logic.OnInitDialog();

  auto* all = WithId(new QCheckBox(tr("All Airports")), kOptAll);
  auto* facilities = new QGroupBox(tr("Facilities"));
  auto* facilityLayout = new QVBoxLayout(facilities);
  for (const auto& [text, id] :
       {std::pair{"Have Paved Runways", kOptPaved}, std::pair{"Have Lights", kOptLights},
        std::pair{"Have ILS", kOptIls}, std::pair{"Have ATIS", kOptAtis}})
    facilityLayout->addWidget(WithId(new QCheckBox(tr(text)), id));

  auto* runways = new QGroupBox(tr("Runways"));
  auto* runwayLayout = new QVBoxLayout(runways);
  // The logic keeps one length at most; the radios need not police it themselves, and must
  // be able to show none.
  for (const auto& [text, id] :
       {std::pair{"Any Length", kOptAnyLength}, std::pair{"At Least 2500'", kOpt2500},
        std::pair{"At Least 5000'", kOpt5000}, std::pair{"At Least 7500'", kOpt7500},
        std::pair{"At Least 10000'", kOpt10000}}) {
    auto* radio = WithId(new QRadioButton(tr(text)), id);
    // Qt's own exclusivity would keep the last checked radio on when Refresh tries to clear it.
    radio->setAutoExclusive(false);
    runwayLayout->addWidget(radio);
  }

  const auto [ok, cancel] = platform::qt::MakeOkCancel(this);

  auto* left = new QVBoxLayout;
  left->addWidget(all);
  auto* groups = new QHBoxLayout;
  groups->addWidget(facilities);
  groups->addWidget(runways);
  left->addLayout(groups);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addStretch(1);
  // Installing this layout on the dialog, with the others nested in it, makes the option widgets
  // its descendants. The findChildren loop below would miss them if it ran earlier.
  auto* top = new QHBoxLayout(this);
  top->addLayout(left, 1);
  top->addLayout(buttons);

  for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
    // OK and Cancel are push buttons and hold no option state.
    if (qobject_cast<QPushButton*>(button) != nullptr) continue;
    const int id = button->objectName().toInt();
    // The signal is `clicked`, not `toggled`, because setChecked in Refresh emits `toggled` and
    // would re-enter this handler.
    connect(button, &QAbstractButton::clicked, this, [this, id, button] {
      // A click on a chosen radio keeps it chosen, as a radio button does.
      const bool on = qobject_cast<QRadioButton*>(button) != nullptr || button->isChecked();
      // The new check is stored before the All Airports handler runs, so that handler sees the
      // state after the click.
      m_logic.SetCheck(id, on);
      if (id == kOptAll) m_logic.OnAllAirportsClicked();
      Refresh();
    });
  }
  Refresh();
}

// Overwrites whatever Qt did to the button itself. A second click on a chosen radio unchecks it in
// Qt, but the logic was told it is on, so it is checked again here.
void CAirportOptionsWindow::Refresh() {
  const platform::DialogState& state = m_logic.State();
  for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
    if (qobject_cast<QPushButton*>(button) != nullptr) continue;
    const int id = button->objectName().toInt();
    button->setChecked(state.Checked(id));
    button->setEnabled(state.Enabled(id));
  }
}

// The logic's OnOk runs before the base class ends the dialog with Accepted; Cancel does not come
// through here.
void CAirportOptionsWindow::accept() {
  m_logic.OnOk();
  QDialog::accept();
}

// `logic` is declared first so that it is destroyed after the window that refers to it. The call
// blocks until the dialog closes and returns true only for Accepted.
bool RunAirportOptionsDialog(QWidget* parent, AirportFilter& filter) {
  CAirportOptionsDlg logic(filter);
  CAirportOptionsWindow window(parent, logic);
  return window.exec() == QDialog::Accepted;
}

}  // namespace mapview::ui
