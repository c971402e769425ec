// The transports of the text sources: their mappings, the UDP listener and a TCP client that
// reconnects by itself.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/qt/mapped_comm_port.h"
#include "platform/qt/tcp_comm_port.h"
#include "platform/qt/udp_comm_port.h"
#include "qt_event_loop.h"

namespace {

using platform::StreamKind;
using qt_test::EnsureApplication;
using qt_test::PumpUntil;

struct TextTargetCase {
  const char* text;
  bool valid;
  StreamKind kind;
  bool udp;
  const char* host;  // "" for a device
  int port;
  const char* devicePath;
};

class TextTargets : public ::testing::TestWithParam<TextTargetCase> {};

TEST_P(TextTargets, ParseIntoTheirTransport) {
  const TextTargetCase& c = GetParam();
  const auto target = platform::qt::ParseCommTarget(c.text);
  ASSERT_EQ(target.has_value(), c.valid) << c.text;
  if (!c.valid) return;
  EXPECT_EQ(target->kind, c.kind) << c.text;
  EXPECT_EQ(target->devicePath, c.devicePath) << c.text;
  EXPECT_EQ(target->udp.has_value(), c.udp) << c.text;
  if (target->udp) {
    EXPECT_EQ(target->udp->host, c.host);
    EXPECT_EQ(target->udp->port, c.port);
    EXPECT_EQ(target->udp->kind, c.kind);
  } else if (target->tcp) {
    EXPECT_EQ(target->tcp->host, c.host);
    EXPECT_EQ(target->tcp->port, c.port);
    EXPECT_FALSE(target->tcp->listen);
    EXPECT_FALSE(target->tcp->escaped);  // text needs no escapes
    EXPECT_TRUE(target->tcp->reconnect);
    EXPECT_EQ(target->tcp->kind, c.kind);
  } else {
    EXPECT_STREQ(c.host, "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Mappings, TextTargets,
    ::testing::Values(
        TextTargetCase{"nmea-udp:127.0.0.1:5500", true, StreamKind::Nmea, true, "127.0.0.1", 5500, ""},
        TextTargetCase{"nmea-udp:5500", true, StreamKind::Nmea, true, "127.0.0.1", 5500, ""},
        TextTargetCase{"nmea-udp:0.0.0.0:10110", true, StreamKind::Nmea, true, "0.0.0.0", 10110, ""},
        TextTargetCase{"xgps-udp:", true, StreamKind::Xgps, true, "127.0.0.1", 49002, ""},
        TextTargetCase{"xgps-udp:[::1]:49003", true, StreamKind::Xgps, true, "::1", 49003, ""},
        TextTargetCase{"nmea-tcp:192.168.1.5:10110", true, StreamKind::Nmea, false, "192.168.1.5", 10110, ""},
        TextTargetCase{"gpsd:", true, StreamKind::Gpsd, false, "127.0.0.1", 2947, ""},
        TextTargetCase{"gpsd:127.0.0.1:2948", true, StreamKind::Gpsd, false, "127.0.0.1", 2948, ""},
        TextTargetCase{"/dev/ttyUSB0,nmea", true, StreamKind::Nmea, false, "", 0, "/dev/ttyUSB0"},
        TextTargetCase{"/dev/ttyUSB0", true, StreamKind::NullModem, false, "", 0, "/dev/ttyUSB0"},
        TextTargetCase{"nmea-udp:", false, StreamKind::Nmea, false, "", 0, ""},
        TextTargetCase{"nmea-tcp:", false, StreamKind::Nmea, false, "", 0, ""},
        TextTargetCase{"nmea-tcp:127.0.0.1:0", false, StreamKind::Nmea, false, "", 0, ""},
        TextTargetCase{"nmea-udp:127.0.0.1:70000", false, StreamKind::Nmea, false, "", 0, ""},
        TextTargetCase{"gpsd:host:x", false, StreamKind::Gpsd, false, "", 0, ""},
        TextTargetCase{",nmea", false, StreamKind::Nmea, false, "", 0, ""}));

int UdpSender() { return socket(AF_INET, SOCK_DGRAM, 0); }

void SendTo(int fd, std::uint16_t port, const std::string& text) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  sendto(fd, text.data(), text.size(), 0, reinterpret_cast<sockaddr*>(&address), sizeof address);
}

std::string ReadAll(platform::CommPort& port) {
  std::string text;
  std::uint8_t buffer[512];
  while (std::size_t n = port.Read(buffer, sizeof buffer)) text.append(reinterpret_cast<char*>(buffer), n);
  return text;
}

// Each datagram is one line; a second sender is a new peer, and its first line does not join
// the first sender's.
TEST(UdpCommPort, DatagramsArriveAsLinesAndANewSenderIsANewPeer) {
  EnsureApplication();
  platform::qt::UdpCommPort port({"127.0.0.1", 0, StreamKind::Xgps});
  ASSERT_TRUE(port.Open("COM1", {}));
  EXPECT_EQ(port.Kind(), StreamKind::Xgps);
  int notified = 0;
  port.SetReceiveNotify([&] { ++notified; });
  const int a = UdpSender(), b = UdpSender();
  SendTo(a, port.ListeningPort(), "XGPSa,1,2,3,4,5");
  SendTo(a, port.ListeningPort(), "XGPSa,1,2,3,4,6\n");
  std::string got;
  ASSERT_TRUE(PumpUntil([&] {
    got += ReadAll(port);
    return got.find(",6\n") != std::string::npos;
  }));
  EXPECT_EQ(got, "\nXGPSa,1,2,3,4,5\nXGPSa,1,2,3,4,6\n");
  EXPECT_EQ(port.PeerCount(), 1u);
  SendTo(b, port.ListeningPort(), "XGPSb");
  ASSERT_TRUE(PumpUntil([&] { return port.PeerCount() == 2u; }));
  EXPECT_EQ(ReadAll(port), "\nXGPSb\n");
  EXPECT_GT(notified, 0);
  EXPECT_EQ(port.Write(reinterpret_cast<const std::uint8_t*>("x"), 1), 0u);  // receive only
  close(a);
  close(b);
}

// A flood nobody reads keeps at most the port's queue, and what it keeps is the newest
// datagrams, whole.
TEST(UdpCommPort, AFloodKeepsTheNewestWithinTheQueue) {
  EnsureApplication();
  platform::qt::UdpCommPort port({"127.0.0.1", 0, StreamKind::Nmea});
  ASSERT_TRUE(port.Open("COM1", {}));
  const int s = UdpSender();
  int sent = 0;
  const auto datagram = [](int n) { return std::to_string(n) + ":" + std::string(1000, 'A'); };
  for (int round = 0; round < 20 && port.DroppedDatagrams() == 0; ++round) {
    for (int i = 0; i < 50; ++i) SendTo(s, port.ListeningPort(), datagram(sent++));
    PumpUntil([] { return false; });  // let the port take them; nothing reads
  }
  EXPECT_GT(port.DroppedDatagrams(), 0u);
  const std::string kept = ReadAll(port);
  EXPECT_LE(kept.size(), platform::qt::UdpCommPort::kReceiveQueueBytes);
  std::istringstream lines(kept);
  std::string line, last;
  while (std::getline(lines, line)) {
    if (line.empty()) continue;
    EXPECT_EQ(line.size(), datagram(std::stoi(line)).size()) << "a datagram cut short";
    last = line;
  }
  EXPECT_EQ(last, datagram(sent - 1));
  close(s);
}

TEST(UdpCommPort, AnAddressThatIsTakenOrNotNumericFails) {
  EnsureApplication();
  platform::qt::UdpCommPort first({"127.0.0.1", 0, StreamKind::Nmea});
  ASSERT_TRUE(first.Open("COM1", {}));
  platform::qt::UdpCommPort second({"127.0.0.1", first.ListeningPort(), StreamKind::Nmea});
  EXPECT_FALSE(second.Open("COM1", {}));
  platform::qt::UdpCommPort named({"example.invalid", 0, StreamKind::Nmea});
  EXPECT_FALSE(named.Open("COM1", {}));
}

// A server for the client to find: bound to a port, accepting when asked.
struct Server {
  Server() {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
  }
  ~Server() { close(fd); }
  int fd = -1;
  std::uint16_t port = 0;
};

int AcceptWhilePumping(int listenFd) {
  int peer = -1;
  PumpUntil([&] {
    fd_set set;
    FD_ZERO(&set);
    FD_SET(listenFd, &set);
    timeval none{0, 0};
    if (select(listenFd + 1, &set, nullptr, nullptr, &none) > 0) peer = accept(listenFd, nullptr, nullptr);
    return peer >= 0;
  });
  return peer;
}

// Refused at first, then found: the port stays open and connects on one of its tries; when the
// server goes away and comes back, it connects again, a new peer each time.
TEST(TcpCommPort, AReconnectingClientFindsItsServerAgain) {
  EnsureApplication();
  Server server;  // bound, not yet listening: connections are refused
  platform::qt::TcpEndpoint endpoint{"127.0.0.1", server.port, false, false};
  endpoint.kind = StreamKind::Nmea;
  endpoint.reconnect = true;
  platform::qt::TcpCommPort port(endpoint);
  ASSERT_TRUE(port.Open("COM1", {}));
  int notified = 0;
  port.SetReceiveNotify([&] { ++notified; });
  PumpUntil([&] { return !port.Connecting(); });
  EXPECT_TRUE(port.IsOpen());
  EXPECT_EQ(port.PeerCount(), 0u);
  listen(server.fd, 1);
  const auto pumpLong = [](const std::function<bool()>& done) {
    for (int i = 0; i < 3; ++i) {
      if (PumpUntil(done)) return true;
    }
    return false;
  };
  ASSERT_TRUE(pumpLong([&] { return port.PeerConnected(); }));
  EXPECT_EQ(port.PeerCount(), 1u);
  EXPECT_EQ(notified, 1);  // told of the new peer, with nothing to read
  int peer = AcceptWhilePumping(server.fd);
  ASSERT_GE(peer, 0);
  const std::string line = "$GPGGA,x*00\r\n";
  send(peer, line.data(), line.size(), 0);
  std::string got;
  ASSERT_TRUE(PumpUntil([&] {
    got += ReadAll(port);
    return got == line;
  }));
  close(peer);  // the server's side goes away
  ASSERT_TRUE(PumpUntil([&] { return !port.PeerConnected(); }));
  EXPECT_TRUE(port.IsOpen());
  ASSERT_TRUE(pumpLong([&] { return port.PeerCount() == 2u; }));
  peer = AcceptWhilePumping(server.fd);
  EXPECT_GE(peer, 0);
  if (peer >= 0) close(peer);
  port.Close();
  EXPECT_FALSE(port.IsOpen());
}

// A null-modem client gives up on a first refusal, but once linked it finds a restarted peer
// again, and tells of the new peer so that the receiver greets it.
TEST(TcpCommPort, ALinkedNullModemClientReconnects) {
  EnsureApplication();
  Server server;
  listen(server.fd, 1);
  platform::qt::TcpCommPort port(platform::qt::TcpEndpoint{"127.0.0.1", server.port, false, false});
  ASSERT_TRUE(port.Open("COM1", {}));
  int notified = 0;
  port.SetReceiveNotify([&] { ++notified; });
  ASSERT_TRUE(PumpUntil([&] { return port.PeerConnected(); }));
  int peer = AcceptWhilePumping(server.fd);
  ASSERT_GE(peer, 0);
  EXPECT_EQ(notified, 0);  // the first peer of a null-modem link: no word
  close(peer);
  ASSERT_TRUE(PumpUntil([&] { return !port.PeerConnected(); }));
  EXPECT_TRUE(port.IsOpen());
  const auto pumpLong = [](const std::function<bool()>& done) {
    for (int i = 0; i < 3; ++i) {
      if (PumpUntil(done)) return true;
    }
    return false;
  };
  ASSERT_TRUE(pumpLong([&] { return port.PeerCount() == 2u; }));
  EXPECT_GE(notified, 1);
  peer = AcceptWhilePumping(server.fd);
  EXPECT_GE(peer, 0);
  if (peer >= 0) close(peer);
}

// The mapped port tells the kind and the peers of what it opened.
TEST(MappedCommPort, TellsTheKindOfItsTransport) {
  EnsureApplication();
  platform::qt::MappedCommPort port([](int) { return std::string("xgps-udp:127.0.0.1:0"); });
  EXPECT_EQ(port.Kind(), StreamKind::NullModem);
  ASSERT_TRUE(port.Open("COM2", {}));
  EXPECT_EQ(port.Kind(), StreamKind::Xgps);
  EXPECT_EQ(port.PeerCount(), 0u);
}

}  // namespace
