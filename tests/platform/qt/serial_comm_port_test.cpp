/*
 * Opens the serial port on the slave side of a pseudo-terminal while the test plays the peer on
 * the master side, so no hardware is needed. The port gets a list of four device paths, and a COM
 * name picks one by its number. Reading and closing depend on the event loop, so the tests pump it
 * while they wait.
 */
#include "platform/qt/serial_comm_port.h"

#include <QCoreApplication>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "qt_event_loop.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

using qt_test::EnsureApplication;
using qt_test::PumpUntil;

// Owns the master descriptor for its lifetime. When any step of the setup fails, `slavePath` stays
// empty, which the tests check before they use it.
struct PseudoTerminal {
  PseudoTerminal() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    char name[128];
    // The order matters: the slave has to be granted and unlocked before it can be opened by the
    // name that ptsname_r gives.
    if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0 && ptsname_r(master, name, sizeof name) == 0) {
      slavePath = name;
    }
  }
  ~PseudoTerminal() {
    if (master >= 0) close(master);
  }
  int master = -1;
  std::string slavePath;
};

TEST(SerialCommPort, PseudoTerminalCarriesBytesBothWaysWithoutModemLines) {
  EnsureApplication();
  PseudoTerminal pty;
  ASSERT_FALSE(pty.slavePath.empty());
  // COM3 takes the third path, so a slip by one in the lookup would fail to open.
  platform::qt::SerialCommPort port({"", "", pty.slavePath, ""});
  ASSERT_TRUE(port.Open("COM3", platform::LineSettings{9600, 8, 0, 0, platform::FlowControl::RtsCts}));
  EXPECT_EQ(port.OpenedPath(), pty.slavePath);
  port.SetDtr(true);  // fails on a pseudo-terminal; the port must stay usable
  EXPECT_TRUE(port.IsOpen());
  int notifications = 0;
  port.SetReceiveNotify([&] { ++notifications; });

  const std::uint8_t sync = 0xE6;
  EXPECT_EQ(port.Write(&sync, 1), 1u);
  Bytes atMaster;
  // A poll with no timeout keeps the test from blocking in read, which would stop the event loop
  // the port may need to send its byte.
  PumpUntil([&] {
    pollfd p{pty.master, POLLIN, 0};
    std::uint8_t b = 0;
    if (poll(&p, 1, 0) > 0 && read(pty.master, &b, 1) == 1) atMaster.push_back(b);
    return !atMaster.empty();
  });
  EXPECT_EQ(atMaster, Bytes{0xE6});

  const std::uint8_t handshake[] = {0xE6, 0x05, 0xFF, 0x11, 0x13};  // XON/XOFF bytes pass with RTS/CTS
  ASSERT_EQ(write(pty.master, handshake, sizeof handshake), static_cast<ssize_t>(sizeof handshake));
  Bytes got;
  // The bytes may come in several pieces, so reads are gathered until all five are there; the time
  // limit ends the wait if some are lost.
  PumpUntil([&] {
    std::uint8_t buffer[16];
    const std::size_t n = port.Read(buffer, sizeof buffer);
    got.insert(got.end(), buffer, buffer + n);
    return got.size() >= sizeof handshake;
  });
  EXPECT_EQ(got, Bytes(handshake, handshake + sizeof handshake));
  EXPECT_GT(notifications, 0);
}

TEST(SerialCommPort, VanishedPeerClosesThePort) {
  EnsureApplication();
  auto pty = std::make_unique<PseudoTerminal>();
  ASSERT_FALSE(pty->slavePath.empty());
  platform::qt::SerialCommPort port({pty->slavePath, "", "", ""});
  ASSERT_TRUE(port.Open("COM1", platform::LineSettings{}));
  // Closing the master hangs up the slave, as unplugging an adapter would; the port has to notice
  // by itself, without a read or write from the test.
  pty.reset();
  EXPECT_TRUE(PumpUntil([&] { return !port.IsOpen(); }));
}

struct NameCase {
  const char* deviceName;
};

class SerialCommPortNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(SerialCommPortNames, OnlyMappedComPortsOpen) {
  EnsureApplication();
  PseudoTerminal pty;
  // Three of the four slots hold a device that can be opened, so COM5 or LPT1 cannot fail merely
  // for want of one, and COM11 would succeed if it were cut short to COM1.
  platform::qt::SerialCommPort port({pty.slavePath, "", pty.slavePath, pty.slavePath});
  EXPECT_FALSE(port.Open(GetParam().deviceName, platform::LineSettings{}));
  EXPECT_FALSE(port.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Cases, SerialCommPortNames,
                         ::testing::Values(NameCase{"COM0"}, NameCase{"COM2"}, NameCase{"COM5"}, NameCase{"COM"},
                                           NameCase{"COM11"}, NameCase{"LPT1"}));

TEST(SerialCommPort, MissingDeviceFails) {
  EnsureApplication();
  platform::qt::SerialCommPort port({"/dev/pelmar-no-such-tty", "", "", ""});
  EXPECT_FALSE(port.Open("COM1", platform::LineSettings{}));
}

}  // namespace
