/*
 * Feeds raw bytes to the link engine and checks its events, its replies and its place in the frame
 * buffer, with no port or timer involved. After Start the engine waits in Sync, answers bytes
 * during the handshake and collects frames once it has seen 0xE6 0x05. A frame has no length
 * field: it ends where the next header begins, so the streams here close with an extra header when
 * their last frame is to be decoded. Most frame tests begin with Linked, whose handshake header
 * already occupies the first two places of the buffer.
 */
#include "gps/link_engine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "gps_test_frames.h"

namespace {

using gps::LinkEngine;
using Bytes = std::vector<std::uint8_t>;

LinkEngine::Events Feed(LinkEngine& engine, const Bytes& bytes, Bytes& reply) {
  return engine.Receive(bytes.data(), bytes.size(), reply);
}

// An engine that has completed the handshake.
LinkEngine Linked() {
  LinkEngine engine;
  engine.Start();
  Bytes reply;
  Feed(engine, {0xE6, 0x05}, reply);
  return engine;
}

// An empty read changes nothing, while one byte of any value ends Sync; the 0x41 here is no header
// byte and is echoed.
TEST(LinkEngine, FirstBytesLeaveSync) {
  LinkEngine engine;
  engine.Start();
  Bytes reply;
  EXPECT_FALSE(Feed(engine, {}, reply).firstBytes);
  EXPECT_EQ(engine.CurrentPhase(), LinkEngine::Phase::Sync);
  EXPECT_TRUE(Feed(engine, {0x41}, reply).firstBytes);
  EXPECT_EQ(engine.CurrentPhase(), LinkEngine::Phase::Handshake);
  EXPECT_EQ(reply, Bytes{0x41});
}

TEST(LinkEngine, HandshakeEchoesAndResyncs) {
  LinkEngine engine;
  engine.Start();
  Bytes reply;
  // 0x41 is echoed at once. The first 0xE6 may open a header, so it is held until 0x07 rules that
  // out and both are echoed; the final pair completes the handshake and is not echoed.
  const LinkEngine::Events events = Feed(engine, {0x41, 0xE6, 0x07, 0xE6, 0x05}, reply);
  EXPECT_EQ(reply, (Bytes{0x41, 0xE6, 0x07}));
  EXPECT_TRUE(events.handshakeComplete);
  EXPECT_EQ(engine.CurrentPhase(), LinkEngine::Phase::Frames);
  // The header that ends the handshake also counts as the start of the first frame, so two places
  // are already taken.
  EXPECT_EQ(engine.Index(), 2u);
  EXPECT_EQ(engine.HeaderScan(), 0);
}

// A held 0xE6 has to survive the end of a read, and it must not be echoed before the next byte
// decides what it is.
TEST(LinkEngine, HandshakeSplitAcrossReads) {
  LinkEngine engine;
  engine.Start();
  Bytes reply;
  EXPECT_FALSE(Feed(engine, {0xE6}, reply).handshakeComplete);
  EXPECT_TRUE(Feed(engine, {0x05}, reply).handshakeComplete);
  EXPECT_TRUE(reply.empty());
}

struct FrameCase {
  std::size_t length;
  bool decoded;
};

class FrameLength : public ::testing::TestWithParam<FrameCase> {};

// The length between two headers alone decides whether a frame is decoded. Both sides of each
// limit are tried: 31 and 32, 34 and 35.
TEST_P(FrameLength, OnlyLengths32To34AreDecoded) {
  const FrameCase c = GetParam();
  LinkEngine engine = Linked();
  Bytes stream = gps_test::Frame(c.length, 0x12345600, 0x23456700, 0x01000000);
  stream.push_back(0xE6);
  stream.push_back(0x05);
  Bytes reply;
  // The handshake's header heads the stream, so the first header only restarts assembly.
  const LinkEngine::Events events = Feed(engine, stream, reply);
  EXPECT_TRUE(reply.empty());
  ASSERT_EQ(events.positions.size(), c.decoded ? 1u : 0u);
  EXPECT_LE(engine.Index(), gps::kReceiveBufferBytes);
  if (!c.decoded) return;
  // The low byte of the field is a fraction, so 0x12345600 / 256 leaves 0x123456 whole units. The
  // altitude has 16 fraction bits: 0x01000000 / 65536 = 256 m.
  EXPECT_DOUBLE_EQ(events.positions[0].latitudeDeg, 0x12345600 / 256.0 * 8.998425275576774e-06);
  EXPECT_DOUBLE_EQ(events.positions[0].longitudeDeg, 0x23456700 / 256.0 * 2.1457672119140625e-05);
  EXPECT_DOUBLE_EQ(events.positions[0].altitudeM, 256.0);
  // The header that completed this frame is already in place as the start of the next.
  EXPECT_EQ(engine.Index(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Lengths, FrameLength,
                         ::testing::Values(FrameCase{30, false}, FrameCase{31, false}, FrameCase{32, true},
                                           FrameCase{33, true}, FrameCase{34, true}, FrameCase{35, false},
                                           FrameCase{39, false}));

// Sets the bytes by hand rather than through the frame helper, so a wrong offset shared by helper
// and decoder would show. The latitude starts at 33 - 30 = 3.
TEST(LinkEngine, LatitudeOfA33ByteFrameComesFromBytes3To6) {
  LinkEngine engine = Linked();
  Bytes stream = {0xE6, 0x05};
  Bytes frame(33, 0x00);
  frame[0] = 0xE6;
  frame[1] = 0x05;
  frame[3] = 0x00;
  frame[4] = 0x01;
  frame[5] = 0x00;
  frame[6] = 0x00;  // 256 units: one unit of 1/256
  stream.insert(stream.end(), frame.begin() + 2, frame.end());
  stream.push_back(0xE6);
  stream.push_back(0x05);
  Bytes reply;
  // Skips the header, since the one from the handshake serves as this frame's own.
  const LinkEngine::Events events = Feed(engine, Bytes(stream.begin() + 2, stream.end()), reply);
  ASSERT_EQ(events.positions.size(), 1u);
  EXPECT_DOUBLE_EQ(events.positions[0].latitudeDeg, 8.998425275576774e-06);
  EXPECT_DOUBLE_EQ(events.positions[0].longitudeDeg, 0.0);
}

TEST(LinkEngine, ScaleFactors) {
  gps::FramePosition p;
  // The largest latitude value, a longitude of 2^30 / 256 = 4194304 units, which is exactly 90
  // degrees, and a negative altitude to check the sign.
  const Bytes frame = gps_test::Frame(32, 0x7FFFFFFF, 1 << 30, -65536);
  ASSERT_TRUE(gps::DecodeFrame(frame.data(), frame.size(), p));
  EXPECT_DOUBLE_EQ(p.latitudeDeg, 2147483647.0 / 256.0 * 8.998425275576774e-06);  // about 75.5
  EXPECT_NEAR(p.latitudeDeg, 75.5, 0.05);
  EXPECT_DOUBLE_EQ(p.longitudeDeg, 90.0);
  EXPECT_DOUBLE_EQ(p.altitudeM, -1.0);
}

TEST(LinkEngine, ConsecutiveFramesEachDecodeWhenTheNextHeaderArrives) {
  LinkEngine engine = Linked();
  Bytes stream;
  for (int i = 1; i <= 3; ++i) {
    // Frame i holds i x 25600 / 256 = i x 100 latitude units, which tells the decoded frames
    // apart.
    const Bytes f = gps_test::Frame(33, i * 25600, 0, 0);
    stream.insert(stream.end(), f.begin(), f.end());
  }
  Bytes reply;
  const LinkEngine::Events events = Feed(engine, stream, reply);
  // The third frame waits for the fourth header.
  ASSERT_EQ(events.positions.size(), 2u);
  EXPECT_DOUBLE_EQ(events.positions[1].latitudeDeg, 2 * 100 * 8.998425275576774e-06);
}

TEST(LinkEngine, AFrameOverFortyBytesIsDroppedAndAssemblyRestarts) {
  LinkEngine engine = Linked();
  Bytes stream(60, 0x11);
  stream[20] = 0xE6;  // a sync byte not followed by 0x05 is data
  Bytes reply;
  EXPECT_TRUE(Feed(engine, stream, reply).positions.empty());
  const Bytes good = gps_test::Frame(34, 25600, 0, 0);
  Bytes tail = good;
  tail.push_back(0xE6);
  tail.push_back(0x05);
  // The overlong run must leave no trace: the next full frame decodes on its own header and gives
  // a single position.
  const LinkEngine::Events events = Feed(engine, tail, reply);
  ASSERT_EQ(events.positions.size(), 1u);
  EXPECT_DOUBLE_EQ(events.positions[0].latitudeDeg, 100 * 8.998425275576774e-06);
}

TEST(LinkEngine, ASyncByteAtTheFortyFirstPlaceNeverOverrunsTheBuffer) {
  LinkEngine engine = Linked();
  Bytes stream(38, 0x22);  // indices 2..39
  stream.push_back(0xE6);  // at 40: a scan as written would store the next byte at 41
  Bytes reply;
  Feed(engine, stream, reply);
  EXPECT_EQ(engine.Index(), 1u);  // kept as the start of the next frame
  // If the engine had dropped the 0xE6 at the end of the full buffer, the 0x05 that now comes
  // first would complete no header and this frame would be lost.
  Bytes tail = gps_test::Frame(32, 25600, 0, 0);
  tail.erase(tail.begin());  // its 0xE6 is already in place
  tail.push_back(0xE6);
  tail.push_back(0x05);
  EXPECT_EQ(Feed(engine, tail, reply).positions.size(), 1u);
}

TEST(LinkEngine, RandomBytesStayWithinTheBufferAndAFrameRecovers) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> byte(0, 255);
  LinkEngine engine = Linked();
  Bytes reply;
  for (int burst = 0; burst < 200; ++burst) {
    Bytes noise(4096);
    // Every third burst is nothing but sync bytes, so that each byte could open a header; the
    // others are random from a fixed seed.
    for (auto& b : noise) b = static_cast<std::uint8_t>(burst % 3 == 0 ? 0xE6 : byte(random));
    Feed(engine, noise, reply);
    ASSERT_LE(engine.Index(), gps::kMaxFrameBytes + 1);
  }
  EXPECT_TRUE(reply.empty());
  // The noise can end inside a frame or a header, so the number of positions is left open. Only
  // the last one is checked, from the second frame with 51200 / 256 = 200 units.
  Bytes recover = gps_test::Frame(33, 25600, 0, 0);
  const Bytes second = gps_test::Frame(33, 51200, 0, 0);
  recover.insert(recover.end(), second.begin(), second.end());
  recover.push_back(0xE6);
  recover.push_back(0x05);
  const LinkEngine::Events events = Feed(engine, recover, reply);
  ASSERT_FALSE(events.positions.empty());
  EXPECT_DOUBLE_EQ(events.positions.back().latitudeDeg, 200 * 8.998425275576774e-06);
}

}  // namespace
