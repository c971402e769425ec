/*
 * Plays the simulator's end of a serial link over an already open descriptor, and opens such
 * descriptors as a pseudo-terminal or a TCP connection. RunPeer waits for the receiver's sync
 * byte, then sends the frames of a ScriptedFlight, with noise, splitting, merging and pauses as
 * the options ask. Its traffic goes through one Link, which applies the null-modem codec both ways
 * and holds a single deadline for the whole session. The caller owns the descriptors returned here
 * and closes them after RunPeer.
 */
#include "sim_peer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ostream>
#include <random>
#include <thread>
#include <vector>

#include "platform/null_modem_codec.h"

namespace fs5sim {

namespace {

using Clock = std::chrono::steady_clock;

class Link {
 public:
  // The clock starts here and is never reset, so timeoutSec covers the handshake and all the
  // frames together, not each wait. The descriptor is borrowed and not closed.
  Link(int fd, const PeerOptions& options)
      : m_fd(fd),
        m_codec(options.escaped),
        m_deadline(Clock::now() + std::chrono::milliseconds(static_cast<long>(options.timeoutSec * 1000))) {}

  bool Expired() const { return Clock::now() >= m_deadline; }

  // Reads what the receiver sent for up to `waitSec`; true when a sync byte came.
  bool Drain(double waitSec) {
    const auto until = std::min(m_deadline, Clock::now() + std::chrono::milliseconds(static_cast<long>(waitSec * 1000)));
    bool sawSync = false;
    // The body runs at least once, so a zero wait or a passed deadline still picks up bytes that
    // have already arrived. A continue goes to the time check at the bottom.
    do {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
      pollfd p{m_fd, POLLIN, 0};
      // A negative timeout would make poll wait without limit, so time already used up counts as
      // zero.
      const int ready = poll(&p, 1, static_cast<int>(left < 0 ? 0 : left));
      if (ready < 0 && errno != EINTR) return sawSync;
      if (ready <= 0) continue;
      std::uint8_t wire[512];
      const ssize_t n = read(m_fd, wire, sizeof wire);
      if (n <= 0) {
        m_closed = n == 0 || errno != EAGAIN;
        // A pseudo-terminal without its reader reports a hang-up: wait instead of spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // The end of a socket is final, so the rest of the wait is pointless. For a
        // pseudo-terminal the loop goes on until the time is up.
        if (m_closed && m_socket) return sawSync;
        continue;
      }
      std::vector<std::uint8_t> data;
      m_codec.Decode(wire, static_cast<std::size_t>(n), data);
      // The sync byte is looked for in the decoded data, not on the raw wire. Finding it does not
      // end the wait, so whatever else arrives in this time is consumed as well.
      for (std::uint8_t b : data) sawSync = sawSync || b == 0xE6;
    } while (Clock::now() < until);
    return sawSync;
  }

  // One write of data bytes (escaped as needed), optionally led by a line-state pair.
  bool Send(const std::vector<std::uint8_t>& data, bool lineStateFirst) {
    std::vector<std::uint8_t> wire;
    if (lineStateFirst) m_codec.EncodeLineState(platform::kEmulatorRts | platform::kEmulatorDtr, wire);
    m_codec.Encode(data.data(), data.size(), wire);
    std::size_t done = 0;
    // A write may take only part of the buffer, so the loop goes on from where it stopped. False
    // means that the deadline passed or the link failed, perhaps with some bytes already sent.
    while (done < wire.size()) {
      if (Expired()) return false;
      // MSG_NOSIGNAL exists only for send, and send works only on sockets, so a pseudo-terminal
      // needs plain write.
      const ssize_t n = m_socket ? send(m_fd, wire.data() + done, wire.size() - done, MSG_NOSIGNAL)
                                 : write(m_fd, wire.data() + done, wire.size() - done);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        continue;
      }
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    return true;
  }

  // Call this before the first Drain or Send, since both choose their behaviour by it and the
  // default is a terminal.
  void SetSocket(bool socket) { m_socket = socket; }
  bool Closed() const { return m_closed; }

 private:
  int m_fd;
  platform::NullModemCodec m_codec;
  Clock::time_point m_deadline;
  bool m_socket = false;
  bool m_closed = false;
};

// Asking for a socket option fails on a descriptor that is not a socket, which is all the test
// needs; the type itself is not used.
bool IsSocket(int fd) {
  int type = 0;
  socklen_t length = sizeof type;
  return getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) == 0;
}

// Accepts numeric IPv4 and IPv6 addresses only. inet_pton does not resolve names, so "localhost"
// returns false.
bool FillAddress(const std::string& host, std::uint16_t port, sockaddr_storage& address, socklen_t& length) {
  std::memset(&address, 0, sizeof address);
  auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
  if (inet_pton(AF_INET, host.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(port);
    length = sizeof *v4;
    return true;
  }
  if (inet_pton(AF_INET6, host.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(port);
    length = sizeof *v6;
    return true;
  }
  return false;
}

// Turns off the batching of small writes. Otherwise the short pieces sent under --split could be
// held back and joined before they leave.
void LowDelay(int fd) {
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

}  // namespace

// Returns 0 once all the frames have been written, or 1 after logging why it stopped.
int RunPeer(int fd, const PeerOptions& options, std::ostream& log) {
  Link link(fd, options);
  link.SetSocket(IsSocket(fd));
  // A fixed seed repeats the same noise bytes and piece sizes, so a run that upset the receiver
  // can be played again.
  std::mt19937 random(options.seed);
  const auto junk = [&](std::size_t count) {
    std::vector<std::uint8_t> bytes;
    while (bytes.size() < count) {
      const auto b = static_cast<std::uint8_t>(random() & 0xFF);
      if (b != 0xE6) bytes.push_back(b);  // a sync byte would start the handshake
    }
    return bytes;
  };

  // The emulator announces its raised RTS and DTR when the link comes up.
  if (options.escaped && !link.Send({}, true)) {
    log << "link closed\n";
    return 1;
  }
  // Listens in slices of 50 ms so that the deadline and a closed link are noticed between them.
  while (!link.Drain(0.05)) {
    if (link.Expired() || link.Closed()) {
      log << "no sync byte from the receiver\n";
      return 1;
    }
  }
  // This noise goes out ahead of the first frame's header, so the receiver has to find the header
  // behind it.
  if (options.noiseBytes > 0 && !link.Send(junk(options.noiseBytes), false)) {
    log << "link closed\n";
    return 1;
  }
  link.Drain(0.05);

  ScriptedFlight flight(options.script);
  const std::vector<std::uint8_t> header = {0xE6, 0x05};
  std::vector<std::uint8_t> pending = header;  // the handshake is the first frame's header
  std::size_t writes = 0;
  for (std::size_t frame = 0; frame < options.frames; ++frame) {
    const std::vector<std::uint8_t> bytes = EncodeFrame(flight.Current(), options.script.frameLength);
    flight.Step();
    // The header of this frame is already in pending or on the wire, so only the body is added,
    // followed by the next frame's header. With 32-byte frames the first write carries 2 + 30 + 2
    // = 34 data bytes and later ones 32, noise aside.
    pending.insert(pending.end(), bytes.begin() + 2, bytes.end());
    pending.insert(pending.end(), header.begin(), header.end());
    if (options.noiseBytes > 0 && frame % 5 == 4) {
      // A frame too short to decode: the receiver drops it and goes on.
      const std::vector<std::uint8_t> shortFrame = junk(7);
      pending.insert(pending.end(), shortFrame.begin(), shortFrame.end());
      pending.insert(pending.end(), header.begin(), header.end());
    }
    const bool last = frame + 1 == options.frames;
    // Frames gather until merge of them are waiting, and the last one flushes the remainder: with
    // merge 3 and 7 frames, writes follow frames 3, 6 and 7. A merge of 0 counts as 1.
    if (!last && (frame + 1) % (options.merge == 0 ? 1 : options.merge) != 0) continue;
    std::size_t at = 0;
    while (at < pending.size()) {
      std::size_t piece = pending.size() - at;
      // Pieces are 1 to 5 bytes long, so headers and fields get cut at arbitrary places.
      if (options.split) piece = std::min<std::size_t>(piece, 1 + random() % 5);
      const std::vector<std::uint8_t> part(pending.begin() + static_cast<long>(at),
                                           pending.begin() + static_cast<long>(at + piece));
      // Emulators send line states ahead of buffered data, sometimes in the same segment.
      if (!link.Send(part, options.escaped && writes++ % 4 == 0)) {
        log << "link closed after " << frame << " frames\n";
        return 1;
      }
      at += piece;
      if (options.split) link.Drain(0.002);
    }
    pending.clear();
    // Drain serves as the pause here, which also keeps the receiver's own bytes from piling up
    // unread.
    link.Drain(options.frameGapSec);
    if (options.pauseSec > 0.0 && frame + 1 == options.frames / 2) link.Drain(options.pauseSec);
  }
  // Time for the receiver to read the last frame before the line goes away.
  link.Drain(0.5);
  return 0;
}

// Returns the master, or -1 on failure. A slave that cannot be opened is not a failure: slaveFd is
// then -1, and callers must test it before closing.
int OpenPseudoTerminal(std::string& slavePath, int& slaveFd) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0) return -1;
  char name[128];
  // The slave must be granted and unlocked before it can be opened, by this process or by the
  // receiver.
  if (grantpt(master) != 0 || unlockpt(master) != 0 || ptsname_r(master, name, sizeof name) != 0) {
    close(master);
    return -1;
  }
  slavePath = name;
  // Held open so that the master never sees a hang-up between the receiver's opens, and set
  // raw so that nothing is echoed or translated before the receiver configures the line.
  slaveFd = open(name, O_RDWR | O_NOCTTY);
  if (slaveFd >= 0) {
    termios raw{};
    if (tcgetattr(slaveFd, &raw) == 0) {
      cfmakeraw(&raw);
      tcsetattr(slaveFd, TCSANOW, &raw);
    }
  }
  return master;
}

// The port is read and written: with 0 the system picks a free one, and getsockname brings the
// actual number back to the caller.
int ListenTcp(const std::string& host, std::uint16_t& port) {
  sockaddr_storage address{};
  socklen_t length = 0;
  if (!FillAddress(host, port, address, length)) return -1;
  const int fd = socket(address.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  int one = 1;
  // Lets a new run bind the same port while connections of the previous one are still winding
  // down.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd, 1) != 0) {
    close(fd);
    return -1;
  }
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.ss_family == AF_INET ? reinterpret_cast<sockaddr_in*>(&address)->sin_port
                                            : reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
  return fd;
}

int AcceptTcp(int listenFd, double timeoutSec) {
  pollfd p{listenFd, POLLIN, 0};
  // accept alone has no time limit, so poll does the waiting. The listening socket stays open for
  // the caller to close.
  if (poll(&p, 1, static_cast<int>(timeoutSec * 1000)) <= 0) return -1;
  const int fd = accept(listenFd, nullptr, nullptr);
  if (fd >= 0) LowDelay(fd);
  return fd;
}

int ConnectTcp(const std::string& host, std::uint16_t port, double timeoutSec) {
  sockaddr_storage address{};
  socklen_t length = 0;
  if (!FillAddress(host, port, address, length)) return -1;
  const auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<long>(timeoutSec * 1000));
  // Tries again every 100 ms, so the simulator may be started before the other side listens. Each
  // try needs a fresh socket, because after a failed connect the old one is in no defined state.
  do {
    const int fd = socket(address.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0) {
      LowDelay(fd);
      return fd;
    }
    close(fd);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (Clock::now() < deadline);
  return -1;
}

}  // namespace fs5sim
