// libFuzzer target: bytes from the simulator link through the receiver's link engine, in
// batches whose sizes the input chooses, from each starting phase.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gps/link_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  gps::LinkEngine engine;
  engine.Start();
  // The first byte: bit 0 skips the handshake (bytes as they arrive after it), the rest
  // bound the batch size.
  const std::size_t maxBatch = 1 + (data[0] >> 1);
  std::size_t at = 1;
  if ((data[0] & 1) != 0) {
    const std::uint8_t handshake[] = {gps::kSyncByte, gps::kHeaderByte2};
    std::vector<std::uint8_t> reply;
    engine.Receive(handshake, 2, reply);
    if (engine.CurrentPhase() != gps::LinkEngine::Phase::Frames) std::abort();
  }
  while (at < size) {
    const std::size_t batch = std::min(maxBatch, size - at);
    std::vector<std::uint8_t> reply;
    const gps::LinkEngine::Events events = engine.Receive(data + at, batch, reply);
    // An echo, or a sync byte and an echo, per byte at most; the buffer never overflows.
    if (reply.size() > 2 * batch || engine.Index() > gps::kReceiveBufferBytes) std::abort();
    // A frame needs at least 32 bytes after the handshake.
    if (events.positions.size() > (batch + gps::kMaxFrameBytes) / 30 + 1) std::abort();
    at += batch;
  }
  return 0;
}
