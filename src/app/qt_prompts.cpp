#include "app/qt_prompts.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStringList>

#include "app/paths.h"
#include "platform/qt/qt_surface.h"

namespace app {

QString QtFilter(const std::string& filter) {
  // Skipping empty parts removes the closing "||", leaving description and pattern in turn.
  const QStringList parts =
      QString::fromStdString(filter).split(QLatin1Char('|'), Qt::SkipEmptyParts);
  QStringList names;
  // Steps over the patterns, so "A (*.a)|*.a|B (*.b)|*.b||" gives "A (*.a);;B (*.b)". Qt reads the
  // pattern from the parentheses, so each description must contain its own.
  for (int i = 0; i < parts.size(); i += 2) names << parts[i];
  return names.join(QStringLiteral(";;"));
}

void QtPrompts::Message(const std::string& text) {
  QMessageBox::information(m_parent, QStringLiteral("Pelmar"), platform::qt::FromWindows1252(text));
}

platform::Answer QtPrompts::AskYesNoCancel(const std::string& text) {
  const auto answer = QMessageBox::question(
      m_parent, QStringLiteral("Pelmar"), platform::qt::FromWindows1252(text),
      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
  if (answer == QMessageBox::Yes) return platform::Answer::Yes;
  if (answer == QMessageBox::No) return platform::Answer::No;
  // Anything other than Yes or No, such as closing the box, counts as Cancel.
  return platform::Answer::Cancel;
}

QString QtPrompts::StartFolder(const std::string& defaultExtension) const {
  // A remembered folder wins even for map files. The extension below is compared exactly, without
  // a dot, and an empty result leaves the starting folder to Qt.
  if (!m_lastFolder.isEmpty()) return m_lastFolder;
  if (defaultExtension == "map") return QString::fromStdString(BundledDataDir() + "/maps");
  return QString();
}

void QtPrompts::Remember(const QString& chosen) {
  // A cancelled dialog yields an empty name, which must not erase the folder.
  if (!chosen.isEmpty()) m_lastFolder = QFileInfo(chosen).absolutePath();
}

std::string QtPrompts::OpenFileName(const std::string& filter, const std::string& defaultExtension) {
  const QString chosen = QFileDialog::getOpenFileName(m_parent, QStringLiteral("Open"),
                                                      StartFolder(defaultExtension), QtFilter(filter));
  Remember(chosen);
  return chosen.toStdString();
}

std::string QtPrompts::SaveFileName(const std::string& filter,
                                    const std::string& defaultExtension) {
  QFileDialog dialog(m_parent, QStringLiteral("Save As"), StartFolder(defaultExtension), QtFilter(filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QString::fromStdString(defaultExtension));
  // With several kinds to save, the name's suffix follows the kind chosen ("Name (*.fms)").
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& kind) {
    const qsizetype start = kind.indexOf(QStringLiteral("(*."));
    if (start < 0) return;
    const qsizetype end = kind.indexOf(QRegularExpression(QStringLiteral("[ ;)]")), start + 3);
    const QString suffix = kind.mid(start + 3, end < 0 ? -1 : end - start - 3);
    if (!suffix.isEmpty() && suffix != QStringLiteral("*")) dialog.setDefaultSuffix(suffix);
  });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  Remember(dialog.selectedFiles().front());
  return dialog.selectedFiles().front().toStdString();
}

}  // namespace app
