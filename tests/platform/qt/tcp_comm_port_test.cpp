/*
 * Runs the TCP port against plain sockets on the loopback address, in both roles: listening for a
 * peer and calling one. The port works from the Qt event loop, so the tests pump it while they
 * poll their own socket without blocking. With escaping on, line states share the stream with the
 * data; with it off, bytes pass as they are. Further tests cover the 4096-byte queue, address
 * parsing, and connections that are refused, unanswered or accepted late.
 */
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
#include <string>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

using qt_test::EnsureApplication;
using qt_test::PumpUntil;

// Returns a connected descriptor that the caller must close, or -1. The system completes the
// handshake from the listen queue, so this succeeds before the other side has accepted.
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
  // Gathers pieces until enough have come or the time runs out, so a short result means bytes are
  // missing. It may also return more than asked, which lets an exact comparison catch extra bytes.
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

// A listening port with one peer connected to it. Setup can fail part way, so tests check `opened`
// or `peer` before they rely on the link.
struct Listening {
  explicit Listening(bool escaped) : port(platform::qt::TcpEndpoint{"127.0.0.1", 0, true, escaped}) {
    EnsureApplication();
    opened = port.Open("COM2", platform::LineSettings{});
    port.SetReceiveNotify([this] { ++notifications; });
    // The endpoint asks for port 0, so the number the system chose has to be read back before the
    // peer can connect.
    if (opened) peer = ConnectLoopback(port.ListeningPort());
    // The port takes the waiting connection only when the event loop runs.
    PumpUntil([this] { return port.PeerConnected(); });
  }
  ~Listening() {
    if (peer >= 0) close(peer);
    port.Close();
  }
  Bytes ReadAll() {
    // Larger than the 4096-byte queue, so that a single read would reveal a queue grown past its
    // limit.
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
  // Taking the opening line state off the stream here leaves only later bytes for the second
  // comparison.
  EXPECT_EQ(ReadPeer(link.peer, 2), (Bytes{0xFF, 0x03}));
  const std::uint8_t data[] = {0xE6, 0xFF, 0x05};
  EXPECT_EQ(link.port.Write(data, 3), 3u);
  EXPECT_TRUE(link.port.SetDtr(false));
  // E6 and 05 pass as they are, FF is doubled, and dropping DTR sends a new state in which 0x03
  // has become 0x01.
  EXPECT_EQ(ReadPeer(link.peer, 6), (Bytes{0xE6, 0xFF, 0xFF, 0x05, 0xFF, 0x01}));
}

TEST(TcpCommPort, EscapedDecodesSplitPairsAndIgnoresLineStates) {
  Listening link(true);
  ASSERT_GE(link.peer, 0);
  const std::uint8_t lineStates[] = {0xFF, 0x03};
  send(link.peer, lineStates, 2, 0);
  ASSERT_TRUE(PumpUntil([&] { return link.port.PeerLineState() == 0x03; }));
  EXPECT_EQ(link.notifications, 0);  // a line state is no data
  // Ends in the middle of a pair: E6 can be delivered, while FF has to wait for its second byte.
  const std::uint8_t first[] = {0xE6, 0xFF};
  send(link.peer, first, 2, 0);
  ASSERT_TRUE(PumpUntil([&] { return link.notifications > 0; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // The first FF completes the held pair and gives one data byte FF; FF 01 is then a line state,
  // and 05 is data.
  const std::uint8_t second[] = {0xFF, 0xFF, 0x01, 0x05};
  send(link.peer, second, 4, 0);
  // Reads in the loop below add to this one, since E6 may be handed over before the second send
  // arrives.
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
  // Nobody reads while these 20000 bytes come in, so the port has to limit what it holds for the
  // reader.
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

// The port must be digits only and fit 16 bits, and the host must not be empty. An IPv6 host
// stands in brackets, which are removed, and needs a colon after them.
INSTANTIATE_TEST_SUITE_P(Cases, TcpAddress,
                         ::testing::Values(AddressCase{"127.0.0.1:5000", true, "127.0.0.1", 5000},
                                           AddressCase{"[::1]:23", true, "::1", 23},
                                           AddressCase{"127.0.0.1:65536", false, "", 0},
                                           AddressCase{"127.0.0.1:", false, "", 0},
                                           AddressCase{":80", false, "", 0},
                                           AddressCase{"127.0.0.1:8x", false, "", 0},
                                           AddressCase{"[::1]23", false, "", 0}));

// Runs the event loop until `done`, for as long as a connection attempt may take.
bool PumpLong(const std::function<bool()>& done) {
  // Far longer than the two seconds of PumpUntil, because an unanswered connection attempt fails
  // only after a timeout.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// A local listener that completes no more handshakes: its queue of one is taken by a first
// client that is never accepted, so later connection requests go unanswered until it is.
struct Unanswering {
  Unanswering() {
    listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Binding to port 0 leaves the choice to the system, and getsockname reads it back. If a step
    // fails, `port` stays 0 and `filler` stays -1, which the tests check.
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener, 0) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    port = ntohs(address.sin_port);
    filler = ConnectLoopback(port);
  }
  ~Unanswering() {
    if (filler >= 0) close(filler);
    if (listener >= 0) close(listener);
  }
  // Frees the queue and accepts whoever asks next; -1 when nobody does.
  int AcceptLate() {
    // The filler is already queued, so this accept returns at once and frees its place. The
    // waiting client gets in only when its system repeats the connection request, which can take a
    // second or more, hence the long pump.
    const int first = accept(listener, nullptr, nullptr);
    if (first >= 0) close(first);
    int late = -1;
    PumpLong([&] {
      pollfd p{listener, POLLIN, 0};
      // Accept is called only once poll reports a client; otherwise it would block and stop the
      // event loop the client needs.
      if (poll(&p, 1, 0) > 0) late = accept(listener, nullptr, nullptr);
      return late >= 0;
    });
    return late;
  }
  int listener = -1;
  int filler = -1;
  std::uint16_t port = 0;
};

std::uint16_t FreedPort() {
  // Listening on port 0 makes the system pick a free number; the probe's destruction then gives it
  // up, so a connection there is refused. The result is 0 when the probe cannot open.
  platform::qt::TcpCommPort probe(platform::qt::TcpEndpoint{"127.0.0.1", 0, true, true});
  if (!probe.Open("COM1", {})) return 0;
  return probe.ListeningPort();  // nobody listens there once the probe is gone
}

struct FailureCase {
  const char* name;
  bool answers;  // false: the peer never answers; true: it refuses at once
};

class TcpConnectFailure : public ::testing::TestWithParam<FailureCase> {};

// The caller gets its answer at once and learns of the failure from the notification, in the
// event loop's turn after the open; the port is then closed and takes no bytes.
TEST_P(TcpConnectFailure, ReportsThroughTheNotification) {
  EnsureApplication();
  // Built for the refused case too, so the checks on `filler` hold whichever target is used.
  Unanswering silent;
  const std::uint16_t target = GetParam().answers ? FreedPort() : silent.port;
  ASSERT_NE(target, 0);
  ASSERT_GE(silent.filler, 0);
  platform::qt::TcpCommPort port(platform::qt::TcpEndpoint{"127.0.0.1", target, false, true});
  std::vector<std::string> events;
  ASSERT_TRUE(port.Open("COM1", {}));
  events.push_back("open returned");
  // Set after the open without risk of missing the failure, which is reported only from the event
  // loop and that has not run yet.
  port.SetReceiveNotify(
      [&] { events.push_back(port.IsOpen() ? "notified open" : "notified closed"); });
  EXPECT_TRUE(port.IsOpen());
  EXPECT_TRUE(port.Connecting());
  const std::uint8_t sync = 0xE6;
  // While the attempt is under way, bytes are accepted into the queue, although here they will
  // never be sent.
  EXPECT_EQ(port.Write(&sync, 1), 1u);
  ASSERT_TRUE(PumpLong([&] { return events.size() > 1; }));
  // Exactly one notification is expected, and the port must already count as closed when it runs,
  // so that the callback can tell a failure from arriving data.
  EXPECT_EQ(events, (std::vector<std::string>{"open returned", "notified closed"}));
  EXPECT_FALSE(port.Connecting());
  EXPECT_FALSE(port.PeerConnected());
  EXPECT_EQ(port.Write(&sync, 1), 0u);
  // A failed connection can be tried again.
  EXPECT_TRUE(port.Open("COM1", {}));
  port.Close();
}

INSTANTIATE_TEST_SUITE_P(Peers, TcpConnectFailure,
                         ::testing::Values(FailureCase{"Refused", true},
                                           FailureCase{"Unanswered", false}),
                         [](const ::testing::TestParamInfo<FailureCase>& c) {
                           return c.param.name;
                         });

// Bytes written before the peer answers reach it once it does, in order, up to the driver's
// queue; the first written after the connection follow them.
TEST(TcpCommPort, LateAcceptGetsTheBytesWrittenBefore) {
  EnsureApplication();
  Unanswering late;
  ASSERT_GE(late.filler, 0);
  // Escaping is off, so no line state precedes the data and the peer's bytes can be compared
  // exactly.
  platform::qt::TcpCommPort port(platform::qt::TcpEndpoint{"127.0.0.1", late.port, false, false});
  int notifications = 0;
  ASSERT_TRUE(port.Open("COM1", {}));
  port.SetReceiveNotify([&] { ++notifications; });
  Bytes before(5000);
  // Multiplying by 7 gives a pattern that repeats only every 256 bytes, so swapped or missing
  // bytes show up in the comparison.
  for (std::size_t i = 0; i < before.size(); ++i) before[i] = static_cast<std::uint8_t>(i * 7);
  EXPECT_EQ(port.Write(before.data(), 10), 10u);
  // Ten bytes are queued already, so 4086 of the 4990 offered fit and 904 are dropped; the return
  // value tells the caller how many were taken.
  EXPECT_EQ(port.Write(before.data() + 10, before.size() - 10), 4096u - 10u);  // the rest is lost
  const int peer = late.AcceptLate();
  ASSERT_GE(peer, 0);
  ASSERT_TRUE(PumpLong([&] { return port.PeerConnected(); }));
  EXPECT_FALSE(port.Connecting());
  const Bytes after{0x41, 0x42};
  // Accepted in full although the queue was full before the connection: the peer should see 4096 +
  // 2 = 4098 bytes in order.
  EXPECT_EQ(port.Write(after.data(), after.size()), 2u);
  Bytes expected(before.begin(), before.begin() + 4096);
  expected.insert(expected.end(), after.begin(), after.end());
  EXPECT_EQ(ReadPeer(peer, expected.size()), expected);
  // Neither a successful connection nor sent bytes count as something to receive, so the callback
  // stays silent.
  EXPECT_EQ(notifications, 0);
  EXPECT_TRUE(port.IsOpen());
  close(peer);
}

// The address has to be numeric in both roles, listening and calling, so a name makes Open itself
// fail instead of a later notification.
TEST(TcpCommPort, HostNamesAreRefusedAtOnce) {
  EnsureApplication();
  for (bool listen : {true, false}) {
    platform::qt::TcpCommPort named(platform::qt::TcpEndpoint{"example.invalid", 0, listen, true});
    EXPECT_FALSE(named.Open("COM1", {})) << listen;
    EXPECT_FALSE(named.IsOpen()) << listen;
  }
}

}  // namespace
