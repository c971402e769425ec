#include "app/paths.h"

#include <QCoreApplication>
#include <cstdlib>

#include "fileio/data_dir.h"

namespace app {

std::string BundledDataDir() {
  return fileio::DataDirFor(QCoreApplication::applicationDirPath().toStdString(),
                            std::getenv("PELMAR_DATA_DIR"));
}

std::string HelpDir() { return BundledDataDir() + "/help"; }

}  // namespace app
