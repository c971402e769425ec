#include "platform/qt/tcp_comm_port.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace platform::qt {

namespace {

// Receive queue limit, the size of the original driver's queue: a flooding peer loses bytes
// instead of growing memory, as an overrun serial line would.
constexpr std::size_t kReceiveQueueBytes = 4096;
constexpr std::size_t kSendQueueBytes = 4096;
constexpr int kConnectTimeoutMs = 3000;

}  // namespace

std::optional<TcpEndpoint> ParseTcpAddress(const std::string& hostPort) {
  std::string host;
  std::string portText;
  if (!hostPort.empty() && hostPort[0] == '[') {
    const std::size_t close = hostPort.find(']');
    if (close == std::string::npos || close + 1 >= hostPort.size() || hostPort[close + 1] != ':') return std::nullopt;
    host = hostPort.substr(1, close - 1);
    portText = hostPort.substr(close + 2);
  } else {
    const std::size_t colon = hostPort.rfind(':');
    if (colon == std::string::npos) return std::nullopt;
    host = hostPort.substr(0, colon);
    portText = hostPort.substr(colon + 1);
  }
  if (host.empty() || portText.empty() || portText.size() > 5) return std::nullopt;
  unsigned long port = 0;
  for (char c : portText) {
    if (c < '0' || c > '9') return std::nullopt;
    port = port * 10 + static_cast<unsigned long>(c - '0');
  }
  if (port > 65535) return std::nullopt;
  TcpEndpoint endpoint;
  endpoint.host = host;
  endpoint.port = static_cast<std::uint16_t>(port);
  return endpoint;
}

TcpCommPort::TcpCommPort(TcpEndpoint endpoint) : m_endpoint(std::move(endpoint)), m_codec(m_endpoint.escaped) {}

TcpCommPort::~TcpCommPort() { Close(); }

bool TcpCommPort::Open(const std::string&, const LineSettings&) {
  Close();
  m_failure.clear();
  m_codec = NullModemCodec(m_endpoint.escaped);
  const std::string where = m_endpoint.host + ":" + std::to_string(m_endpoint.port);
  QHostAddress address;
  if (m_endpoint.host == "localhost") {
    address = QHostAddress(QHostAddress::LocalHost);
  } else if (!address.setAddress(QString::fromStdString(m_endpoint.host))) {
    // Numeric addresses only: no name lookups on the user-interface thread.
    m_failure = where + ": not a numeric address";
    return false;
  }
  if (m_endpoint.listen) {
    auto server = std::make_unique<QTcpServer>();
    if (!server->listen(address, m_endpoint.port)) {
      m_failure = where + ": " + server->errorString().toStdString();
      return false;
    }
    QObject::connect(server.get(), &QTcpServer::newConnection, [this] {
      // The receiver may close the port from inside the notification of a new peer.
      while (QTcpSocket* socket = m_server ? m_server->nextPendingConnection() : nullptr) {
        // The emulator reconnects after a restart: the newest peer takes the line.
        if (m_socket) {
          m_socket->disconnect();
          m_socket->deleteLater();
        }
        Attach(socket);
      }
    });
    m_server = std::move(server);
    return true;
  }
  Connect();
  // A local refusal may come back before connectToHost returns: that is a failed open, unless
  // the port tries again.
  return IsOpen();
}

void TcpCommPort::Connect() {
  // The connection is made by the event loop: a peer that does not answer must not hold the
  // user-interface thread.
  QHostAddress address;
  if (m_endpoint.host == "localhost") {
    address = QHostAddress(QHostAddress::LocalHost);
  } else {
    address.setAddress(QString::fromStdString(m_endpoint.host));
  }
  m_retrying = false;
  m_clientSocket = std::make_unique<QTcpSocket>();
  if (!m_connectTimer) {
    // Kept for the port's life: a close may come from inside its time-out.
    m_connectTimer = std::make_unique<QTimer>();
    m_connectTimer->setSingleShot(true);
    QObject::connect(m_connectTimer.get(), &QTimer::timeout, [this] {
      if (!m_connecting) return;
      m_failure = m_endpoint.host + ":" + std::to_string(m_endpoint.port) + ": no answer";
      OnConnectFailed();
    });
  }
  m_connecting = true;
  QObject::connect(m_clientSocket.get(), &QTcpSocket::connected, [this] { OnConnected(); });
  QObject::connect(m_clientSocket.get(), &QTcpSocket::errorOccurred, [this] {
    if (!m_connecting) return;
    m_failure = m_endpoint.host + ":" + std::to_string(m_endpoint.port) + ": " +
                m_clientSocket->errorString().toStdString();
    OnConnectFailed();
  });
  m_connectTimer->start(kConnectTimeoutMs);
  m_clientSocket->connectToHost(address, m_endpoint.port);
}

void TcpCommPort::RetryLater() {
  m_retrying = true;
  if (!m_retryTimer) {
    m_retryTimer = std::make_unique<QTimer>();
    m_retryTimer->setSingleShot(true);
    QObject::connect(m_retryTimer.get(), &QTimer::timeout, [this] {
      if (m_retrying) Connect();
    });
  }
  m_retryTimer->start(kReconnectMs);
}

void TcpCommPort::OnConnected() {
  m_connecting = false;
  m_connectTimer->stop();
  Attach(m_clientSocket.get());
  std::vector<std::uint8_t> pending;
  pending.swap(m_pending);
  if (!pending.empty()) Write(pending.data(), pending.size());
}

void TcpCommPort::OnConnectFailed() {
  m_connecting = false;
  m_connectTimer->stop();
  m_pending.clear();
  // This may run inside the socket's own signal: it goes once the signal has returned.
  QTcpSocket* socket = m_clientSocket.release();
  socket->disconnect();
  socket->abort();
  socket->deleteLater();
  if (Reconnects()) {
    m_socket = nullptr;
    RetryLater();
    return;
  }
  OnPeerGone();
}

void TcpCommPort::OnPeerGone() {
  m_socket = nullptr;
  // The receiver reads nothing and asks IsOpen: a link that never came up is closed. The
  // callback may close or replace this port, so nothing here runs after it.
  if (m_notify) {
    const std::function<void()> notify = m_notify;
    notify();
  }
}

bool TcpCommPort::WaitForConnected() {
  while (m_connecting) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return IsOpen();
}

void TcpCommPort::Attach(QTcpSocket* socket) {
  m_socket = socket;
  // An escape pair must never be split into two segments with a delay between them.
  socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  socket->setReadBufferSize(static_cast<qint64>(kReceiveQueueBytes));
  m_codec = NullModemCodec(m_endpoint.escaped);
  QObject::connect(socket, &QTcpSocket::readyRead, [this] { OnReadyRead(); });
  QObject::connect(socket, &QTcpSocket::disconnected, [this, socket] {
    if (socket != m_clientSocket.get()) socket->deleteLater();
    if (m_socket != socket) return;
    if (Reconnects() && socket == m_clientSocket.get()) {
      // Gone from inside its own signal: the socket goes once the signal has returned.
      m_socket = nullptr;
      m_clientSocket.release()->deleteLater();
      RetryLater();
      return;
    }
    OnPeerGone();
  });
  // The emulator's CTS and DSR start low; raise them, or it may hold its output.
  std::vector<std::uint8_t> wire;
  m_codec.EncodeLineState(static_cast<std::uint8_t>(kRaiseCts | (m_dtr ? kRaiseDsr : 0)), wire);
  SendWire(wire);
  // A new peer: the receiver hears of it with nothing to read, and greets it as it must. The
  // first peer of a null-modem link needs no word: the receiver is sending sync bytes anyway.
  ++m_peers;
  if (m_notify && (m_peers > 1 || m_endpoint.kind != StreamKind::NullModem)) {
    const std::function<void()> notify = m_notify;
    notify();
  }
}

void TcpCommPort::OnReadyRead() {
  if (!m_socket) return;
  std::uint8_t chunk[512];
  std::vector<std::uint8_t> data;
  bool arrived = false;
  for (int rounds = 0; rounds < 64; ++rounds) {
    const qint64 n = m_socket->read(reinterpret_cast<char*>(chunk), sizeof chunk);
    if (n <= 0) break;
    data.clear();
    m_codec.Decode(chunk, static_cast<std::size_t>(n), data);
    for (std::uint8_t b : data) {
      if (m_received.size() < kReceiveQueueBytes) m_received.push_back(b);
    }
    arrived = arrived || !data.empty();
  }
  // Line-state pairs alone are no data: they must not wake the receiver.
  if (arrived && m_notify) m_notify();
}

void TcpCommPort::SendWire(const std::vector<std::uint8_t>& wire) {
  if (!m_socket || wire.empty()) return;
  m_socket->write(reinterpret_cast<const char*>(wire.data()), static_cast<qint64>(wire.size()));
  m_socket->flush();
}

bool TcpCommPort::IsOpen() const { return m_server != nullptr || m_clientSocket != nullptr || m_retrying; }

bool TcpCommPort::PeerConnected() const {
  return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

std::uint16_t TcpCommPort::ListeningPort() const { return m_server ? m_server->serverPort() : 0; }

std::size_t TcpCommPort::Write(const std::uint8_t* data, std::size_t count) {
  if (!IsOpen() || m_retrying) return 0;
  if (m_connecting) {
    const std::size_t taken = std::min(count, kSendQueueBytes - m_pending.size());
    m_pending.insert(m_pending.end(), data, data + taken);
    return taken;
  }
  std::vector<std::uint8_t> wire;
  m_codec.Encode(data, count, wire);
  SendWire(wire);
  return count;
}

std::size_t TcpCommPort::Read(std::uint8_t* buffer, std::size_t capacity) {
  std::size_t n = 0;
  while (n < capacity && !m_received.empty()) {
    buffer[n++] = m_received.front();
    m_received.pop_front();
  }
  return n;
}

bool TcpCommPort::SetDtr(bool raised) {
  if (!IsOpen()) return false;
  m_dtr = raised;
  std::vector<std::uint8_t> wire;
  m_codec.EncodeLineState(static_cast<std::uint8_t>(kRaiseCts | (raised ? kRaiseDsr : 0)), wire);
  SendWire(wire);
  return true;
}

void TcpCommPort::SetReceiveNotify(std::function<void()> onReceived) { m_notify = std::move(onReceived); }

void TcpCommPort::Close() {
  m_notify = nullptr;
  m_connecting = false;
  m_pending.clear();
  if (m_connectTimer) m_connectTimer->stop();
  if (m_retryTimer) m_retryTimer->stop();
  m_retrying = false;
  if (m_socket) m_socket->disconnect();
  if (m_clientSocket) m_clientSocket->disconnect();
  if (m_clientSocket) {
    m_clientSocket->abort();
    m_clientSocket.reset();
  } else if (m_socket) {
    m_socket->abort();
    delete m_socket;
  }
  m_socket = nullptr;
  m_server.reset();
  m_received.clear();
  m_dtr = true;
}

}  // namespace platform::qt
