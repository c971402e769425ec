#include "platform/qt/tcp_comm_port.h"

#include <QCoreApplication>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "qt_event_loop.h"

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

using qt_test::EnsureApplication;
using qt_test::PumpUntil;

int ConnectLoopback(std::uint16_t port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// What the port sent to the peer, read with the event loop running.
Bytes ReadPeer(int fd, std::size_t atLeast) {
  Bytes got;
  PumpUntil([&] {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 0) > 0) {
      std::uint8_t buffer[256];
      const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
      if (n > 0) got.insert(got.end(), buffer, buffer + n);
    }
    return got.size() >= atLeast;
  });
  return got;
}

struct Listening {
  explicit Listening(bool escaped) : port(platform::qt::TcpEndpoint{"127.0.0.1", 0, true, escaped}) {
    EnsureApplication();
    opened = port.Open("COM2", platform::LineSettings{});
    port.SetReceiveNotify([this] { ++notifications; });
    if (opened) peer = ConnectLoopback(port.ListeningPort());
    PumpUntil([this] { return port.PeerConnected(); });
  }
  ~Listening() {
    if (peer >= 0) close(peer);
    port.Close();
  }
  Bytes ReadAll() {
    Bytes data(4200);
    data.resize(port.Read(data.data(), data.size()));
    return data;
  }
  platform::qt::TcpCommPort port;
  bool opened = false;
  int peer = -1;
  int notifications = 0;
};

TEST(TcpCommPort, EscapedRaisesCtsAndDsrOnConnect) {
  Listening link(true);
  ASSERT_TRUE(link.opened);
  ASSERT_GE(link.peer, 0);
  EXPECT_EQ(ReadPeer(link.peer, 2), (Bytes{0xFF, 0x03}));
  const std::uint8_t data[] = {0xE6, 0xFF, 0x05};
  EXPECT_EQ(link.port.Write(data, 3), 3u);
  EXPECT_TRUE(link.port.SetDtr(false));
  EXPECT_EQ(ReadPeer(link.peer, 6), (Bytes{0xE6, 0xFF, 0xFF, 0x05, 0xFF, 0x01}));
}

TEST(TcpCommPort, EscapedDecodesSplitPairsAndIgnoresLineStates) {
  Listening link(true);
  ASSERT_GE(link.peer, 0);
  const std::uint8_t lineStates[] = {0xFF, 0x03};
  send(link.peer, lineStates, 2, 0);
  ASSERT_TRUE(PumpUntil([&] { return link.port.PeerLineState() == 0x03; }));
  EXPECT_EQ(link.notifications, 0);  // a line state is no data
  const std::uint8_t first[] = {0xE6, 0xFF};
  send(link.peer, first, 2, 0);
  ASSERT_TRUE(PumpUntil([&] { return link.notifications > 0; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const std::uint8_t second[] = {0xFF, 0xFF, 0x01, 0x05};
  send(link.peer, second, 4, 0);
  Bytes got = link.ReadAll();
  PumpUntil([&] {
    const Bytes more = link.ReadAll();
    got.insert(got.end(), more.begin(), more.end());
    return got.size() >= 3;
  });
  EXPECT_EQ(got, (Bytes{0xE6, 0xFF, 0x05}));
  EXPECT_EQ(link.port.PeerLineState(), 0x01);
}

TEST(TcpCommPort, TransparentPassesEveryByte) {
  Listening link(false);
  ASSERT_GE(link.peer, 0);
  const std::uint8_t data[] = {0xFF, 0x03, 0xFF};
  send(link.peer, data, 3, 0);
  Bytes got;
  PumpUntil([&] {
    const Bytes more = link.ReadAll();
    got.insert(got.end(), more.begin(), more.end());
    return got.size() >= 3;
  });
  EXPECT_EQ(got, (Bytes{0xFF, 0x03, 0xFF}));
  EXPECT_EQ(link.port.Write(data, 3), 3u);
  EXPECT_EQ(ReadPeer(link.peer, 3), (Bytes{0xFF, 0x03, 0xFF}));
}

TEST(TcpCommPort, FloodIsBoundedByTheDriverQueue) {
  Listening link(false);
  ASSERT_GE(link.peer, 0);
  const Bytes flood(20000, 0xE6);
  send(link.peer, flood.data(), flood.size(), 0);
  PumpUntil([&] { return link.notifications > 3; });
  EXPECT_LE(link.ReadAll().size(), 4096u);
}

struct AddressCase {
  const char* text;
  bool valid;
  const char* host;
  std::uint16_t port;
};

class TcpAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(TcpAddress, Parses) {
  const AddressCase& c = GetParam();
  const auto endpoint = platform::qt::ParseTcpAddress(c.text);
  ASSERT_EQ(endpoint.has_value(), c.valid);
  if (!c.valid) return;
  EXPECT_EQ(endpoint->host, c.host);
  EXPECT_EQ(endpoint->port, c.port);
}

INSTANTIATE_TEST_SUITE_P(Cases, TcpAddress,
                         ::testing::Values(AddressCase{"127.0.0.1:5000", true, "127.0.0.1", 5000},
                                           AddressCase{"[::1]:23", true, "::1", 23},
                                           AddressCase{"127.0.0.1:65536", false, "", 0},
                                           AddressCase{"127.0.0.1:", false, "", 0},
                                           AddressCase{":80", false, "", 0},
                                           AddressCase{"127.0.0.1:8x", false, "", 0},
                                           AddressCase{"[::1]23", false, "", 0}));

TEST(TcpCommPort, UnreachablePeerFailsToOpen) {
  EnsureApplication();
  platform::qt::TcpEndpoint endpoint{"127.0.0.1", 0, false, true};
  // A port that was free a moment ago: nobody listens there.
  {
    platform::qt::TcpCommPort probe(platform::qt::TcpEndpoint{"127.0.0.1", 0, true, true});
    ASSERT_TRUE(probe.Open("COM1", {}));
    endpoint.port = probe.ListeningPort();
  }
  platform::qt::TcpCommPort port(endpoint);
  EXPECT_FALSE(port.Open("COM1", {}));
  EXPECT_FALSE(port.IsOpen());
  platform::qt::TcpCommPort named(platform::qt::TcpEndpoint{"example.invalid", 0, true, true});
  EXPECT_FALSE(named.Open("COM1", {}));
}

}  // namespace
