// pelmar: the desktop program. Options: --settings FILE (another profile); any other
// arguments are map (.map) or flight-plan files opened after start-up.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "app/app_logic.h"
#include "app/pelmar_app.h"

static int Usage() {
  std::fprintf(stderr, "usage: pelmar [--settings FILE] [FILE.map | FILE.fp]...\n");
  return 2;
}

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Pelmar"));
  std::string profilePath;
  std::vector<std::string> files;
  const QStringList arguments = QApplication::arguments();
  for (int i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == QLatin1String("--settings")) {
      if (i + 1 >= arguments.size()) return Usage();
      profilePath = arguments[++i].toStdString();
    } else if (arguments[i].startsWith(QLatin1String("--"))) {
      // An option we do not know is a mistake, not a file to open.
      return Usage();
    } else {
      files.push_back(arguments[i].toStdString());
    }
  }
  if (profilePath.empty()) profilePath = prefs::DefaultProfilePath();

  app::CPelmarApp pelmar(profilePath);
  if (!pelmar.InitInstance()) return 1;
  for (const std::string& file : files) {
    if (app::IsMapPath(file)) {
      pelmar.OpenMapFile(file);
    } else {
      pelmar.ConfirmRouteAndOpen(file);
    }
  }
  const int code = QApplication::exec();
  pelmar.ExitInstance();
  return code;
}
