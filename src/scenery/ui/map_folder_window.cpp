#include "scenery/ui/map_folder_window.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/help.h"
#include "platform/qt/dialog_look.h"

namespace scenery::ui {
namespace {

using platform::qt::WithId;

// Host folders are file names: the local 8-bit encoding both ways.
QString HostText(const std::string& bytes) { return QString::fromLocal8Bit(bytes.c_str()); }
std::string HostBytes(const QString& text) { return text.toLocal8Bit().toStdString(); }

}  // namespace

CMapFolderWindow::CMapFolderWindow(QWidget* parent, CDataFilesDlg& logic)
    : QDialog(parent), m_logic(logic) {
  setWindowTitle(tr("Map a Folder"));
  platform::qt::ApplyDialogLook(this);
  platform::qt::InstallHelpKey(this, platform::kDialogHelpBase + kDataFilesResource);

  m_drive = WithId(new QComboBox, kMfDrive);
  for (int drive = 1; drive <= 26; ++drive)
    m_drive->addItem(QStringLiteral("%1:").arg(QChar(u'a' + drive - 1)), drive);
  m_drive->setCurrentIndex(m_logic.SuggestedMapDrive() - 1);
  m_now = new QLabel;
  m_now->setObjectName(QStringLiteral("mapping"));
  m_now->setMinimumWidth(320);
  m_folder = WithId(new QLineEdit, kMfFolder);
  auto* browse = WithId(new QPushButton(tr("&Browse...")), kMfBrowse);
  auto* driveLabel = new QLabel(tr("&Drive:"));
  driveLabel->setBuddy(m_drive);
  auto* folderLabel = new QLabel(tr("&Folder:"));
  folderLabel->setBuddy(m_folder);

  auto* grid = new QGridLayout;
  grid->addWidget(driveLabel, 0, 0);
  auto* driveRow = new QHBoxLayout;
  driveRow->addWidget(m_drive);
  driveRow->addWidget(m_now, 1);
  grid->addLayout(driveRow, 0, 1);
  grid->addWidget(folderLabel, 1, 0);
  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(m_folder, 1);
  folderRow->addWidget(browse);
  grid->addLayout(folderRow, 1, 1);

  const platform::qt::OkCancelButtons buttons = platform::qt::MakeOkCancel(this);
  m_ok = buttons.ok;
  // OK maps first and closes only when that worked.
  disconnect(m_ok, nullptr, this, nullptr);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch(1);
  buttonRow->addWidget(m_ok);
  buttonRow->addWidget(buttons.cancel);
  auto* top = new QVBoxLayout(this);
  top->addLayout(grid);
  top->addLayout(buttonRow);

  connect(m_drive, &QComboBox::currentIndexChanged, this, &CMapFolderWindow::ShowMapping);
  connect(m_folder, &QLineEdit::textChanged, this,
          [this](const QString& text) { m_ok->setEnabled(!text.trimmed().isEmpty()); });
  connect(browse, &QPushButton::clicked, this, &CMapFolderWindow::OnBrowse);
  connect(m_ok, &QPushButton::clicked, this, &CMapFolderWindow::OnOk);
  ShowMapping();
}

void CMapFolderWindow::ShowMapping() {
  const int drive = m_drive->currentData().toInt();
  QString text = tr("not mapped");
  QString folder;
  for (const MappedDrive& entry : m_logic.Folder().MappedDrives()) {
    if (entry.drive != drive) continue;
    // Re-mapping starts from the folder it had.
    folder = HostText(entry.hostFolder);
    text = entry.missing ? tr("now %1 (missing)").arg(folder) : tr("now %1").arg(folder);
  }
  m_folder->setText(folder);
  m_now->setText(text);
  m_ok->setEnabled(!m_folder->text().trimmed().isEmpty());
}

void CMapFolderWindow::OnBrowse() {
  const QString chosen = QFileDialog::getExistingDirectory(this, tr("Map a Folder"), m_folder->text());
  if (!chosen.isEmpty()) m_folder->setText(chosen);
}

void CMapFolderWindow::OnOk() {
  const QString folder = m_folder->text().trimmed();
  switch (m_logic.OnMapFolder(m_drive->currentData().toInt(), HostBytes(folder))) {
    case MapFolderResult::kMapped:
      accept();
      return;
    case MapFolderResult::kNoSuchFolder:
      QMessageBox::warning(this, windowTitle(), tr("There is no folder \"%1\".").arg(folder));
      return;
    case MapFolderResult::kRefused:
      QMessageBox::warning(this, windowTitle(),
                           tr("The profile cannot keep drive %1 mapped to \"%2\".")
                               .arg(m_drive->currentText(), folder));
      return;
  }
}

bool RunMapFolderDialog(QWidget* parent, CDataFilesDlg& logic) {
  CMapFolderWindow window(parent, logic);
  return window.exec() == QDialog::Accepted;
}

}  // namespace scenery::ui
