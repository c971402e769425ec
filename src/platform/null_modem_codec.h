#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The byte stream of a TCP null-modem link as DOS emulators speak it. Transparent: raw bytes
// both ways. Escaped (the emulators' default): a data byte 0xFF travels as FF FF, and a pair
// FF s with s != FF carries line states instead of data. Pure C++: the TCP transport and the
// simulator peer share it.
namespace platform {

inline constexpr std::uint8_t kNullModemEscape = 0xFF;

// Line-state bits the emulator sends (its serial port's outputs).
inline constexpr std::uint8_t kEmulatorRts = 0x01;
inline constexpr std::uint8_t kEmulatorDtr = 0x02;
inline constexpr std::uint8_t kEmulatorBreak = 0x04;
// Line-state bits sent to the emulator (its serial port's inputs).
inline constexpr std::uint8_t kRaiseCts = 0x01;
inline constexpr std::uint8_t kRaiseDsr = 0x02;

class NullModemCodec {
 public:
  explicit NullModemCodec(bool escaped) : m_escaped(escaped) {}

  bool Escaped() const { return m_escaped; }

  // Appends the wire form of `count` data bytes to `wire`.
  void Encode(const std::uint8_t* data, std::size_t count, std::vector<std::uint8_t>& wire) const;
  // Appends the wire form of a line-state pair (escaped mode only; `bits` is masked to the
  // low seven bits so that it never reads as an escaped 0xFF). Nothing in transparent mode.
  void EncodeLineState(std::uint8_t bits, std::vector<std::uint8_t>& wire) const;

  // Appends the data bytes of `count` wire bytes to `data`. A pair split across calls is
  // joined; line-state pairs are taken out and remembered, never turned into data.
  void Decode(const std::uint8_t* wire, std::size_t count, std::vector<std::uint8_t>& data);

  // The last line states received (escaped mode), and how many pairs carried them.
  std::uint8_t PeerLineState() const { return m_peerLineState; }
  int LineStatePairs() const { return m_lineStatePairs; }
  // True between the two bytes of a split pair.
  bool PendingEscape() const { return m_pendingEscape; }

 private:
  bool m_escaped;
  bool m_pendingEscape = false;
  std::uint8_t m_peerLineState = 0;
  int m_lineStatePairs = 0;
};

}  // namespace platform
