/*
 * Turns the link's raw bytes into replies and decoded positions, one byte at a time, so a batch
 * may end anywhere. Receive leaves Sync on the first byte, Handshake echoes until it meets 0xE6
 * 0x05, and Assemble then collects frames and passes them to DecodeFrame. Phase, index and header
 * scan carry over between batches; Start resets them.
 */
#include "gps/link_engine.h"

namespace gps {

namespace {

std::int32_t LittleEndian32(const std::uint8_t* p) {
  const std::uint32_t u = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                          static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
  return static_cast<std::int32_t>(u);
}

// Degrees per unit of 1/256 (90/10001750) and per 2^-24 of a turn; metres per 1/65536.
constexpr double kLatitudeDegPerUnit = 8.998425275576774e-06;
constexpr double kLongitudeDegPerUnit = 2.1457672119140625e-05;
constexpr double kAltitudeMPerUnit = 1.52587890625e-05;

}  // namespace

bool DecodeFrame(const std::uint8_t* frame, std::size_t length, FramePosition& position) {
  // Offsets run from the frame's end, so this check keeps the reads inside it: at 32 bytes
  // latitude starts at byte 2, just after the header.
  if (length < 32 || length > 34) return false;
  position.latitudeDeg = LittleEndian32(frame + length - 30) * (1.0 / 256.0) * kLatitudeDegPerUnit;
  position.longitudeDeg = LittleEndian32(frame + length - 23) * (1.0 / 256.0) * kLongitudeDegPerUnit;
  position.altitudeM = LittleEndian32(frame + length - 19) * kAltitudeMPerUnit;
  return true;
}

void LinkEngine::Start() {
  m_phase = Phase::Sync;
  m_index = 0;
  m_headerScan = 0;
}

LinkEngine::Events LinkEngine::Receive(const std::uint8_t* bytes, std::size_t count,
                                       std::vector<std::uint8_t>& reply) {
  Events events;
  if (count == 0) return events;
  if (m_phase == Phase::Sync) {
    m_phase = Phase::Handshake;
    events.firstBytes = true;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (m_phase == Phase::Handshake) {
      Handshake(bytes[i], events, reply);
    } else {
      Assemble(bytes[i], events);
    }
  }
  return events;
}

// An 0xE6 is held back until the next byte decides: 0x41 0xE6 0x10 is echoed whole, but 0xE6 0x05
// ends the handshake without an echo.
void LinkEngine::Handshake(std::uint8_t b, Events& events, std::vector<std::uint8_t>& reply) {
  if (m_index == 0) {
    if (b == kSyncByte) {
      m_buffer[0] = b;
      m_index = 1;
    } else {
      reply.push_back(b);
    }
    return;
  }
  if (b == kHeaderByte2) {
    m_buffer[1] = b;
    m_index = 2;
    // m_index stays 2, so this header also opens the first frame.
    m_phase = Phase::Frames;
    m_headerScan = 0;
    events.handshakeComplete = true;
  } else {
    m_index = 0;
    reply.push_back(kSyncByte);
    reply.push_back(b);
  }
}

void LinkEngine::Assemble(std::uint8_t b, Events& events) {
  // m_index is at most 40 here, so the 41-byte buffer has room for the byte that proves a frame
  // too long.
  m_buffer[m_index++] = b;
  if (m_index == 1) {
    if (b != kSyncByte) m_index = 0;
    return;
  }
  if (m_index == 2) {
    if (b != kHeaderByte2) m_index = 0;
    return;
  }
  if (m_headerScan != 0) {
    if (b == kHeaderByte2) {
      m_headerScan = 2;
      // Takes the next frame's header off the count, so a 32-byte frame is decoded with length 32,
      // not 34.
      m_index -= 2;
    } else {
      m_headerScan = 0;
    }
  }
  if (m_headerScan == 2) {
    // The next frame's header ends this one; its 0xE6 0x05 stand where every frame's do.
    FramePosition position;
    if (DecodeFrame(m_buffer.data(), m_index, position)) events.positions.push_back(position);
    m_index = 2;
    m_headerScan = 0;
  } else if (m_index > kMaxFrameBytes) {
    // Too long: dropped. A sync byte here may open the next frame, and must not be stored
    // past the buffer's end.
    m_index = 0;
    m_headerScan = 0;
    if (b == kSyncByte) {
      m_buffer[0] = b;
      m_index = 1;
    }
  } else if (b == kSyncByte) {
    m_headerScan = 1;
  }
}

}  // namespace gps
