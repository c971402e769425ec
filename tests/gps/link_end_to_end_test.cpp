// The simulator peer and `pelmar-cli gps listen` as separate processes, over a real
// pseudo-terminal and over TCP null-modem links on the loopback address.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "geo/variation_grid.h"
#include "gps/link_engine.h"
#include "child_process.h"
#include "sim_flight.h"

namespace {

using test_support::Child;
using test_support::Clock;
using test_support::Finish;
using test_support::FreeLoopbackPort;
using test_support::ReadOutput;
using test_support::Spawn;

// The lines the receiver prints for the frames the peer's script sends.
std::string ExpectedLines(const fs5sim::FlightScript& script, std::size_t frames) {
  // Flies the same script inside the test and passes each position through the frame encoding and
  // decoding, so the loss of precision in the frame's fields is part of the expected text.
  fs5sim::ScriptedFlight flight(script);
  std::string lines;
  for (std::size_t i = 0; i < frames; ++i) {
    const std::vector<std::uint8_t> frame = fs5sim::EncodeFrame(flight.Current(), script.frameLength);
    // The step follows the encoding, so the first line is the script's start position.
    flight.Step();
    gps::FramePosition p;
    // This text matches no position line, so the comparison in the test fails and shows the
    // reason.
    if (!gps::DecodeFrame(frame.data(), frame.size(), p)) return "undecodable";
    char line[96];
    std::snprintf(line, sizeof line, "%.8f %.8f %.3f\n", p.latitudeDeg, p.longitudeDeg, p.altitudeM);
    lines += line;
  }
  return lines;
}

// Only the position lines of a receiver's output (TCP adds a "listening" note).
std::string PositionLines(const std::string& output) {
  std::string lines;
  std::size_t at = 0;
  while (at < output.size()) {
    std::size_t end = output.find('\n', at);
    // A last line without a newline still counts and gets one in the result.
    if (end == std::string::npos) end = output.size();
    const std::string line = output.substr(at, end - at);
    // rfind from position 0 can match only at the start, so this is a prefix test.
    if (line.rfind("listening", 0) != 0) lines += line + "\n";
    at = end + 1;
  }
  return lines;
}

// One way of carrying the flight. Frame length and circuit leg go both to the peer's command line
// and to the script behind the expected lines; the peer options go to the peer alone, as
// splitting, merging and noise must not change what the receiver prints.
struct LinkCase {
  const char* name;
  const char* transport;  // "pty", "escaped" or "transparent"
  std::size_t frameLength;
  double circuitLegSec;
  std::vector<std::string> peerOptions;
};

class LinkEndToEnd : public ::testing::TestWithParam<LinkCase> {};

// Runs both programs against each other and compares the receiver's lines with those computed in
// the test. Which one starts first depends on the transport: the side that provides the device or
// the listening port has to be up before the other can use it.
TEST_P(LinkEndToEnd, ReceiverPrintsTheScriptedFlight) {
  const LinkCase& c = GetParam();
  const std::size_t frames = 12;
  fs5sim::FlightScript script;
  script.frameLength = c.frameLength;
  script.circuitLegSec = c.circuitLegSec;
  // Just west of Greenwich: the longitude's high bytes are 0xFF, which TCP escaping doubles.
  script.latitudeDeg = 51.4706;
  // In the frame's units this is about -14674, or 0xFFFFC6AE as 32 bits.
  script.longitudeDeg = -0.00123;
  script.headingDeg = 250.0;
  // These values repeat the script set above; a change to one without the other makes the expected
  // lines differ from the flight that is sent.
  std::vector<std::string> peer = {PELMAR_FS5SIM, "--frames", std::to_string(frames), "--length",
                                   std::to_string(c.frameLength), "--lat", "51.4706", "--lon", "-0.00123",
                                   "--heading", "250", "--gap", "0.02", "--circuit",
                                   std::to_string(c.circuitLegSec), "--timeout", "20"};
  peer.insert(peer.end(), c.peerOptions.begin(), c.peerOptions.end());
  // The empty argument at index 3 is a place for the device or address, known only once the link
  // is set up.
  std::vector<std::string> receiver = {PELMAR_CLI, "gps", "listen", "", "--frames", std::to_string(frames),
                                       "--timeout", "15"};
  Child sim;
  Child cli;
  if (std::string(c.transport) == "pty") {
    peer.push_back("--pty");
    sim = Spawn(peer);
    // The peer creates the pseudo-terminal and prints its name on the first line, so the receiver
    // cannot start before that line is complete.
    ReadOutput(sim, 5, "\n");
    ASSERT_EQ(sim.output.rfind("pty /dev/", 0), 0u) << sim.output;
    // Cuts off "pty " and the newline: in "pty /dev/pts/5" plus newline the newline is at 14, and
    // 14 - 4 = 10 characters give "/dev/pts/5".
    receiver[3] = sim.output.substr(4, sim.output.find('\n') - 4);
    sim.output.clear();
    cli = Spawn(receiver);
  } else {
    const std::string address = "127.0.0.1:" + std::to_string(FreeLoopbackPort());
    receiver[3] = "tcp:" + address;
    // Both ends get the option, since they have to agree on whether 0xFF is escaped on the wire.
    if (std::string(c.transport) == "transparent") {
      receiver.push_back("--transparent");
      peer.push_back("--transparent");
    }
    cli = Spawn(receiver);
    // The peer connects only after this note, when the receiver's port accepts connections.
    ReadOutput(cli, 5, "listening");
    peer.insert(peer.end(), {"--connect", address});
    sim = Spawn(peer);
  }
  Finish(cli, 20);
  Finish(sim, 5);
  EXPECT_EQ(cli.status, 0) << cli.output;
  EXPECT_EQ(PositionLines(cli.output), ExpectedLines(script, frames));
  EXPECT_EQ(sim.status, 0) << sim.output;
}

// The cases cover the three decodable frame lengths, 32 to 34, and each transport. The names
// become part of the test names, where GoogleTest allows letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Transports, LinkEndToEnd,
    ::testing::Values(LinkCase{"pty_split_noise", "pty", 33, 0.0, {"--split", "--noise", "25"}},
                      LinkCase{"pty_merged_circuit", "pty", 32, 0.3, {"--merge", "4", "--pause", "0.3"}},
                      LinkCase{"tcp_escaped_split_noise", "escaped", 34, 0.4, {"--split", "--noise", "40", "--seed", "7"}},
                      LinkCase{"tcp_escaped_merged", "escaped", 32, 0.0, {"--merge", "5"}},
                      LinkCase{"tcp_transparent", "transparent", 33, 0.0, {"--split"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(LinkEndToEndFailures, PeerVanishingMidFrameLeavesTheReceiverWaiting) {
  const std::uint16_t port = FreeLoopbackPort();
  Child cli = Spawn({PELMAR_CLI, "gps", "listen", "tcp:127.0.0.1:" + std::to_string(port), "--frames", "1",
                     "--timeout", "2"});
  ReadOutput(cli, 5, "listening");
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // The handshake, half a frame and a lone escape byte; then the line goes away.
  const std::uint8_t bytes[] = {0xE6, 0x05, 0x01, 0x02, 0x03, 0xFF};
  // MSG_NOSIGNAL turns a write to a closed connection into an error result instead of a SIGPIPE
  // that would end the test process.
  ASSERT_EQ(send(fd, bytes, sizeof bytes, MSG_NOSIGNAL), static_cast<ssize_t>(sizeof bytes));
  close(fd);
  // The receiver's own timeout of 2 s falls well within these limits, so a status of -1 would mean
  // that it hung and was killed.
  Finish(cli, 10);
  EXPECT_EQ(cli.status, 1);
  EXPECT_NE(cli.output.find("no position frame within 2 s"), std::string::npos) << cli.output;
}

TEST(LinkEndToEndFailures, MissingDeviceCannotBeOpened) {
  Child cli = Spawn({PELMAR_CLI, "gps", "listen", "/dev/pelmar-no-such-tty", "--timeout", "1"});
  Finish(cli, 10);
  EXPECT_EQ(cli.status, 1);
  EXPECT_EQ(cli.output,
            "pelmar-cli: /dev/pelmar-no-such-tty: Cannot open communications port: COM2: No such file or directory\n");
}

}  // namespace

// The repeater serves the received flight as NMEA sentences to a client on loopback.
TEST(LinkEndToEndNmea, ReceivedPositionsReachAnNmeaClient) {
  const std::uint16_t nmeaPort = FreeLoopbackPort();
  // At a gap of 0.05 s the 100 frames last about 5 s, which leaves the client time to connect
  // while positions still arrive.
  Child sim = Spawn({PELMAR_FS5SIM, "--frames", "100", "--lat", "51.4706", "--lon", "-0.4543", "--heading",
                     "90", "--gap", "0.05", "--timeout", "60", "--pty"});
  ReadOutput(sim, 20, "\n");
  ASSERT_EQ(sim.output.rfind("pty /dev/", 0), 0u) << sim.output;
  const std::string device = sim.output.substr(4, sim.output.find('\n') - 4);
  Child cli = Spawn({PELMAR_CLI, "gps", "listen", device, "--frames", "100", "--timeout", "60", "--nmea",
                     "127.0.0.1:" + std::to_string(nmeaPort), "--to", "51.4775,-0.4614,EGLL"});
  // The whole line: a read may end in the middle of the port number.
  ReadOutput(cli, 20, "NMEA on port " + std::to_string(nmeaPort) + "\n");
  ASSERT_NE(cli.output.find("NMEA on port " + std::to_string(nmeaPort) + "\n"), std::string::npos) << cli.output;

  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(nmeaPort);
  ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  std::string received;
  const auto deadline = Clock::now() + std::chrono::seconds(40);
  // Reading stops once $GPRMB appears, so the checks below rely on the other two sentences having
  // come before it.
  while (Clock::now() < deadline && received.find("$GPRMB") == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    char buffer[2048];
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    received.append(buffer, static_cast<std::size_t>(n));
  }
  // The client leaves while the receiver may still be running; the receiver must nevertheless take
  // all its frames and exit with 0.
  close(fd);
  Finish(cli, 60);
  Finish(sim, 10);
  EXPECT_EQ(cli.status, 0) << cli.output;
  const std::size_t rmc = received.find("$GPRMC,");
  ASSERT_NE(rmc, std::string::npos) << received;
  const std::string sentence = received.substr(rmc, received.find("\r\n", rmc) - rmc);
  EXPECT_NE(sentence.find(",A,5128."), std::string::npos) << sentence;  // 51° 28' N
  EXPECT_NE(sentence.find(",N,0002"), std::string::npos) << sentence;   // 0° 2x' W
  unsigned sum = 0;
  // The checksum is the XOR of the characters between '$' and '*', both left out, hence the start
  // at 1.
  for (std::size_t i = 1; i < sentence.find('*'); ++i) sum ^= static_cast<unsigned char>(sentence[i]);
  char hex[4];
  std::snprintf(hex, sizeof hex, "%02X", sum);
  EXPECT_EQ(sentence.substr(sentence.find('*') + 1), hex);
  // No scenery is loaded: the variation is the bundled table's at the reported position.
  std::vector<std::string> fields;
  // Splits at commas and at the '*'. Empty fields are kept so the indices hold: 3 to 6 are the
  // position, 10 and 11 the variation. When no separator is left, `comma` becomes the size and the
  // last piece ends the loop.
  for (std::size_t at = 0, comma; at <= sentence.size(); at = comma + 1) {
    comma = std::min(sentence.find_first_of(",*", at), sentence.size());
    fields.push_back(sentence.substr(at, comma - at));
  }
  ASSERT_GE(fields.size(), 12u) << sentence;
  // NMEA joins whole degrees and minutes: "5128.2360" with two degree digits is 51 + 28.236 / 60 =
  // 51.4706. Longitudes have three degree digits.
  const auto degrees = [](const std::string& field, int degreeDigits) {
    return std::stod(field.substr(0, static_cast<std::size_t>(degreeDigits))) +
           std::stod(field.substr(static_cast<std::size_t>(degreeDigits))) / 60.0;
  };
  const double lat = degrees(fields[3], 2) * (fields[4] == "S" ? -1 : 1);
  const double lon = degrees(fields[5], 3) * (fields[6] == "W" ? -1 : 1);
  const std::optional<geo::VariationGrid> grid =
      geo::VariationGrid::Read(std::string(PELMAR_TEST_BINARY_DIR) + "/data/magvar/wmm2025.var");
  ASSERT_TRUE(grid.has_value());
  ASSERT_FALSE(fields[10].empty()) << sentence;
  ASSERT_TRUE(fields[11] == "E" || fields[11] == "W") << sentence;
  // The grid counts west as positive, so an E value is negated. The sentence has one decimal,
  // which can be off by 0.05; the rest of the tolerance covers the rounded position.
  EXPECT_NEAR(std::stod(fields[10]) * (fields[11] == "W" ? 1 : -1), *grid->At(lat, lon), 0.051) << sentence;
  EXPECT_NE(received.find("$GPGGA,"), std::string::npos);
  // The destination in degrees and minutes: 0.4775 x 60 = 28.65 and 0.4614 x 60 = 27.684.
  EXPECT_NE(received.find(",EGLL,5128.6500,N,00027.6840,W,"), std::string::npos) << received;
}
