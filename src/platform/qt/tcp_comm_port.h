#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/comm_port.h"
#include "platform/null_modem_codec.h"

class QTcpServer;
class QTcpSocket;
class QTimer;

// A TCP null-modem link as DOS emulators speak it, as listener or as client. Data arrives
// through the Qt event loop of the thread that opened the port.
namespace platform::qt {

struct TcpEndpoint {
  std::string host = "127.0.0.1";
  std::uint16_t port = 0;  // 0 when listening: any free port (see ListeningPort)
  bool listen = true;  // false: connect to host:port
  bool escaped = true;  // the emulators' default mode; false: transparent
  StreamKind kind = StreamKind::NullModem;
  // Connecting only: a refused or lost connection is tried again every kReconnectMs while the
  // port stays open, instead of closing it. A null-modem client does so after its first peer.
  bool reconnect = false;
};

inline constexpr int kReconnectMs = 2000;

// "HOST:PORT" or "[V6HOST]:PORT"; none when malformed or the port is out of range.
std::optional<TcpEndpoint> ParseTcpAddress(const std::string& hostPort);

class TcpCommPort final : public CommPort {
 public:
  explicit TcpCommPort(TcpEndpoint endpoint);
  ~TcpCommPort() override;

  // The device name is ignored: the endpoint names the link. Listening succeeds once the
  // address is bound. Connecting only starts the connection and never waits for the peer: one
  // that refuses, or does not answer within 3 s, closes the port and wakes the receive
  // notification with nothing to read, as a lost peer does.
  bool Open(const std::string& deviceName, const LineSettings& settings) override;
  bool IsOpen() const override;
  std::string FailureText() const override { return m_failure; }
  // Bytes written while connecting are kept, up to the driver's queue, and sent once the peer
  // answers; bytes written while no peer is connected are lost, as on a line without carrier.
  std::size_t Write(const std::uint8_t* data, std::size_t count) override;
  std::size_t Read(std::uint8_t* buffer, std::size_t capacity) override;
  // Escaped mode: tells the peer our DTR (its DSR) with RTS (its CTS) kept raised.
  bool SetDtr(bool raised) override;
  void SetReceiveNotify(std::function<void()> onReceived) override;
  void Close() override;

  StreamKind Kind() const override { return m_endpoint.kind; }
  std::uint32_t PeerCount() const override { return m_peers; }

  std::uint16_t ListeningPort() const;
  bool PeerConnected() const;
  bool Connecting() const { return m_connecting; }
  // For a caller that may block (the command line): runs the event loop until a connection
  // being made is up or has failed; false when it failed.
  bool WaitForConnected();
  // The peer's last line states (escaped mode).
  std::uint8_t PeerLineState() const { return m_codec.PeerLineState(); }

 private:
  void Attach(QTcpSocket* socket);
  void Connect();
  void RetryLater();
  // A text source always tries again; a null-modem client once it has had a peer (a first
  // refusal is the user's to see).
  bool Reconnects() const { return m_endpoint.reconnect || m_peers > 0; }
  void OnReadyRead();
  void OnConnected();
  void OnConnectFailed();
  void OnPeerGone();
  void SendWire(const std::vector<std::uint8_t>& wire);

  TcpEndpoint m_endpoint;
  NullModemCodec m_codec;
  std::unique_ptr<QTcpServer> m_server;
  QTcpSocket* m_socket = nullptr;  // owned by the server or by this port
  std::unique_ptr<QTcpSocket> m_clientSocket;
  std::unique_ptr<QTimer> m_connectTimer;
  std::unique_ptr<QTimer> m_retryTimer;
  bool m_retrying = false;
  std::uint32_t m_peers = 0;
  bool m_connecting = false;
  std::vector<std::uint8_t> m_pending;  // written while connecting, not yet encoded
  std::deque<std::uint8_t> m_received;
  std::function<void()> m_notify;
  bool m_dtr = true;
  std::string m_failure;
};

}  // namespace platform::qt
