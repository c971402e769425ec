/*
 * Runs the two map transfers from the user's side: importing a packed or text map into a .map
 * file, and exporting a map as text. Both get their paths from AskFile, which hands the request to
 * an installed chooser or else shows a Qt dialog, and an empty path stands for "cancelled". The
 * conversion itself is left to ImportMap and to the CExportMapDlg logic object; the code here adds
 * the wait cursor and shows the message of a failed result. The export window holds only a
 * reference to its logic object, which must outlive it.
 */
#include "basemap/ui/map_transfer_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "basemap/map_import.h"
#include "basemap/ui/export_map_window.h"
#include "platform/help.h"
#include "platform/qt/dialog_look.h"

namespace basemap::ui {
namespace {

using platform::qt::WithId;

constexpr std::uint32_t kExportMapCommand = 32794;

// The object is built on first use, and SetFileChooser and AskFile share it through the returned
// reference. It starts empty, which selects the Qt dialog.
FileChooser& Chooser() {
  static FileChooser chooser;
  return chooser;
}

// "Packed Files (*.pam)|*.pam|Text Files (*.txt)|*.txt||" as Qt's ";;"-separated filters.
QStringList QtFilters(const std::string& filter) {
  // Skipping empty parts drops the closing "||", so names and patterns alternate: "Map Data Files
  // (*.map)|*.map||" gives two parts and one filter.
  const QStringList parts =
      QString::fromStdString(filter).split(QLatin1Char('|'), Qt::SkipEmptyParts);
  QStringList filters;
  // The i + 1 test leaves out a last name that has no pattern after it.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString& name = parts[i];
    // Qt separates the patterns of one filter with spaces, so "*.a;*.b" becomes "*.a *.b".
    const QString pattern = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
    // Qt reads the patterns from the parentheses, so they are appended unless the name already
    // shows them.
    filters << (name.contains(pattern) ? name
                                       : name + QStringLiteral(" (") + pattern + QLatin1Char(')'));
  }
  return filters;
}

std::string AskFile(QWidget* parent, const FileRequest& request) {
  if (Chooser()) return Chooser()(parent, request);
  QFileDialog dialog(parent);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  platform::qt::ApplyDialogLook(&dialog);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // ExistingFile refuses a name that is not there, while AnyFile lets a save name a new file.
  dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilters(QtFilters(request.filter));
  dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
  // A pattern such as "*.pam" is no file name and is not preselected; a proposed path is.
  if (!request.initialName.empty() && request.initialName.find('*') == std::string::npos)
    dialog.selectFile(QString::fromStdString(request.initialName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front().toStdString();
}

void Tell(QWidget* parent, const std::string& message) {
  QMessageBox::warning(parent, QStringLiteral("Pelmar"), QString::fromStdString(message));
}

}  // namespace

void SetFileChooser(FileChooser chooser) { Chooser() = std::move(chooser); }

std::string RunImportMap(QWidget* parent) {
  const std::string input = AskFile(
      parent, {false, "Packed Files (*.pam)|*.pam|Text Files (*.txt)|*.txt||", "pam", "*.pam"});
  if (input.empty()) return {};
  const QFileInfo info(QString::fromStdString(input));
  // completeBaseName drops only the last suffix, so /maps/east.v2.pam proposes /maps/east.v2.map
  // in the same folder.
  const std::string proposed =
      (info.dir().filePath(info.completeBaseName() + QStringLiteral(".map"))).toStdString();
  const std::string output =
      AskFile(parent, {true, "Map Data Files (*.map)|*.map||", "map", proposed});
  if (output.empty()) return {};
  // Qt stacks override cursors, so each set needs its own restore. The restore comes before Tell
  // so that the message box does not show under a wait cursor.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const MapResult result = ImportMap(input, output);
  QApplication::restoreOverrideCursor();
  if (!result) {
    Tell(parent, result.message);
    return {};
  }
  return output;
}

CExportMapWindow::CExportMapWindow(QWidget* parent, CExportMapDlg& logic)
    : QDialog(parent), m_logic(logic) {
  setWindowTitle(tr("Export Map To Text File"));
  platform::qt::ApplyDialogLook(this);
  platform::qt::InstallHelpKey(this, platform::kDialogHelpBase + kExportMapResource);
  // Has to run before the widgets are filled: the check box, the region list and its enabled state
  // are all read from the logic below.
  m_logic.OnInitDialog();

  m_entire = WithId(new QCheckBox(tr("Export Entire Map")), kExportEntireMap);
  m_entire->setChecked(m_logic.EntireMap());
  m_regions = WithId(new QListWidget, kExportRegions);
  m_regions->setSelectionMode(QAbstractItemView::MultiSelection);
  m_regions->setMinimumSize(260, 200);
  for (const RegionEntry& region : m_logic.Regions())
    m_regions->addItem(QString::fromLatin1(region.name.c_str()));
  m_regions->setEnabled(m_logic.RegionsEnabled());

  auto* exportButton = WithId(new QPushButton(tr("Export")), 1);
  exportButton->setDefault(true);
  auto* cancel = WithId(new QPushButton(tr("Cancel")), 2);
  auto* help = WithId(new QPushButton(tr("Help")), kExportHelp);
  // The logic takes the click first; the list's enabled state is then read back from it rather
  // than worked out here.
  connect(m_entire, &QCheckBox::clicked, this, [this](bool checked) {
    m_logic.OnEntireMapClicked(checked);
    m_regions->setEnabled(m_logic.RegionsEnabled());
  });
  // Hands over the whole selection each time, in ascending order. Rows follow the order of
  // Regions(), so selecting the first and third region sends {0, 2}, and clearing the selection
  // sends an empty vector.
  connect(m_regions, &QListWidget::itemSelectionChanged, this, [this] {
    std::vector<int> rows;
    for (int row = 0; row < m_regions->count(); ++row)
      if (m_regions->item(row)->isSelected()) rows.push_back(row);
    m_logic.OnRegionSelChange(rows);
  });
  connect(exportButton, &QPushButton::clicked, this, &CExportMapWindow::OnExport);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this,
          [] { platform::Help().ShowContext(platform::kCommandHelpBase + kExportMapCommand); });

  auto* left = new QVBoxLayout;
  left->addWidget(m_entire);
  left->addWidget(new QLabel(tr("Regions:")));
  left->addWidget(m_regions, 1);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {exportButton, cancel, help}) buttons->addWidget(b);
  buttons->addStretch(1);
  auto* top = new QHBoxLayout(this);
  top->addLayout(left, 1);
  top->addLayout(buttons);
}

void CExportMapWindow::OnExport() {
  const std::string path =
      AskFile(this, {true, "Map Text Files (*.txt)|*.txt||", "txt", m_logic.DefaultTextName()});
  if (!path.empty()) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const MapResult result = m_logic.Export(path);
    QApplication::restoreOverrideCursor();
    if (!result) Tell(this, result.message);
  }
  // Reached on each path, a cancelled prompt and a failed export included, so the dialog closes
  // after one attempt.
  accept();
}

void RunExportMap(QWidget* parent, const std::string& mapPath) {
  // Declared before the window so that it is destroyed after it; exec() then keeps both alive
  // until the dialog closes.
  CExportMapDlg logic(mapPath);
  CExportMapWindow window(parent, logic);
  window.exec();
}

}  // namespace basemap::ui
