// pelmar: the desktop program. See --help; any arguments after the options are map (.map) or
// flight-plan files opened after start-up.
#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "app/app_logic.h"
#include "app/command_line.h"
#include "app/interface_font.h"
#include "app/main_frame.h"
#include "app/pelmar_app.h"
#include "app/single_instance.h"
#include "platform/qt/c_numbers.h"
#include "version/version.h"

namespace {

void OpenFiles(app::CPelmarApp& pelmar, const QStringList& files) {
  for (const QString& file : files) {
    const std::string path = file.toLocal8Bit().toStdString();
    if (app::IsMapPath(path)) {
      pelmar.OpenMapFile(path);
    } else {
      pelmar.ConfirmRouteAndOpen(path);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  app::CommandLine line;
  QString socketPath;
  {
    // The options, and a hand-over to a running program, need no display.
    QCoreApplication core(argc, argv);
    line = app::ParseCommandLine(QCoreApplication::arguments());
    switch (line.action) {
      case app::CommandLine::Action::Help:
      case app::CommandLine::Action::Version:
        std::fputs(line.text.toLocal8Bit().constData(), stdout);
        return 0;
      case app::CommandLine::Action::Error:
        std::fputs(line.text.toLocal8Bit().constData(), stderr);
        return 2;
      case app::CommandLine::Action::Run:
        break;
    }
    if (line.profilePath.isEmpty())
      line.profilePath = QString::fromLocal8Bit(prefs::DefaultProfilePath().c_str());
    if (!line.newInstance) {
      socketPath = app::InstanceSocketPath(line.profilePath);
      if (app::HandOverFiles(socketPath, line.files)) return 0;
    }
  }

  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Pelmar"));
  QApplication::setApplicationVersion(QStringLiteral(PELMAR_VERSION));
  QApplication::setDesktopFileName(QStringLiteral("pelmar"));
  platform::qt::UseCNumbers();
  app::UseSansInterfaceFont();

  app::CPelmarApp pelmar(line.profilePath.toLocal8Bit().toStdString());
  // Listening before the data-file dialog: a start during it still hands over, and its files
  // wait until the main window is up.
  bool ready = false;
  QStringList waiting;
  app::CInstanceServer server;
  server.onFiles = [&](const QStringList& files) {
    if (!ready) {
      waiting += files;
      return;
    }
    if (QWidget* frame = pelmar.MainFrame()) {
      frame->raise();
      frame->activateWindow();
    }
    OpenFiles(pelmar, files);
  };
  if (!line.newInstance) server.Listen(socketPath);

  if (!pelmar.InitInstance()) return 1;
  ready = true;
  OpenFiles(pelmar, line.files + waiting);
  const int code = QApplication::exec();
  pelmar.ExitInstance();
  return code;
}
