#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QLocalServer;

// One program per user and profile: a second start hands its files to the running one
// through a local socket in the user's runtime folder, and ends.
namespace app {

// The socket of the program that uses this profile: $XDG_RUNTIME_DIR/pelmar-<hash of the
// profile's absolute path>. A profile of its own (--settings, as the tests use) therefore
// means a program of its own. Empty without XDG_RUNTIME_DIR: there is no private place for
// the socket then, and every start runs on its own.
QString InstanceSocketPath(const QString& profilePath);

// The message of a hand-over: absolute paths, one a line, UTF-8, closed by an empty line.
QByteArray EncodeHandOver(const QStringList& absolutePaths);
// The paths once the closing empty line has arrived (`complete`); none before.
QStringList DecodeHandOver(const QByteArray& message, bool& complete);

// Sends the files (made absolute against the current folder) to the program listening on
// socketPath and waits for its answer. False when none listens or it does not answer: the
// caller then runs as the program itself.
bool HandOverFiles(const QString& socketPath, const QStringList& files);

// The running program's side. Files that arrive are passed to onFiles.
class CInstanceServer : public QObject {
 public:
  explicit CInstanceServer(QObject* parent = nullptr);
  // Listens on socketPath, replacing a socket left by a program that is gone. False when
  // another program took it first (it then runs side by side) or the folder refuses.
  bool Listen(const QString& socketPath);

  std::function<void(const QStringList&)> onFiles;

 private:
  void Accept();
  QLocalServer* m_server;
};

}  // namespace app
