#include "scenery/ui/load_options_window.h"

#include <optional>

#include "simdata/data_details.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/help.h"
#include "platform/qt/dialog_look.h"
#include "scenery/data_files_dlg.h"
#include "scenery/details_dlg.h"

namespace scenery::ui {
namespace {

using platform::qt::WithId;

// Ids 1 and 2 are given to OK and Cancel, and the loops over option buttons rely on this to leave
// them out. The box has no parent yet, so the caller must put it in the dialog's layout.
QDialogButtonBox* OkCancel(QDialog* dialog) {
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  box->button(QDialogButtonBox::Ok)->setObjectName(platform::qt::ControlName(1));
  box->button(QDialogButtonBox::Cancel)->setObjectName(platform::qt::ControlName(2));
  for (QAbstractButton* button : box->buttons()) button->setIcon(QIcon());  // plain, like the rest
  QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return box;
}

}  // namespace

CLoadOptionsWindow::CLoadOptionsWindow(QWidget* parent, CFileLoadOptionsDlg& logic)
    : QDialog(parent), m_logic(logic) {
  setWindowTitle(tr("File Load Options"));
  platform::qt::ApplyDialogLook(this);
  platform::qt::InstallHelpKey(this, platform::kDialogHelpBase + kLoadOptionsResource);
  // Must run before the directory text and the button states are read from the logic below.
  m_logic.OnInitDialog();

  auto* items = new QGroupBox(tr("Load"));
  auto* itemGrid = new QGridLayout(items);
  const struct {
    const char* text;
    int id;
  } boxes[] = {{"Airports", kOptAirports},
               {"VOR", kOptVor},
               {"ILS", kOptIls},
               {"NDB", kOptNdb},
               {"LOM", kOptLom},
               {"ATIS", kOptAtis},
               {"Markers", kOptMarkers},
               {"Variation", kOptVariation},
               {"Airport IDs", kOptAirportIds}};
  int index = 0;
  for (const auto& box : boxes) {
    auto* check = WithId(new QCheckBox(tr(box.text)), box.id);
    // Fills columns of five from top to bottom: "Variation" has index 7 and lands in row 7 % 5 =
    // 2, column 7 / 5 = 1.
    itemGrid->addWidget(check, index % 5, index / 5);
    ++index;
  }
  auto* runways = new QGroupBox(tr("Runways"));
  auto* runwayBox = new QVBoxLayout(runways);
  runwayBox->addWidget(WithId(new QCheckBox(tr("Runways")), kOptRunways));
  runwayBox->addWidget(WithId(new QCheckBox(tr("Don't load if ID equals 0")), kOptSkipZeroId));
  // The logic keeps the two exclusive; Qt's own auto-exclusion would fight it.
  for (const auto& [text, id] :
       {std::pair{"Calculate ID", kOptCalculateId}, std::pair{"No Label", kOptNoLabel}}) {
    auto* radio = WithId(new QRadioButton(tr(text)), id);
    radio->setAutoExclusive(false);
    runwayBox->addWidget(radio);
  }

  m_directory = WithId(new QLineEdit, kOptDirectory);
  m_directory->setMaxLength(255);
  m_directory->setText(QString::fromLocal8Bit(m_logic.DirectoryText().c_str()));
  auto* dirLabel = new QLabel(tr("Flight Simulator Directory:"));
  dirLabel->setBuddy(m_directory);

  auto* layout = new QGridLayout(this);
  layout->addWidget(items, 0, 0);
  layout->addWidget(runways, 0, 1);
  layout->addWidget(dirLabel, 1, 0, 1, 2);
  layout->addWidget(m_directory, 2, 0, 1, 2);
  // The group boxes must already be in the dialog's layout here, because findChildren sees only
  // widgets that belong to the dialog.
  for (auto* button : findChildren<QAbstractButton*>()) {
    const int id = button->objectName().toInt();
    // A name that is not a number converts to 0, so this skips unnamed buttons along with OK and
    // Cancel.
    if (id <= 2) continue;
    // clicked is used because it does not fire on setChecked; with toggled, Refresh would feed its
    // own changes back into the logic.
    connect(button, &QAbstractButton::clicked, this, [this, id] {
      // Qt has already flipped the button by now, but Refresh overwrites that with the logic's
      // state, which may also change other buttons.
      m_logic.OnClicked(id);
      Refresh();
    });
  }
  layout->addWidget(OkCancel(this), 3, 0, 1, 2);
  Refresh();
}

// Sets every option button from the logic, since one click can affect the state of several.
void CLoadOptionsWindow::Refresh() {
  for (auto* button : findChildren<QAbstractButton*>()) {
    const int id = button->objectName().toInt();
    if (id <= 2) continue;
    button->setChecked(m_logic.Checked(id));
    button->setEnabled(m_logic.Enabled(id));
  }
}

bool RunLoadOptionsDialog(QWidget* parent, CFileLoadOptionsDlg& logic) {
  CLoadOptionsWindow window(parent, logic);
  // Clicks have reached the logic by this point even if the user cancels, so on false the caller
  // must not use its flags.
  if (window.exec() != QDialog::Accepted) return false;
  // The directory is not passed on while it is typed, so it has to be handed over before OnOk.
  logic.SetDirectoryText(window.findChild<QLineEdit*>(platform::qt::ControlName(kOptDirectory))
                             ->text()
                             .toLocal8Bit()
                             .toStdString());
  logic.OnOk();
  return true;
}

// The caller owns the dialog, which in turn owns its widgets. The edit is found again by its id,
// so that id must stay in step with RunSaveFileSetDialog.
std::unique_ptr<QDialog> MakeSaveFileSetDialog(QWidget* parent) {
  auto dialog = std::make_unique<QDialog>(parent);
  dialog->setWindowTitle(QObject::tr("Save File Set"));
  platform::qt::ApplyDialogLook(dialog.get());
  platform::qt::InstallHelpKey(dialog.get(), platform::kDialogHelpBase + kSaveFileSetResource);
  auto* edit = WithId(new QLineEdit, kSaveFileSetEdit);
  edit->setMinimumWidth(220);
  auto* label = new QLabel(QObject::tr("Save File Set As:"));
  label->setBuddy(edit);
  auto* layout = new QVBoxLayout(dialog.get());
  layout->addWidget(label);
  layout->addWidget(edit);
  layout->addWidget(OkCancel(dialog.get()));
  return dialog;
}

// An empty result can also mean OK with an empty field. The name is returned as Latin-1, the
// encoding the data file window uses to display set names.
std::string RunSaveFileSetDialog(QWidget* parent) {
  const std::unique_ptr<QDialog> dialog = MakeSaveFileSetDialog(parent);
  if (dialog->exec() != QDialog::Accepted) return {};
  return dialog->findChild<QLineEdit*>(platform::qt::ControlName(kSaveFileSetEdit))
      ->text()
      .toLatin1()
      .toStdString();
}

void RunDetailsDialog(QWidget* parent, const std::string& hostPath, const std::string& dosPath) {
  MakeDetailsDialog(parent, hostPath, dosPath)->exec();
}

std::unique_ptr<QDialog> MakeDetailsDialog(QWidget* parent, const std::string& hostPath,
                                           const std::string& dosPath) {
  // A simulator data file counts as one file, as a scenery file does.
  const std::optional<DetailsReport> data = simdata::CountDataDetails(hostPath);
  const DetailsTexts texts = FormatDetails(data ? *data : CountDetails(hostPath, dosPath));
  auto owner = std::make_unique<QDialog>(parent);
  QDialog& dialog = *owner;
  dialog.setWindowTitle(QObject::tr("Details"));
  platform::qt::ApplyDialogLook(&dialog);
  platform::qt::InstallHelpKey(&dialog, platform::kDialogHelpBase + kDetailsResource);
  auto* grid = new QGridLayout(&dialog);
  auto text = [](const std::string& bytes) {
    return new QLabel(QString::fromLatin1(bytes.c_str()));
  };
  auto right = [&](const std::string& bytes) {
    QLabel* label = text(bytes);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(70);
    return label;
  };
  grid->addWidget(new QLabel(QObject::tr("From:")), 0, 0);
  grid->addWidget(text(texts.fromLat), 0, 1);
  grid->addWidget(text(texts.fromLon), 0, 2);
  grid->addWidget(new QLabel(QObject::tr("To:")), 1, 0);
  grid->addWidget(text(texts.toLat), 1, 1);
  grid->addWidget(text(texts.toLon), 1, 2);
  grid->addWidget(new QLabel(QObject::tr("Count")), 2, 1, Qt::AlignRight);
  grid->addWidget(new QLabel(QObject::tr("Memory")), 2, 2, Qt::AlignRight);
  int row = 3;
  for (const DetailsRow& line : texts.rows) {
    grid->addWidget(text(line.label), row, 0);
    grid->addWidget(right(line.count), row, 1);
    grid->addWidget(line.label == "Scenery" ? text(line.memory) : right(line.memory), row, 2);
    ++row;
  }
  auto* close = WithId(new QPushButton(QObject::tr("OK")), 1);
  close->setDefault(true);
  QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
  grid->addWidget(close, row, 0, 1, 3, Qt::AlignHCenter);
  return owner;
}

}  // namespace scenery::ui
