#pragma once

#include <QString>
#include <QStringList>

// The desktop program's options, read before any window exists so that --help and --version
// answer without a display.
namespace app {

struct CommandLine {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  QString profilePath;   // --settings FILE; empty for the usual profile
  bool newInstance = false;
  QStringList files;     // maps and flight plans to open, as given
  QString text;          // the help, version or error text to print
};

// arguments[0] is the program. An argument that starts with "-" and is no option is an
// error, never a file to open; "--" ends the options.
CommandLine ParseCommandLine(const QStringList& arguments);

}  // namespace app
