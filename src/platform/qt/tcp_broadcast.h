#pragma once

#include <QObject>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace platform::qt {

// Serves one stream of text to every client connected to a TCP port — the NMEA repeater.
// Clients send nothing; a client that cannot keep up is dropped rather than buffered without
// bound.
class TcpBroadcaster final : public QObject {
 public:
  static constexpr int kMaxClients = 16;
  static constexpr std::int64_t kMaxBacklogBytes = 64 * 1024;

  TcpBroadcaster();
  ~TcpBroadcaster() override;

  // Binds host (numeric or "localhost") and port (0 picks one); false when it cannot.
  bool Listen(const std::string& host, std::uint16_t port);
  std::uint16_t Port() const;
  int ClientCount() const { return static_cast<int>(m_clients.size()); }

  void Broadcast(const std::string& text);

 private:
  void Accept();

  std::unique_ptr<QTcpServer> m_server;
  std::vector<QTcpSocket*> m_clients;
};

}  // namespace platform::qt
