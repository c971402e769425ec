// `pelmar-cli gps listen` against live peers in other processes: a second simulator taking
// over the null-modem line, NMEA over UDP from the FlightGear log, X-Plane datagrams from two
// senders, an NMEA server that restarts, and gpsd (gpsfake) replaying the same log.
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "gps/fix_reader.h"
#include "gps/link_engine.h"
#include "sim_flight.h"

namespace {

using test_support::Child;
using test_support::Finish;
using test_support::FreeLoopbackPort;
using test_support::ReadOutput;
using test_support::Spawn;

std::vector<std::string> Lines(const std::string& output, bool positionsOnly = true) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  std::string line;
  while (std::getline(in, line)) {
    if (positionsOnly && line.rfind("listening", 0) == 0) continue;
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> ScriptLines(double lat, double lon, std::size_t frames) {
  fs5sim::FlightScript script;
  script.latitudeDeg = lat;
  script.longitudeDeg = lon;
  script.headingDeg = 90.0;
  fs5sim::ScriptedFlight flight(script);
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < frames; ++i) {
    const std::vector<std::uint8_t> frame = fs5sim::EncodeFrame(flight.Current(), script.frameLength);
    flight.Step();
    gps::FramePosition p;
    gps::DecodeFrame(frame.data(), frame.size(), p);
    char line[96];
    std::snprintf(line, sizeof line, "%.8f %.8f %.3f", p.latitudeDeg, p.longitudeDeg, p.altitudeM);
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> SimArgs(const char* lat, const char* lon, const std::string& address) {
  return {PELMAR_FS5SIM, "--frames", "8", "--lat", lat, "--lon", lon, "--heading", "90", "--gap", "0.02",
          "--timeout", "20", "--connect", address};
}

// A second simulator on the line after the first went away: it hears sync bytes and is
// followed, without a restart of the receiver.
TEST(TextLinkEndToEnd, ASecondSimulatorTakesOverTheNullModemLine) {
  const std::string address = "127.0.0.1:" + std::to_string(FreeLoopbackPort());
  Child cli = Spawn({PELMAR_CLI, "gps", "listen", "tcp:" + address, "--frames", "16", "--timeout", "20"});
  ReadOutput(cli, 5, "listening");
  Child first = Spawn(SimArgs("41.5", "-87.5", address));
  Finish(first, 15);
  EXPECT_EQ(first.status, 0) << first.output;
  Child second = Spawn(SimArgs("45.5", "-73.5", address));
  Finish(cli, 20);
  Finish(second, 5);
  EXPECT_EQ(cli.status, 0) << cli.output;
  EXPECT_EQ(second.status, 0) << second.output;  // not "no sync byte from the receiver"
  std::vector<std::string> expected = ScriptLines(41.5, -87.5, 8);
  const std::vector<std::string> then = ScriptLines(45.5, -73.5, 8);
  expected.insert(expected.end(), then.begin(), then.end());
  EXPECT_EQ(Lines(cli.output), expected);
}

std::string FlightGearLog() {
  std::ifstream in(std::string(PELMAR_TEST_SOURCE_DIR) + "/tests/gps/fixtures/flightgear_kord.nmea", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The log's datagrams: each began with its RMC.
std::vector<std::string> Datagrams(const std::string& log) {
  std::vector<std::string> datagrams;
  std::size_t at = log.find("$GPRMC");
  while (at != std::string::npos) {
    const std::size_t next = log.find("$GPRMC", at + 1);
    datagrams.push_back(log.substr(at, next == std::string::npos ? std::string::npos : next - at));
    at = next;
  }
  return datagrams;
}

// What the receiver must print for the log: one line per epoch, the GGA's altitude.
std::vector<std::string> LogLines(const std::string& log) {
  gps::NmeaReader reader;
  std::vector<gps::TextFix> fixes;
  reader.Feed(reinterpret_cast<const std::uint8_t*>(log.data()), log.size(), fixes);
  reader.Emit(fixes);
  std::vector<std::string> lines;
  for (const gps::TextFix& f : fixes) {
    if (f.altitudeOnly) continue;  // the epoch's fix went out with this altitude already
    char line[96];
    std::snprintf(line, sizeof line, "%.8f %.8f %.3f", f.latDeg, f.lonDeg, *f.altitudeM);
    lines.push_back(line);
  }
  return lines;
}

int UdpSocket() { return socket(AF_INET, SOCK_DGRAM, 0); }

void SendUdp(int fd, std::uint16_t port, const std::string& text) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  sendto(fd, text.data(), text.size(), 0, reinterpret_cast<sockaddr*>(&address), sizeof address);
}

std::uint16_t ListeningPortOf(const std::string& output) {
  const std::size_t at = output.find("listening on port ");
  return at == std::string::npos ? 0 : static_cast<std::uint16_t>(std::stoi(output.substr(at + 18)));
}

TEST(TextLinkEndToEnd, NmeaOverUdpFromTheFlightGearLog) {
  const std::string log = FlightGearLog();
  const std::vector<std::string> expected = LogLines(log);
  ASSERT_EQ(expected.size(), 68u);
  Child cli = Spawn({PELMAR_CLI, "gps", "listen", "nmea-udp:127.0.0.1:0", "--frames", "68", "--timeout", "20"});
  ReadOutput(cli, 5, "listening");
  const std::uint16_t port = ListeningPortOf(cli.output);
  ASSERT_NE(port, 0) << cli.output;
  const int fd = UdpSocket();
  for (const std::string& d : Datagrams(log)) {
    SendUdp(fd, port, d);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  Finish(cli, 20);
  close(fd);
  EXPECT_EQ(cli.status, 0) << cli.output;
  EXPECT_EQ(Lines(cli.output), expected);
}

// Two X-Plane machines in turn: the second one's first datagram does not join a line the first
// cut short, and both are followed.
TEST(TextLinkEndToEnd, XPlaneDatagramsFromTwoSenders) {
  Child cli = Spawn({PELMAR_CLI, "gps", "listen", "xgps-udp:127.0.0.1:0", "--frames", "3", "--timeout", "20"});
  ReadOutput(cli, 5, "listening");
  const std::uint16_t port = ListeningPortOf(cli.output);
  ASSERT_NE(port, 0) << cli.output;
  const int a = UdpSocket(), b = UdpSocket();
  SendUdp(a, port, "XGPSone,-87.9,41.9,300.0,90.0,50.0");
  SendUdp(a, port, "XATTone,90.0,1.0,0.0");
  SendUdp(a, port, "XGPSone,-87.8,41");  // cut short
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  SendUdp(b, port, "XGPStwo,-73.5,45.5,100.0,180.0,40.0");
  SendUdp(b, port, "XGPStwo,-73.5,45.4,90.0,180.0,40.0");
  Finish(cli, 20);
  close(a);
  close(b);
  EXPECT_EQ(cli.status, 0) << cli.output;
  EXPECT_EQ(Lines(cli.output), (std::vector<std::string>{"41.90000000 -87.90000000 300.000",
                                                         "45.50000000 -73.50000000 100.000",
                                                         "45.40000000 -73.50000000 90.000"}));
}

struct TcpServer {
  explicit TcpServer(std::uint16_t port) {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    ok = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(fd, 2) == 0;
  }
  ~TcpServer() { close(fd); }
  int Accept(double seconds) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(seconds * 1000)) <= 0) return -1;
    return accept(fd, nullptr, nullptr);
  }
  int fd = -1;
  bool ok = false;
};

// An NMEA server that goes away in the middle of a sentence and comes back: the receiver
// reconnects by itself, and the cut sentence does not spoil the first of the new connection.
TEST(TextLinkEndToEnd, AnNmeaServerThatRestartsIsFoundAgain) {
  const std::string log = FlightGearLog();
  const std::vector<std::string> datagrams = Datagrams(log);
  const std::uint16_t port = FreeLoopbackPort();
  Child cli = Spawn({PELMAR_CLI, "gps", "listen", "nmea-tcp:127.0.0.1:" + std::to_string(port), "--frames", "8",
                     "--timeout", "20"});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // refused at first: it keeps trying
  std::string sent;
  {
    TcpServer server(port);
    ASSERT_TRUE(server.ok);
    const int peer = server.Accept(10);
    ASSERT_GE(peer, 0);
    // A server writes each epoch whole, as its receiver gives it.
    for (int i = 10; i < 14; ++i) {
      const std::string& epoch = datagrams[static_cast<std::size_t>(i)];
      send(peer, epoch.data(), epoch.size(), MSG_NOSIGNAL);
      sent += epoch;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const std::string cut = datagrams[14].substr(0, 30);
    send(peer, cut.data(), cut.size(), MSG_NOSIGNAL);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    close(peer);
  }
  TcpServer again(port);
  ASSERT_TRUE(again.ok);
  const int peer = again.Accept(10);
  ASSERT_GE(peer, 0);
  std::string rest;
  for (int i = 20; i < 24; ++i) {
    const std::string& epoch = datagrams[static_cast<std::size_t>(i)];
    send(peer, epoch.data(), epoch.size(), MSG_NOSIGNAL);
    rest += epoch;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  Finish(cli, 20);
  close(peer);
  EXPECT_EQ(cli.status, 0) << cli.output;
  std::vector<std::string> expected = LogLines(sent);
  const std::vector<std::string> then = LogLines(rest);
  expected.insert(expected.end(), then.begin(), then.end());
  EXPECT_EQ(Lines(cli.output), expected);
}

// A gpsd that closes and comes back: asked for its reports on each connection, followed again.
TEST(TextLinkEndToEnd, AGpsdThatClosesIsAskedAgain) {
  const std::uint16_t port = FreeLoopbackPort();
  Child cli = Spawn({PELMAR_CLI, "gps", "listen", "gpsd:127.0.0.1:" + std::to_string(port), "--frames", "2",
                     "--timeout", "20"});
  const auto serve = [&](const std::string& report) {
    TcpServer server(port);
    if (!server.ok) return std::string("cannot listen");
    const int peer = server.Accept(10);
    if (peer < 0) return std::string("no connection");
    const std::string version = "{\"class\":\"VERSION\",\"release\":\"3.22\"}\n";
    send(peer, version.data(), version.size(), MSG_NOSIGNAL);
    std::string asked;
    for (int i = 0; i < 100 && asked.find('\n') == std::string::npos; ++i) {
      pollfd p{peer, POLLIN, 0};
      if (poll(&p, 1, 50) > 0) {
        char buffer[256];
        const ssize_t n = recv(peer, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        asked.append(buffer, static_cast<std::size_t>(n));
      }
    }
    send(peer, report.data(), report.size(), MSG_NOSIGNAL);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    close(peer);
    return asked;
  };
  EXPECT_EQ(serve("{\"class\":\"TPV\",\"mode\":3,\"lat\":41.5,\"lon\":-87.5,\"altMSL\":300.0}\n"),
            gps::kGpsdWatch);
  EXPECT_EQ(serve("{\"class\":\"TPV\",\"mode\":3,\"lat\":42.5,\"lon\":-88.5,\"altMSL\":400.0}\n"),
            gps::kGpsdWatch);
  Finish(cli, 20);
  EXPECT_EQ(cli.status, 0) << cli.output;
  EXPECT_EQ(Lines(cli.output), (std::vector<std::string>{"41.50000000 -87.50000000 300.000",
                                                         "42.50000000 -88.50000000 400.000"}));
}

// An NMEA receiver on a pseudo-terminal (",nmea"): sentences cut across writes join, and after
// a pause the next ones are followed.
TEST(TextLinkEndToEnd, AnNmeaReceiverOnAPseudoTerminal) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  char name[128];
  ASSERT_EQ(ptsname_r(master, name, sizeof name), 0);
  // Held open and raw, so that nothing is echoed or translated before the receiver opens it.
  const int slave = open(name, O_RDWR | O_NOCTTY);
  termios raw{};
  tcgetattr(slave, &raw);
  cfmakeraw(&raw);
  tcsetattr(slave, TCSANOW, &raw);
  const std::vector<std::string> datagrams = Datagrams(FlightGearLog());
  Child cli = Spawn({PELMAR_CLI, "gps", "listen", std::string(name) + ",nmea", "--baud", "4800", "--frames", "4",
                     "--timeout", "20"});
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  std::string sent;
  for (int i = 30; i < 34; ++i) {
    const std::string& epoch = datagrams[static_cast<std::size_t>(i)];
    const std::size_t half = epoch.size() / 2;
    ASSERT_EQ(write(master, epoch.data(), half), static_cast<ssize_t>(half));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    ASSERT_EQ(write(master, epoch.data() + half, epoch.size() - half),
              static_cast<ssize_t>(epoch.size() - half));
    sent += epoch;
    std::this_thread::sleep_for(std::chrono::milliseconds(i == 31 ? 600 : 30));
  }
  Finish(cli, 20);
  close(slave);
  close(master);
  EXPECT_EQ(cli.status, 0) << cli.output;
  EXPECT_EQ(Lines(cli.output), LogLines(sent));
}

// gpsd reading the FlightGear log from its fake device: the receiver asks for reports and
// follows the TPVs (gpsfake loops over the log; the first fixes are enough).
TEST(TextLinkEndToEnd, GpsdReplayingTheFlightGearLog) {
  if (access("/usr/bin/gpsfake", X_OK) != 0) GTEST_SKIP() << "gpsfake is not installed";
  const std::uint16_t port = FreeLoopbackPort();
  const std::string fixture = std::string(PELMAR_TEST_SOURCE_DIR) + "/tests/gps/fixtures/flightgear_kord.nmea";
  Child fake = Spawn({"/usr/bin/gpsfake", "-q", "-1", "-P", std::to_string(port), "-c", "0.02", fixture});
  Child cli = Spawn({PELMAR_CLI, "gps", "listen", "gpsd:127.0.0.1:" + std::to_string(port), "--frames", "20",
                     "--timeout", "30"});
  Finish(cli, 40);
  kill(fake.pid, SIGTERM);
  Finish(fake, 10);
  ASSERT_EQ(cli.status, 0) << cli.output;
  const std::vector<std::string> lines = Lines(cli.output);
  ASSERT_EQ(lines.size(), 20u);
  // Every position is one of the log's, in the log's order (gpsd may report an epoch twice).
  std::vector<std::string> logPositions;
  for (const std::string& l : LogLines(FlightGearLog())) logPositions.push_back(l.substr(0, l.rfind(' ')));
  std::size_t at = 0;
  for (const std::string& line : lines) {
    const std::string position = line.substr(0, line.rfind(' '));
    const auto found = std::find(logPositions.begin() + static_cast<long>(at), logPositions.end(), position);
    ASSERT_NE(found, logPositions.end()) << line << " after log line " << at;
    at = static_cast<std::size_t>(found - logPositions.begin());
  }
}

}  // namespace
