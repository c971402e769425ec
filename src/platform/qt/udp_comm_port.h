#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/comm_port.h"

class QUdpSocket;

// A listening UDP socket as a receive-only port: each datagram arrives as one line. Whoever
// sends to the address is heard, so what arrives is only ever parsed as data; the socket is
// bound to the host given (loopback unless the user names another address).
namespace platform::qt {

struct UdpEndpoint {
  std::string host = "127.0.0.1";
  std::uint16_t port = 0;  // 0: any free port (see ListeningPort)
  StreamKind kind = StreamKind::Nmea;
};

class UdpCommPort final : public CommPort {
 public:
  // Datagrams waiting beyond this are dropped, the oldest first (and counted), so a flood
  // never grows memory and what is read is the newest.
  static constexpr std::size_t kReceiveQueueBytes = 65536;
  static constexpr std::size_t kMaxDatagramBytes = 2048;

  explicit UdpCommPort(UdpEndpoint endpoint);
  ~UdpCommPort() override;

  // Binds the endpoint's address; false when it cannot (taken, not numeric, not local).
  bool Open(const std::string& deviceName, const LineSettings& settings) override;
  bool IsOpen() const override;
  std::size_t Write(const std::uint8_t* data, std::size_t count) override;  // nothing: 0
  std::size_t Read(std::uint8_t* buffer, std::size_t capacity) override;
  bool SetDtr(bool raised) override;
  void SetReceiveNotify(std::function<void()> onReceived) override;
  void Close() override;
  StreamKind Kind() const override { return m_endpoint.kind; }
  // A datagram from another sender than the last counts as a new peer.
  std::uint32_t PeerCount() const override { return m_peers; }

  std::uint16_t ListeningPort() const;
  std::uint64_t DroppedDatagrams() const { return m_dropped; }

 private:
  void OnReadyRead();

  UdpEndpoint m_endpoint;
  std::unique_ptr<QUdpSocket> m_socket;
  std::deque<std::uint8_t> m_received;
  std::function<void()> m_notify;
  std::string m_lastSender;
  std::uint32_t m_peers = 0;
  std::uint64_t m_dropped = 0;
};

}  // namespace platform::qt
