#include "app/command_line.h"

#include <QCommandLineParser>

#include "version/version.h"

namespace app {

CommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Charts and flight planning from flight simulator scenery."));
  const QCommandLineOption settings(QStringLiteral("settings"),
                                    QStringLiteral("Use <file> as the profile."),
                                    QStringLiteral("file"));
  const QCommandLineOption newInstance(
      QStringLiteral("new-instance"),
      QStringLiteral("Start a program of its own instead of handing the files to a running one."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Show this help and exit."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Show the version and exit."));
  parser.addOption(settings);
  parser.addOption(newInstance);
  parser.addOption(help);
  parser.addOption(version);
  parser.addPositionalArgument(QStringLiteral("files"),
                               QStringLiteral("Maps (.map) and flight plans to open."),
                               QStringLiteral("[FILE.map | FILE.fp...]"));

  CommandLine line;
  // helpText() names the program from the application object, which may not exist yet.
  const QString usage = parser.helpText().section(QLatin1Char('\n'), 1).prepend(
      QStringLiteral("usage: pelmar [options] [FILE.map | FILE.fp]...\n"));
  if (!parser.parse(arguments)) {
    line.action = CommandLine::Action::Error;
    line.text = QStringLiteral("pelmar: %1\n%2").arg(parser.errorText(), usage);
    return line;
  }
  if (parser.isSet(help)) {
    line.action = CommandLine::Action::Help;
    line.text = usage;
    return line;
  }
  if (parser.isSet(version)) {
    line.action = CommandLine::Action::Version;
    line.text = QStringLiteral("pelmar " PELMAR_VERSION "\n");
    return line;
  }
  line.profilePath = parser.value(settings);
  line.newInstance = parser.isSet(newInstance);
  line.files = parser.positionalArguments();
  return line;
}

}  // namespace app
