// pelmar-legend OUTFOLDER: draws every symbol of the help's legend page into OUTFOLDER as
// name.png and name@2x.png, through the same painters the charts use.
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <iostream>
#include <string>

#include "legend.h"
#include "platform/qt/page_output.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: pelmar-legend OUTFOLDER\n";
    return 2;
  }
  // Qt wants a private runtime folder; a build step often runs without one.
  std::string runtime;
  if (std::getenv("XDG_RUNTIME_DIR") == nullptr) {
    char pattern[] = "/tmp/pelmar-legend-XXXXXX";
    if (const char* made = mkdtemp(pattern)) {
      runtime = made;
      setenv("XDG_RUNTIME_DIR", made, 1);
    }
  }
  platform::qt::EnsureGuiApplication();
  const QString out = QString::fromLocal8Bit(argv[1]);
  QTemporaryDir work;
  if (!QDir().mkpath(out) || !work.isValid()) {
    std::cerr << "pelmar-legend: cannot create " << argv[1] << "\n";
    return 1;
  }
  const legend::Options options{out.toStdString(), work.path().toStdString()};
  const bool map = legend::RenderMapSymbols(options);
  const bool diagram = legend::RenderDiagramSymbols(options);
  const bool plate = legend::RenderPlateSymbols(options);
  if (!runtime.empty()) QDir(QString::fromStdString(runtime)).removeRecursively();
  return map && diagram && plate ? 0 : 1;
}
