/*
 * Checks how a mapping text becomes a target, either a device path or a TCP endpoint, and how a
 * port uses such texts. The parser is driven from a table; the port gets a callback that turns the
 * number in a COM name into a mapping, which it parses on opening. A bad name is turned away
 * before the callback runs, and a bad mapping after it.
 */
#include "platform/qt/mapped_comm_port.h"

#include <gtest/gtest.h>

#include <string>

#include "qt_event_loop.h"

namespace {

struct TargetCase {
  const char* text;
  bool valid;
  const char* devicePath;  // "" for a TCP link
  const char* host;
  int port;
  bool listen;
  bool escaped;
};

class CommTargets : public ::testing::TestWithParam<TargetCase> {};

TEST_P(CommTargets, ParseAsTheProfileWritesThem) {
  const TargetCase& c = GetParam();
  const std::optional<platform::qt::CommTarget> target = platform::qt::ParseCommTarget(c.text);
  // Rows with `valid` false end here, so their remaining fields are only fillers.
  ASSERT_EQ(target.has_value(), c.valid) << c.text;
  if (!c.valid) return;
  EXPECT_EQ(target->devicePath, c.devicePath);
  // A target is one kind or the other: the TCP part is present exactly when the device path is
  // empty.
  ASSERT_EQ(target->tcp.has_value(), std::string(c.devicePath).empty());
  if (!target->tcp) return;
  EXPECT_EQ(target->tcp->host, c.host);
  EXPECT_EQ(target->tcp->port, c.port);
  EXPECT_EQ(target->tcp->listen, c.listen);
  EXPECT_EQ(target->tcp->escaped, c.escaped);
}

// "tcp:" listens and "tcp-connect:" calls out; both escape unless ",transparent" follows, and any
// other suffix fails. 65535 is the highest port taken, and an IPv6 address loses its brackets.
INSTANTIATE_TEST_SUITE_P(
    Mappings, CommTargets,
    ::testing::Values(TargetCase{"/dev/ttyUSB0", true, "/dev/ttyUSB0", "", 0, false, false},
                      TargetCase{"/dev/pts/7", true, "/dev/pts/7", "", 0, false, false},
                      TargetCase{"tcp:127.0.0.1:5000", true, "", "127.0.0.1", 5000, true, true},
                      TargetCase{"tcp-connect:localhost:23", true, "", "localhost", 23, false,
                                 true},
                      TargetCase{"tcp:[::1]:5000,transparent", true, "", "::1", 5000, true, false},
                      TargetCase{"tcp-connect:10.0.0.2:65535,transparent", true, "", "10.0.0.2",
                                 65535, false, false},
                      TargetCase{"", false, "", "", 0, false, false},
                      TargetCase{"tcp:", false, "", "", 0, false, false},
                      TargetCase{"tcp:127.0.0.1", false, "", "", 0, false, false},
                      TargetCase{"tcp:127.0.0.1:65536", false, "", "", 0, false, false},
                      TargetCase{"tcp:127.0.0.1:50x0", false, "", "", 0, false, false},
                      TargetCase{"tcp-connect:host:1,opaque", false, "", "", 0, false, false},
                      TargetCase{"tcp:,transparent", false, "", "", 0, false, false}));

// The port is chosen at every open from the mapping of the name asked for.
TEST(MappedCommPort, OpensTheMappingOfTheNamedPortOnly) {
  qt_test::EnsureApplication();
  int asked = 0;
  platform::qt::MappedCommPort port([&](int n) {
    asked = n;
    return n == 3 ? std::string("tcp:127.0.0.1:0") : std::string("tcp:nonsense");
  });
  // `asked` staying 0 shows the callback was not consulted: the match is case-sensitive and takes
  // one digit, so "COM33" is not read as COM3.
  for (const char* bad : {"COM0", "COM5", "COM", "com3", "COM33", "LPT1"}) {
    EXPECT_FALSE(port.Open(bad, {})) << bad;
    EXPECT_EQ(asked, 0) << bad;
  }
  // COM2 is a good name, so the callback runs, but "tcp:nonsense" has no port number.
  EXPECT_FALSE(port.Open("COM2", {}));  // a malformed mapping
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(port.IsOpen());
  EXPECT_EQ(port.Write(reinterpret_cast<const std::uint8_t*>("x"), 1), 0u);
  // Port 0 lets the system choose a free one, so the test cannot collide with a port in use.
  ASSERT_TRUE(port.Open("COM3", {}));
  EXPECT_EQ(port.OpenedTarget(), "tcp:127.0.0.1:0");
  EXPECT_TRUE(port.IsOpen());
  port.Close();
  EXPECT_FALSE(port.IsOpen());
  std::uint8_t byte = 0;
  EXPECT_EQ(port.Read(&byte, 1), 0u);
}

}  // namespace
