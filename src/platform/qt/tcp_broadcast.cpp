/*
 * Accepts TCP clients up to a limit and writes each broadcast text to those connected. Accept adds
 * sockets to m_clients and their disconnected handler removes them, so loops that may abort a
 * client walk a copy of the list.
 */
#include "platform/qt/tcp_broadcast.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>

namespace platform::qt {

TcpBroadcaster::TcpBroadcaster() : m_server(std::make_unique<QTcpServer>()) {
  QObject::connect(m_server.get(), &QTcpServer::newConnection, this, [this] { Accept(); });
}

TcpBroadcaster::~TcpBroadcaster() {
  for (QTcpSocket* client : std::vector<QTcpSocket*>(m_clients)) client->abort();
  m_clients.clear();
}

bool TcpBroadcaster::Listen(const std::string& host, std::uint16_t port) {
  const QHostAddress address = host == "localhost" ? QHostAddress(QHostAddress::LocalHost)
                                                   : QHostAddress(QString::fromStdString(host));
  if (address.isNull()) return false;
  return m_server->listen(address, port);
}

std::uint16_t TcpBroadcaster::Port() const { return m_server->serverPort(); }

void TcpBroadcaster::Accept() {
  // One signal may stand for several waiting connections, so the queue is drained; with 16 clients
  // held, the next is taken out only to be aborted.
  while (QTcpSocket* client = m_server->nextPendingConnection()) {
    if (static_cast<int>(m_clients.size()) >= kMaxClients) {
      client->abort();
      client->deleteLater();
      continue;
    }
    // The server owns a pending socket at first; the new parent keeps it from being deleted along
    // with the server.
    client->setParent(this);
    // What a client sends is not read; keep it from piling up.
    QObject::connect(client, &QTcpSocket::readyRead, client, [client] { client->readAll(); });
    QObject::connect(client, &QTcpSocket::disconnected, this, [this, client] {
      m_clients.erase(std::remove(m_clients.begin(), m_clients.end(), client), m_clients.end());
      // The socket is still emitting its own signal here, so its deletion waits for the event
      // loop.
      client->deleteLater();
    });
    m_clients.push_back(client);
  }
}

void TcpBroadcaster::Broadcast(const std::string& text) {
  const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
  for (QTcpSocket* client : std::vector<QTcpSocket*>(m_clients)) {
    // The backlog is checked before the write: at exactly 65536 waiting bytes a client still gets
    // this text, and one byte more drops it.
    if (client->bytesToWrite() > kMaxBacklogBytes) {
      client->abort();  // its disconnected handler takes it out of the list
      continue;
    }
    client->write(bytes);
  }
}

}  // namespace platform::qt
