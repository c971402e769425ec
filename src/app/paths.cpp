/*
 * Locates the bundled data relative to the executable, not the working directory.
 */
#include "app/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace app {

std::string BundledDataDir() {
  const QDir exeDir(QCoreApplication::applicationDirPath());
  const QString installed = exeDir.absoluteFilePath(QStringLiteral("../share/pelmar"));
  const QString built = exeDir.absoluteFilePath(QStringLiteral("../data"));
  // The build-tree path wins when both directories exist and is the fallback when neither does.
  const QString chosen =
      QFileInfo(built).isDir() || !QFileInfo(installed).isDir() ? built : installed;
  return QDir::cleanPath(chosen).toStdString();
}

std::string HelpDir() { return BundledDataDir() + "/help"; }

}  // namespace app
