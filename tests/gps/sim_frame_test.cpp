/*
 * Checks the simulator side against the receiver side: frames built by EncodeFrame must come back
 * from DecodeFrame and LinkEngine as the positions sent, within one field unit or a few. The last
 * tests check that ScriptedFlight, which supplies those positions, moves at the scripted speed and
 * turns on time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geo/navigation.h"
#include "gps/link_engine.h"
#include "sim_flight.h"

namespace {

class SimFrameLength : public ::testing::TestWithParam<std::size_t> {};

TEST_P(SimFrameLength, DecodesToThePositionSent) {
  const fs5sim::SimPosition sent{41.8542, -87.60756944, 1066.8};
  const std::vector<std::uint8_t> frame = fs5sim::EncodeFrame(sent, GetParam());
  ASSERT_EQ(frame.size(), GetParam());
  gps::FramePosition got;
  ASSERT_TRUE(gps::DecodeFrame(frame.data(), frame.size(), got));
  // One field unit: 3.5e-8 degree of latitude, 8.4e-8 of longitude, 1.5e-5 m.
  EXPECT_NEAR(got.latitudeDeg, sent.latitudeDeg, 4e-8);
  EXPECT_NEAR(got.longitudeDeg, sent.longitudeDeg, 9e-8);
  EXPECT_NEAR(got.altitudeM, sent.altitudeM, 2e-5);
}

INSTANTIATE_TEST_SUITE_P(Lengths, SimFrameLength, ::testing::Values(32u, 33u, 34u));

TEST(SimFrame, NoFalseHeaderInsideAFrame) {
  // 0x05E6 in the low bytes of the altitude: E6 05 would end the frame early.
  const fs5sim::SimPosition sent{0.0, 0.0, 0x05E6 * 1.52587890625e-05};
  const std::vector<std::uint8_t> frame = fs5sim::EncodeFrame(sent, 32);
  // The scan starts at 2 because the first two bytes are the real header.
  for (std::size_t i = 2; i + 1 < frame.size(); ++i) EXPECT_FALSE(frame[i] == 0xE6 && frame[i + 1] == 0x05) << i;
  gps::FramePosition got;
  ASSERT_TRUE(gps::DecodeFrame(frame.data(), frame.size(), got));
  // This tolerance is about six altitude units wide, which leaves room for an encoded altitude
  // slightly off the one sent.
  EXPECT_NEAR(got.altitudeM, sent.altitudeM, 1e-4);
}

TEST(SimFrame, StreamOfFramesThroughTheLinkEngine) {
  fs5sim::FlightScript script;
  script.frameLength = 33;
  fs5sim::ScriptedFlight flight(script);
  // The engine recognises the end of a frame by the next header. The stream therefore opens with
  // one header, each frame is added without its own, and a header follows it; without the final
  // one the fifth position would not be reported.
  std::vector<std::uint8_t> stream = {0xE6, 0x05};
  std::vector<fs5sim::SimPosition> sent;
  for (int i = 0; i < 5; ++i) {
    sent.push_back(flight.Current());
    const std::vector<std::uint8_t> frame = fs5sim::EncodeFrame(flight.Current(), script.frameLength);
    stream.insert(stream.end(), frame.begin() + 2, frame.end());
    stream.insert(stream.end(), {0xE6, 0x05});
    flight.Step();
  }
  gps::LinkEngine engine;
  engine.Start();
  std::vector<std::uint8_t> reply;
  const gps::LinkEngine::Events events = engine.Receive(stream.data(), stream.size(), reply);
  EXPECT_TRUE(reply.empty());
  EXPECT_TRUE(events.handshakeComplete);
  ASSERT_EQ(events.positions.size(), sent.size());
  for (std::size_t i = 0; i < sent.size(); ++i) EXPECT_NEAR(events.positions[i].latitudeDeg, sent[i].latitudeDeg, 4e-8);
}

TEST(ScriptedFlight, StepsAlongTheHeadingAtTheSpeed) {
  fs5sim::FlightScript script;
  script.frameIntervalSec = 1.0;
  fs5sim::ScriptedFlight flight(script);
  flight.Step();
  const geo::CourseDistance moved = geo::RhumbCourseDistance(script.latitudeDeg, script.longitudeDeg,
                                                             flight.Current().latitudeDeg, flight.Current().longitudeDeg);
  EXPECT_NEAR(moved.course, 40.0, 1e-6);
  // One second at 150 kt is 150 / 3600 nm.
  EXPECT_NEAR(moved.distance, 150.0 / 3600.0, 1e-9);
}

TEST(ScriptedFlight, CircuitTurnsRightAfterEachLeg) {
  fs5sim::FlightScript script;
  script.headingDeg = 300.0;
  script.frameIntervalSec = 1.0;
  script.circuitLegSec = 2.0;
  fs5sim::ScriptedFlight flight(script);
  std::vector<double> headings;
  for (int i = 0; i < 8; ++i) {
    flight.Step();
    headings.push_back(flight.HeadingDeg());
  }
  // Headings are recorded after each step. The second step completes the first 2-second leg, so
  // 300 + 90 wraps to 30 there, and 300 appears just once at the start.
  EXPECT_EQ(headings, (std::vector<double>{300, 30, 30, 120, 120, 210, 210, 300}));
}

}  // namespace
