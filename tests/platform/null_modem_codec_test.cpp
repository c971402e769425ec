/*
 * Exercises the byte escaping of a null-modem link in both directions, mostly from tables of
 * cases. With escaping on, a data byte 0xFF travels doubled, while 0xFF followed by a different
 * byte reports the peer's line state and stays out of the data; with it off, bytes pass unchanged.
 * A codec keeps half a pair between Decode calls, so the decode cases feed one codec piece by
 * piece and check its output and state at the end.
 */
#include "platform/null_modem_codec.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

struct EncodeCase {
  bool escaped;
  Bytes data;
  Bytes wire;
};

class NullModemEncode : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(NullModemEncode, WireForm) {
  const EncodeCase& c = GetParam();
  Bytes wire;
  platform::NullModemCodec(c.escaped).Encode(c.data.data(), c.data.size(), wire);
  EXPECT_EQ(wire, c.wire);
}

// Each 0xFF is doubled on its own, so 01 FF FF 02 becomes six bytes: 01, FF FF, FF FF, 02.
INSTANTIATE_TEST_SUITE_P(Cases, NullModemEncode,
                         ::testing::Values(EncodeCase{true, {0xE6, 0x05}, {0xE6, 0x05}},
                                           EncodeCase{true, {0xFF}, {0xFF, 0xFF}},
                                           EncodeCase{true, {0x01, 0xFF, 0xFF, 0x02}, {0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x02}},
                                           EncodeCase{false, {0x01, 0xFF, 0x02}, {0x01, 0xFF, 0x02}}));

struct DecodeCase {
  const char* name;
  bool escaped;
  std::vector<Bytes> pieces;  // wire bytes as they arrive, one Decode call each
  Bytes data;
  // The last state received wins while the count covers them all: FF 03 FF 02 ends with state 2
  // and two pairs.
  std::uint8_t lineState;
  int lineStatePairs;
};

class NullModemDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(NullModemDecode, DataAndLineStates) {
  const DecodeCase& c = GetParam();
  platform::NullModemCodec codec(c.escaped);
  Bytes data;
  // All pieces decode into the same vector, so Decode has to append: "doubled_split" yields 10
  // from the first call, then FF 11 from the second.
  for (const Bytes& piece : c.pieces) codec.Decode(piece.data(), piece.size(), data);
  EXPECT_EQ(data, c.data);
  EXPECT_EQ(codec.PeerLineState(), c.lineState);
  EXPECT_EQ(codec.LineStatePairs(), c.lineStatePairs);
  EXPECT_FALSE(codec.PendingEscape());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NullModemDecode,
    ::testing::Values(
        DecodeCase{"doubled", true, {{0xFF, 0xFF}}, {0xFF}, 0, 0},
        DecodeCase{"doubled_split", true, {{0x10, 0xFF}, {0xFF, 0x11}}, {0x10, 0xFF, 0x11}, 0, 0},
        DecodeCase{"line_state_ahead_of_data", true, {{0xFF, 0x03, 0xE6, 0x05}}, {0xE6, 0x05}, 3, 1},
        DecodeCase{"line_state_split", true, {{0xE6, 0xFF}, {0x01}, {0x05}}, {0xE6, 0x05}, 1, 1},
        DecodeCase{"break_then_doubled", true, {{0xFF, 0x04, 0xFF}, {0xFF}}, {0xFF}, 4, 1},
        DecodeCase{"line_states_only", true, {{0xFF, 0x03, 0xFF, 0x02}}, {}, 2, 2},
        DecodeCase{"transparent_keeps_ff", false, {{0xFF, 0x03, 0xFF}}, {0xFF, 0x03, 0xFF}, 0, 0}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(NullModemCodec, SplitPairIsHeldUntilItsSecondByte) {
  platform::NullModemCodec codec(true);
  Bytes data;
  const std::uint8_t first[] = {0x41, 0xFF};
  codec.Decode(first, 2, data);
  EXPECT_EQ(data, Bytes{0x41});
  EXPECT_TRUE(codec.PendingEscape());
}

TEST(NullModemCodec, LineStatePairNeverReadsAsDoubledData) {
  Bytes wire;
  // A state of 0xFF sent as it stands would give FF FF, which a decoder takes for one data byte.
  platform::NullModemCodec(true).EncodeLineState(0xFF, wire);
  ASSERT_EQ(wire.size(), 2u);
  EXPECT_EQ(wire[0], 0xFF);
  EXPECT_NE(wire[1], 0xFF);
  wire.clear();
  // Without escaping the stream has no room for a line state, so nothing is written.
  platform::NullModemCodec(false).EncodeLineState(0x03, wire);
  EXPECT_TRUE(wire.empty());
}

}  // namespace
