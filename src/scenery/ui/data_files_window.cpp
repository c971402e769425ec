#include "scenery/ui/data_files_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

#include "platform/help.h"
#include "platform/qt/dialog_look.h"
#include "scenery/ui/load_options_window.h"
#include "scenery/ui/map_folder_window.h"

namespace scenery::ui {

namespace {

// Enter in the Directories list opens the folder there, as a double click does, and goes no
// further: passed on, it would also press OK and end the dialog with what was added so far.
class OpenFolderOnEnter final : public QObject {
 public:
  OpenFolderOnEnter(QListWidget* list, std::function<void(QListWidgetItem*)> open)
      : QObject(list), m_list(list), m_open(std::move(open)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == m_list && event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (QListWidgetItem* item = m_list->currentItem()) m_open(item);
        return true;
      }
    }
    return false;
  }

 private:
  QListWidget* m_list;
  std::function<void(QListWidgetItem*)> m_open;
};

}  // namespace
namespace {

using platform::qt::WithId;

// Text and Bytes have to use the same encoding, since names shown in a list are read back from its
// items and passed to the logic.
QString Text(const std::string& bytes) { return QString::fromLocal8Bit(bytes.c_str()); }
std::string Bytes(const QString& text) { return text.toLocal8Bit().toStdString(); }
// Set names are the profile's own text (Windows-1252, which Latin-1 covers for what is typed);
// paths are host file names.
QString SetName(const std::string& bytes) { return QString::fromLatin1(bytes.c_str()); }

// Clearing the list also drops its selection, so callers that care about the selection must avoid
// needless refills.
void Fill(QListWidget* list, const std::vector<std::string>& items) {
  list->clear();
  for (const std::string& item : items) list->addItem(Text(item));
}

// Walks the rows from the top, so the result is in ascending order however the user made the
// selection; it is empty when nothing is selected.
std::vector<int> SelectedRows(const QListWidget* list) {
  std::vector<int> rows;
  for (int row = 0; row < list->count(); ++row)
    if (list->item(row)->isSelected()) rows.push_back(row);
  return rows;
}

// The id given here becomes the name by which Refresh finds the button again, so it must match the
// id the logic uses.
QPushButton* Button(const char* text, int id) {
  return WithId(new QPushButton(QObject::tr(text)), id);
}

}  // namespace

CDataFilesWindow::CDataFilesWindow(QWidget* parent, CDataFilesDlg& logic)
    : QDialog(parent), m_logic(logic) {
  setWindowTitle(QStringLiteral("Open Flight Simulator Data Files"));
  platform::qt::ApplyDialogLook(this);
  platform::qt::InstallHelpKey(this, platform::kDialogHelpBase + kDataFilesResource);

  m_fileName = WithId(new QLineEdit, kDfFileName);
  m_fileName->setMaxLength(static_cast<int>(kMaxFileNameText));
  m_files = new QListWidget;
  m_files->setObjectName(QStringLiteral("files"));
  m_files->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_directory = new QLabel;
  m_directories = new QListWidget;
  m_directories->setObjectName(QStringLiteral("directories"));
  m_drives = new QComboBox;
  m_drives->setObjectName(QStringLiteral("drives"));
  auto* types = new QComboBox;
  types->setObjectName(QStringLiteral("types"));
  types->addItem(QStringLiteral("FS Data Files (*.bgl)"));
  types->addItem(QStringLiteral("Simulator Data (apt.dat, nav.dat, *.dat.gz)"));
  m_added = WithId(new QListWidget, kDfFilesAdded);
  m_added->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_sets = WithId(new QComboBox, kDfFileSets);
  m_sets->setMinimumContentsLength(16);
  m_reload = WithId(new QCheckBox(tr("&Reload All Files")), kDfReload);
  m_ok = Button("OK", kDfOk);
  m_ok->setDefault(true);
  QPushButton* cancel = Button("Cancel", kDfCancel);
  QPushButton* help = Button("&Help", kDfHelp);
  QPushButton* options = Button("&Options", kDfOptions);
  QPushButton* details = Button("&Details", kDfDetails);
  QPushButton* add = Button("&Add", kDfAdd);
  QPushButton* addAll = Button("Add All", kDfAddAll);
  QPushButton* remove = Button("De&lete", kDfDelete);
  QPushButton* save = Button("&Save", kDfSave);
  QPushButton* lastSet = Button("Las&t Set", kDfLastSet);
  QPushButton* mapFolder = Button("&Map a Folder...", kDfMapFolder);
  m_driveNote = new QLabel;
  m_driveNote->setObjectName(QStringLiteral("driveNote"));
  m_driveNote->setWordWrap(true);
  m_driveNote->setStyleSheet(QStringLiteral("color: #a00000"));

  auto* nameLabel = new QLabel(tr("File &Name:"));
  nameLabel->setBuddy(m_fileName);
  auto* dirLabel = new QLabel(tr("&Directories:"));
  dirLabel->setBuddy(m_directories);
  auto* typeLabel = new QLabel(tr("List Files of &Type:"));
  typeLabel->setBuddy(types);
  auto* driveLabel = new QLabel(tr("Dri&ves:"));
  driveLabel->setBuddy(m_drives);
  auto* addedLabel = new QLabel(tr("Files Added:"));
  auto* setsLabel = new QLabel(tr("&File Sets:"));
  setsLabel->setBuddy(m_sets);

  auto* grid = new QGridLayout;
  grid->addWidget(nameLabel, 0, 0);
  grid->addWidget(m_fileName, 1, 0);
  grid->addWidget(m_files, 2, 0);
  grid->addWidget(dirLabel, 0, 1);
  grid->addWidget(m_directory, 1, 1);
  grid->addWidget(m_directories, 2, 1);
  grid->addWidget(typeLabel, 3, 0);
  grid->addWidget(types, 4, 0);
  grid->addWidget(driveLabel, 3, 1);
  auto* driveRow = new QHBoxLayout;
  driveRow->addWidget(m_drives, 1);
  driveRow->addWidget(mapFolder);
  grid->addLayout(driveRow, 4, 1);
  grid->addWidget(m_driveNote, 5, 1);
  grid->addWidget(addedLabel, 6, 0, 1, 2);
  grid->addWidget(m_added, 7, 0, 1, 2);
  auto* setRow = new QHBoxLayout;
  setRow->addWidget(setsLabel);
  setRow->addWidget(m_sets, 1);
  setRow->addWidget(save);
  grid->addLayout(setRow, 8, 0, 1, 2);
  grid->setColumnMinimumWidth(0, 190);
  grid->setColumnMinimumWidth(1, 190);

  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {m_ok, cancel, help, options, details}) buttons->addWidget(b);
  buttons->addSpacing(12);
  for (QPushButton* b : {add, addAll, remove}) buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(lastSet);
  buttons->addWidget(m_reload);

  auto* top = new QHBoxLayout(this);
  top->addLayout(grid, 1);
  top->addLayout(buttons);

  connect(m_files, &QListWidget::itemSelectionChanged, this, [this] {
    std::vector<std::string> names;
    for (int row : SelectedRows(m_files)) names.push_back(Bytes(m_files->item(row)->text()));
    if (names.empty()) return;
    m_logic.OnFileSelChange(names);
    Refresh();
  });
  connect(m_files, &QListWidget::itemDoubleClicked, this, [this] {
    m_logic.OnAdd();
    Refresh();
  });
  connect(m_fileName, &QLineEdit::textEdited, this,
          [this](const QString& text) { m_logic.SetFileNameText(Bytes(text)); });
  const auto openFolder = [this](QListWidgetItem* item) {
    m_logic.OnDirectoryOpen(Bytes(item->text()));
    RefreshFolder();
  };
  connect(m_directories, &QListWidget::itemActivated, this, openFolder);
  m_directories->installEventFilter(new OpenFolderOnEnter(m_directories, openFolder));
  connect(m_drives, &QComboBox::activated, this, [this](int index) {
    m_logic.OnDriveChange(m_drives->itemData(index).toInt());
    RefreshFolder();
  });
  connect(types, &QComboBox::activated, this, [this](int index) {
    m_logic.OnFileTypeChange(index);
    RefreshFolder();
  });
  connect(m_added, &QListWidget::itemSelectionChanged, this, [this] {
    m_logic.OnFilesAddedSelChange(SelectedRows(m_added));
    Refresh();
  });
  connect(m_sets, &QComboBox::activated, this, &CDataFilesWindow::OnFileSets);
  connect(add, &QPushButton::clicked, this, [this] {
    m_logic.OnAdd();
    Refresh();
  });
  connect(addAll, &QPushButton::clicked, this, [this] {
    m_logic.OnAddAll();
    Refresh();
  });
  connect(remove, &QPushButton::clicked, this, [this] {
    m_logic.OnDelete(QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
    Refresh();
  });
  connect(m_reload, &QCheckBox::toggled, this, [this](bool on) { m_logic.SetReloadChecked(on); });
  connect(save, &QPushButton::clicked, this, &CDataFilesWindow::OnSave);
  connect(options, &QPushButton::clicked, this, &CDataFilesWindow::OnOptions);
  connect(details, &QPushButton::clicked, this, &CDataFilesWindow::OnDetails);
  connect(lastSet, &QPushButton::clicked, this, &CDataFilesWindow::OnLastSet);
  connect(mapFolder, &QPushButton::clicked, this, [this] {
    if (RunMapFolderDialog(this, m_logic)) RefreshFolder();
  });
  connect(help, &QPushButton::clicked, this,
          [] { platform::Help().ShowContext(platform::kDialogHelpBase + kLoadOptionsResource); });
  connect(m_ok, &QPushButton::clicked, this, &CDataFilesWindow::OnOk);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  m_logic.OnInitDialog();
  m_sets->clear();
  for (const std::string& name : m_logic.FileSets()) m_sets->addItem(SetName(name));
  m_sets->setCurrentIndex(-1);
  RefreshFolder();
}

void CDataFilesWindow::RefreshFolder() {
  const DosFolder& folder = m_logic.Folder();
  m_drives->clear();
  m_driveNote->clear();
  for (const MappedDrive& entry : folder.MappedDrives()) {
    const QString letter = QStringLiteral("%1:").arg(QChar(u'a' + entry.drive - 1));
    // A drive whose folder is gone stays listed so that it can be mapped again.
    m_drives->addItem(entry.missing ? tr("%1 (missing)").arg(letter) : letter, entry.drive);
    if (entry.drive != folder.Drive()) continue;
    m_drives->setCurrentIndex(m_drives->count() - 1);
    if (entry.missing)
      m_driveNote->setText(tr("%1 is mapped to %2, which is not there: Map a Folder... maps it again.")
                               .arg(letter.toUpper(), Text(entry.hostFolder)));
  }
  m_driveNote->setVisible(!m_driveNote->text().isEmpty());
  m_directory->setText(Text(folder.DosDirectory()));
  Fill(m_directories, folder.Directories());
  Fill(m_files, folder.Files());
  Refresh();
}

// Brings the added files, the file name text and the enabled states in line with the logic. It
// runs after nearly every action, so it writes to the list and the text field only where they
// differ.
void CDataFilesWindow::Refresh() {
  const std::vector<std::string>& added = m_logic.FilesAdded();
  // The row count is compared first, which keeps the index into the added files in range during
  // the row by row comparison.
  bool same = m_added->count() == static_cast<int>(added.size());
  for (int row = 0; same && row < m_added->count(); ++row)
    same = m_added->item(row)->text() == Text(added[static_cast<std::size_t>(row)]);
  if (!same) {
    // Without the blocker, clearing a list with selected rows would run the selection handler,
    // which would report an empty selection and call Refresh again in the middle of the refill.
    const QSignalBlocker block(m_added);
    Fill(m_added, added);
  }
  // Setting the text moves the cursor to the end, so an unchanged text is left alone.
  if (m_fileName->text() != Text(m_logic.FileNameText()))
    m_fileName->setText(Text(m_logic.FileNameText()));
  // Controls are looked up by the name made from their id. A control to be enabled or disabled by
  // the logic needs its id in this list as well as on the widget.
  for (int id : {kDfOk, kDfDetails, kDfAdd, kDfAddAll, kDfDelete, kDfSave, kDfReload, kDfLastSet}) {
    if (auto* w = findChild<QWidget*>(platform::qt::ControlName(id)))
      w->setEnabled(m_logic.Enabled(id));
  }
}

// Shows one message with each missing path on its own line, and nothing at all when there are
// none.
void CDataFilesWindow::TellMissing() {
  if (m_logic.MissingFiles().empty()) return;
  QString list;
  for (const std::string& path : m_logic.MissingFiles()) list += QStringLiteral("\n") + Text(path);
  QMessageBox::warning(this, windowTitle(),
                       tr("These files were not found and are not loaded:") + list);
}

// The widgets are refreshed first, so the new list is already visible behind the modal message.
void CDataFilesWindow::OnFileSets(int row) {
  m_logic.OnFileSetSelChange(row);
  Refresh();
  TellMissing();
}

void CDataFilesWindow::OnSave() {
  const std::string name = RunSaveFileSetDialog(this);
  // An empty name means either that the dialog was cancelled or that nothing was typed; both end
  // without a message.
  if (name.empty()) return;
  if (!m_logic.OnSave(name)) {
    QMessageBox::warning(this, windowTitle(),
                         tr("A file set cannot be named \"%1\".").arg(SetName(name)));
    return;
  }
  // The whole list is read again from the logic after the save, and the saved set is then selected
  // by its text.
  const QSignalBlocker block(m_sets);
  m_sets->clear();
  for (const std::string& set : m_logic.FileSets()) m_sets->addItem(SetName(set));
  m_sets->setCurrentText(SetName(name));
}

// Edits go to a separate logic object and are applied only after OK, so Cancel leaves the flags,
// drive and directory as they were. The folder is redrawn because its drive or directory may have
// changed.
void CDataFilesWindow::OnOptions() {
  prefs::AppSettings& settings = m_logic.Settings();
  CFileLoadOptionsDlg options(m_logic.Flags(), settings.drive, settings.directory);
  if (!RunLoadOptionsDialog(this, options)) return;
  m_logic.ApplyOptions(options.Flags(), options.Drive(), options.Directory());
  RefreshFolder();
}

void CDataFilesWindow::OnDetails() {
  RunDetailsDialog(this, m_logic.DetailsHostPath(), m_logic.DetailsDosPath());
}

// Closes the window without asking the logic whether it accepted; RunDataFilesDialog makes that
// check after exec returns. The missing files are reported before closing, while the window can
// still be the message's parent.
void CDataFilesWindow::OnLastSet() {
  m_logic.OnLastSet();
  Refresh();
  TellMissing();
  accept();
}

void CDataFilesWindow::OnOk() {
  m_logic.OnOk();
  // The window stays open when the logic does not accept.
  if (!m_logic.Accepted()) return;
  Refresh();
  accept();
}

}  // namespace scenery::ui
