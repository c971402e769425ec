#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The receiver's side of the simulator link as a byte-in, byte-out state machine: the sync
// byte, the handshake with its echoes, frame assembly and decoding. No port, no timers.
namespace gps {

inline constexpr std::uint8_t kSyncByte = 0xE6;
inline constexpr std::uint8_t kHeaderByte2 = 0x05;
inline constexpr std::size_t kReceiveBufferBytes = 41;
inline constexpr std::size_t kMaxFrameBytes = 40;
inline constexpr std::size_t kReadChunkBytes = 512;

struct FramePosition {
  double latitudeDeg = 0.0;
  double longitudeDeg = 0.0;
  double altitudeM = 0.0;
};

// Decodes a frame of `length` bytes counted from its own header. Only lengths 32 to 34 carry a
// position; false for any other.
bool DecodeFrame(const std::uint8_t* frame, std::size_t length, FramePosition& position);

class LinkEngine {
 public:
  // Sync: sending sync bytes, nothing received (state 2); Handshake: bytes arriving (3);
  // Frames: handshake complete, assembling frames (4 and higher).
  enum class Phase : std::uint8_t { Sync, Handshake, Frames };

  struct Events {
    bool firstBytes = false;         // left Sync with this batch
    bool handshakeComplete = false;  // 0xE6 0x05 seen in Handshake
    std::vector<FramePosition> positions;  // decoded frames, in order
  };

  // Back to Sync with an empty buffer.
  void Start();

  // Handles one batch of received bytes; what must be written back, in order, is appended to
  // `reply`.
  Events Receive(const std::uint8_t* bytes, std::size_t count, std::vector<std::uint8_t>& reply);

  Phase CurrentPhase() const { return m_phase; }
  std::size_t Index() const { return m_index; }
  int HeaderScan() const { return m_headerScan; }

 private:
  void Handshake(std::uint8_t b, Events& events, std::vector<std::uint8_t>& reply);
  void Assemble(std::uint8_t b, Events& events);

  Phase m_phase = Phase::Sync;
  std::array<std::uint8_t, kReceiveBufferBytes> m_buffer{};
  std::size_t m_index = 0;
  int m_headerScan = 0;  // 1 after 0xE6 inside a frame, 2 after 0xE6 0x05
};

}  // namespace gps
