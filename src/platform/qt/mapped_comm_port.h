#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/comm_port.h"
#include "platform/qt/tcp_comm_port.h"
#include "platform/qt/udp_comm_port.h"

// COM1..COM4 as the profile maps them: a device path (a serial line or a pseudo-terminal) or a
// TCP null-modem link, chosen anew at every open since the receiver may switch ports.
namespace platform::qt {

// What a port is mapped to:
//   "tcp:HOST:PORT"          listen there for the peer (a DOS emulator is the client);
//   "tcp-connect:HOST:PORT"  connect to a peer listening there;
// either followed by ",transparent" for a link without the emulators' escapes;
//   "nmea-udp:HOST:PORT"     NMEA sentences in datagrams sent to HOST:PORT (bound there);
//   "xgps-udp:HOST:PORT"     X-Plane's ForeFlight datagrams (port 49002 unless named);
//   "nmea-tcp:HOST:PORT"     NMEA sentences from a server there, reconnecting every 2 s;
//   "gpsd:HOST:PORT"         gpsd's JSON reports (port 2947 unless named), reconnecting;
// a listener given only a port binds the loopback address. Anything else is a host device path,
// ending in ",nmea" for an NMEA receiver on it.
struct CommTarget {
  std::string devicePath;
  std::optional<TcpEndpoint> tcp;
  std::optional<UdpEndpoint> udp;
  StreamKind kind = StreamKind::NullModem;
};

// None for a malformed TCP mapping or an empty path.
std::optional<CommTarget> ParseCommTarget(const std::string& text);

// The transport of a target; `comNumber` (1..4) is the port the device path stands for.
std::unique_ptr<CommPort> MakeCommPort(const CommTarget& target, int comNumber);

class MappedCommPort final : public CommPort {
 public:
  // `targetOf(n)` gives the mapping of COMn.
  explicit MappedCommPort(std::function<std::string(int comNumber)> targetOf);
  ~MappedCommPort() override;

  // "COMn" with n in 1..4 and a well-formed mapping; false otherwise or when the transport
  // cannot be opened.
  bool Open(const std::string& deviceName, const LineSettings& settings) override;
  bool IsOpen() const override;
  std::string FailureText() const override;
  std::size_t Write(const std::uint8_t* data, std::size_t count) override;
  std::size_t Read(std::uint8_t* buffer, std::size_t capacity) override;
  bool SetDtr(bool raised) override;
  void SetReceiveNotify(std::function<void()> onReceived) override;
  void Close() override;

  // The mapping opened last ("" before any).
  const std::string& OpenedTarget() const { return m_openedTarget; }
  // The transport open now, if any (tests look at the TCP link).
  CommPort* Transport() { return m_port.get(); }
  StreamKind Kind() const override { return m_port ? m_port->Kind() : StreamKind::NullModem; }
  std::uint32_t PeerCount() const override { return m_port ? m_port->PeerCount() : 0; }

 private:
  std::function<std::string(int)> m_targetOf;
  std::unique_ptr<CommPort> m_port;
  // A closed transport is kept until the next open: a close may come from inside its own
  // notification.
  std::unique_ptr<CommPort> m_closed;
  std::function<void()> m_notify;
  std::string m_openedTarget;
  std::string m_failure;  // why the last open failed before a transport could say
};

}  // namespace platform::qt
