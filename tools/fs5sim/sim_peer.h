#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "sim_flight.h"

// The simulator's end of the link over a file descriptor: a pseudo-terminal's master side or
// a TCP socket. Every wait is bounded by the deadline of the options.
namespace fs5sim {

struct PeerOptions {
  FlightScript script;
  std::size_t frames = 50;  // position frames to send
  bool escaped = false;  // TCP null-modem escaping (the emulators' default)
  std::size_t noiseBytes = 0;  // junk before the handshake (echoed back) and short junk frames
  bool split = false;  // frames written in small pieces
  std::size_t merge = 1;  // frames per write
  double pauseSec = 0.0;  // silence after half the frames
  double frameGapSec = 0.1;  // real time between writes
  double timeoutSec = 30.0;  // the whole run, waiting included
  std::uint32_t seed = 1;  // noise and split sizes
};

// Runs the link: waits for the receiver's sync byte, sends the handshake and the frames, and
// lingers briefly so that the last bytes are read. Returns 0, or 1 with a message on `log`.
int RunPeer(int fd, const PeerOptions& options, std::ostream& log);

// A pseudo-terminal in raw mode; returns the master side and its slave path, or -1.
int OpenPseudoTerminal(std::string& slavePath, int& slaveFd);

// Numeric host (IPv4 or IPv6) and port. Listen binds and returns the listening socket (port 0
// picks a free one, written back); Accept waits until the deadline. Connect retries until
// the deadline, as an emulator's client does while the listener is not up yet.
int ListenTcp(const std::string& host, std::uint16_t& port);
int AcceptTcp(int listenFd, double timeoutSec);
int ConnectTcp(const std::string& host, std::uint16_t port, double timeoutSec);

}  // namespace fs5sim
