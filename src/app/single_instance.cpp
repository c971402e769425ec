#include "app/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <functional>

namespace app {
namespace {

constexpr int kAnswerWaitMs = 5000;
// A hand-over is a few paths; a peer that sends more is not ours.
constexpr qint64 kMaxMessageBytes = 1 << 20;
const QByteArray kAnswer = QByteArrayLiteral("ok\n");

}  // namespace

QString InstanceSocketPath(const QString& profilePath) {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (runtime.isEmpty() || !QFileInfo(QString::fromLocal8Bit(runtime)).isDir()) return {};
  const QString profile = QFileInfo(profilePath).absoluteFilePath();
  const QByteArray hash =
      QCryptographicHash::hash(profile.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
  return QDir(QString::fromLocal8Bit(runtime)).filePath(QStringLiteral("pelmar-") +
                                                          QString::fromLatin1(hash));
}

QByteArray EncodeHandOver(const QStringList& absolutePaths) {
  QByteArray message;
  for (const QString& path : absolutePaths) {
    // A newline cannot be carried; such a name is left out rather than split in two.
    if (path.isEmpty() || path.contains(QLatin1Char('\n'))) continue;
    message += path.toUtf8() + '\n';
  }
  return message + '\n';
}

QStringList DecodeHandOver(const QByteArray& message, bool& complete) {
  QStringList paths;
  complete = false;
  qsizetype start = 0;
  while (start < message.size()) {
    const qsizetype end = message.indexOf('\n', start);
    if (end < 0) break;
    if (end == start) {
      complete = true;
      break;
    }
    paths.append(QString::fromUtf8(message.mid(start, end - start)));
    start = end + 1;
  }
  if (!complete) paths.clear();
  return paths;
}

bool HandOverFiles(const QString& socketPath, const QStringList& files) {
  if (socketPath.isEmpty()) return false;
  QLocalSocket socket;
  socket.connectToServer(socketPath);
  if (!socket.waitForConnected(kAnswerWaitMs)) return false;
  QStringList absolute;
  for (const QString& file : files) absolute.append(QFileInfo(file).absoluteFilePath());
  socket.write(EncodeHandOver(absolute));
  if (!socket.waitForBytesWritten(kAnswerWaitMs)) return false;
  QByteArray answer;
  while (answer.size() < kAnswer.size() && socket.waitForReadyRead(kAnswerWaitMs))
    answer += socket.readAll();
  return answer.startsWith(kAnswer);
}

CInstanceServer::CInstanceServer(QObject* parent) : QObject(parent), m_server(new QLocalServer(this)) {
  // No access options: the runtime folder is the user's own (0700), and Qt's listen with
  // options renames its socket over one a live program holds.
  connect(m_server, &QLocalServer::newConnection, this, &CInstanceServer::Accept);
}

bool CInstanceServer::Listen(const QString& socketPath) {
  if (socketPath.isEmpty()) return false;
  if (m_server->listen(socketPath)) return true;
  if (m_server->serverError() != QAbstractSocket::AddressInUseError) return false;
  // A socket file nobody answers on is left over from a program that ended abruptly.
  QLocalSocket probe;
  probe.connectToServer(socketPath);
  if (probe.waitForConnected(1000)) return false;
  QLocalServer::removeServer(socketPath);
  return m_server->listen(socketPath);
}

void CInstanceServer::Accept() {
  while (QLocalSocket* socket = m_server->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
      *buffer += socket->readAll();
      if (buffer->size() > kMaxMessageBytes) {
        socket->abort();
        return;
      }
      bool complete = false;
      const QStringList paths = DecodeHandOver(*buffer, complete);
      if (!complete) return;
      socket->write(kAnswer);
      socket->flush();
      socket->disconnectFromServer();
      if (onFiles) onFiles(paths);
    });
  }
}

}  // namespace app
