#include "platform/qt/udp_comm_port.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <algorithm>

namespace platform::qt {

namespace {
// Datagrams taken per wake-up: the rest wait in the socket for the next turn of the event loop,
// so that a flood cannot hold the window.
constexpr int kDatagramsPerWake = 256;
}  // namespace

UdpCommPort::UdpCommPort(UdpEndpoint endpoint) : m_endpoint(std::move(endpoint)) {}

UdpCommPort::~UdpCommPort() { Close(); }

bool UdpCommPort::Open(const std::string&, const LineSettings&) {
  Close();
  QHostAddress address;
  if (m_endpoint.host == "localhost") {
    address = QHostAddress(QHostAddress::LocalHost);
  } else if (!address.setAddress(QString::fromStdString(m_endpoint.host))) {
    return false;  // numeric addresses only: no name lookups on the user-interface thread
  }
  auto socket = std::make_unique<QUdpSocket>();
  if (!socket->bind(address, m_endpoint.port)) return false;
  socket->setReadBufferSize(static_cast<qint64>(kReceiveQueueBytes));
  QObject::connect(socket.get(), &QUdpSocket::readyRead, [this] { OnReadyRead(); });
  m_socket = std::move(socket);
  return true;
}

void UdpCommPort::OnReadyRead() {
  if (!m_socket) return;
  bool arrived = false;
  for (int i = 0; i < kDatagramsPerWake && m_socket->hasPendingDatagrams(); ++i) {
    const QNetworkDatagram datagram = m_socket->receiveDatagram(static_cast<qint64>(kMaxDatagramBytes));
    const QByteArray data = datagram.data();
    if (data.isEmpty()) continue;
    if (static_cast<std::size_t>(data.size()) + 2 > kReceiveQueueBytes) {
      ++m_dropped;
      continue;
    }
    // Full: the oldest datagrams go, whole, so that what is read is the newest position.
    while (!m_received.empty() && m_received.size() + static_cast<std::size_t>(data.size()) + 2 > kReceiveQueueBytes) {
      const auto end = std::find(m_received.begin(), m_received.end(), static_cast<std::uint8_t>('\n'));
      m_received.erase(m_received.begin(), end == m_received.end() ? end : end + 1);
      ++m_dropped;
    }
    const std::string sender =
        datagram.senderAddress().toString().toStdString() + ":" + std::to_string(datagram.senderPort());
    if (sender != m_lastSender) {
      m_lastSender = sender;
      ++m_peers;
      // The reader hears of the new sender before its bytes, so that a line the last sender
      // cut short is not joined to them.
      m_received.push_back('\n');
    }
    m_received.insert(m_received.end(), data.begin(), data.end());
    if (data.back() != '\n') m_received.push_back('\n');
    arrived = true;
  }
  if ((arrived || !m_received.empty()) && m_notify) {
    const std::function<void()> notify = m_notify;
    notify();
  }
  // What is left, in the socket or not yet read from the queue, is taken on the next turn,
  // after the window has had its share: the reader takes a bounded amount per notification.
  if (m_socket && (m_socket->hasPendingDatagrams() || (!m_received.empty() && m_notify))) {
    QMetaObject::invokeMethod(
        m_socket.get(), [this] { OnReadyRead(); }, Qt::QueuedConnection);
  }
}

bool UdpCommPort::IsOpen() const { return m_socket != nullptr; }

std::size_t UdpCommPort::Write(const std::uint8_t*, std::size_t) { return 0; }

std::size_t UdpCommPort::Read(std::uint8_t* buffer, std::size_t capacity) {
  std::size_t n = 0;
  while (n < capacity && !m_received.empty()) {
    buffer[n++] = m_received.front();
    m_received.pop_front();
  }
  return n;
}

bool UdpCommPort::SetDtr(bool) { return false; }

void UdpCommPort::SetReceiveNotify(std::function<void()> onReceived) { m_notify = std::move(onReceived); }

void UdpCommPort::Close() {
  m_notify = nullptr;
  if (m_socket) m_socket->disconnect();
  m_socket.reset();
  m_received.clear();
  m_lastSender.clear();
}

std::uint16_t UdpCommPort::ListeningPort() const { return m_socket ? m_socket->localPort() : 0; }

}  // namespace platform::qt
