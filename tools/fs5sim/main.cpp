// pelmar-fs5sim: plays the flight simulator's side of the receiver's serial link over a
// pseudo-terminal or a TCP null-modem connection, flying a scripted circuit or straight leg.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "sim_peer.h"
#include "version/version.h"

namespace {

const char kUsage[] =
    "usage: pelmar-fs5sim (--pty | --listen HOST:PORT | --connect HOST:PORT) [--transparent]\n"
    "         [--lat DEG] [--lon DEG] [--heading DEG] [--speed KT] [--alt M] [--circuit LEG_S]\n"
    "         [--length 32|33|34] [--frames N] [--interval S] [--gap S] [--noise N] [--split]\n"
    "         [--merge N] [--pause S] [--seed N] [--timeout S]\n"
    "       pelmar-fs5sim --help | --version\n"
    "  TCP links are escaped as DOS emulators' null modems are unless --transparent.\n";

// Returns 2, which sets a bad command line apart from the 1 of a failed link.
int Usage() {
  std::cerr << kUsage;
  return 2;
}

// Splits at the last colon so that IPv6 hosts keep theirs: "[::1]:5000" gives host ::1 and port
// 5000. On failure host may already have changed, so callers must not use it then.
bool SplitHostPort(const std::string& text, std::string& host, std::uint16_t& port) {
  const std::size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  host = text.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  char* end = nullptr;
  const long value = std::strtol(text.c_str() + colon + 1, &end, 10);
  // Comparing end with the start of the digits catches an empty port, as in "host:". The range
  // test comes before the cast, which would otherwise wrap 65536 to 0.
  if (*end != '\0' || end == text.c_str() + colon + 1 || value < 0 || value > 65535) return false;
  port = static_cast<std::uint16_t>(value);
  return true;
}

// Accepts the text only if strtod uses all of it. The output is overwritten even on failure, which
// is harmless here because main then shows the usage text and ends.
bool Number(const std::string& text, double& value) {
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return !text.empty() && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  signal(SIGPIPE, SIG_IGN);
  fs5sim::PeerOptions options;
  enum class Mode { None, Pty, Listen, Connect } mode = Mode::None;
  std::string host;
  std::uint16_t port = 0;
  bool transparent = false;
  const std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    double v = 0.0;
    const auto value = [&](double& out) { return hasValue && Number(args[++i], out); };
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (a == "--version") {
      std::cout << "pelmar-fs5sim " PELMAR_VERSION "\n";
      return 0;
    } else if (a == "--pty") {
      mode = Mode::Pty;
    } else if ((a == "--listen" || a == "--connect") && hasValue) {
      mode = a == "--listen" ? Mode::Listen : Mode::Connect;
      if (!SplitHostPort(args[++i], host, port)) return Usage();
    } else if (a == "--transparent") {
      transparent = true;
    } else if (a == "--split") {
      options.split = true;
    } else if (a == "--lat" && value(options.script.latitudeDeg)) {
    } else if (a == "--lon" && value(options.script.longitudeDeg)) {
    } else if (a == "--heading" && value(options.script.headingDeg)) {
    } else if (a == "--speed" && value(options.script.speedKt)) {
    } else if (a == "--alt" && value(options.script.altitudeM)) {
    } else if (a == "--circuit" && value(options.script.circuitLegSec)) {
    } else if (a == "--interval" && value(options.script.frameIntervalSec)) {
    } else if (a == "--gap" && value(options.frameGapSec)) {
    } else if (a == "--pause" && value(options.pauseSec)) {
    } else if (a == "--timeout" && value(options.timeoutSec)) {
    } else if (a == "--length" && value(v) && v >= 32 && v <= 34) {
      options.script.frameLength = static_cast<std::size_t>(v);
    } else if (a == "--frames" && value(v) && v >= 1 && v <= 1e6) {
      options.frames = static_cast<std::size_t>(v);
    } else if (a == "--noise" && value(v) && v >= 0 && v <= 4096) {
      options.noiseBytes = static_cast<std::size_t>(v);
    } else if (a == "--merge" && value(v) && v >= 1 && v <= 100) {
      options.merge = static_cast<std::size_t>(v);
    } else if (a == "--seed" && value(v) && v >= 0 && v <= 4e9) {
      options.seed = static_cast<std::uint32_t>(v);
    } else {
      return Usage();
    }
  }
  if (mode == Mode::None || options.timeoutSec <= 0.0 || options.timeoutSec > 86400.0) return Usage();

  int fd = -1;
  int slaveFd = -1;
  if (mode == Mode::Pty) {
    std::string slavePath;
    fd = fs5sim::OpenPseudoTerminal(slavePath, slaveFd);
    if (fd < 0) {
      std::cerr << "pelmar-fs5sim: cannot open a pseudo-terminal\n";
      return 1;
    }
    std::printf("pty %s\n", slavePath.c_str());
  } else {
    options.escaped = !transparent;
    if (mode == Mode::Listen) {
      const int listenFd = fs5sim::ListenTcp(host, port);
      if (listenFd < 0) {
        std::cerr << "pelmar-fs5sim: " << host << ":" << port << ": cannot listen\n";
        return 1;
      }
      std::printf("listening %s:%u\n", host.c_str(), static_cast<unsigned>(port));
      std::fflush(stdout);
      fd = fs5sim::AcceptTcp(listenFd, options.timeoutSec);
      close(listenFd);
    } else {
      fd = fs5sim::ConnectTcp(host, port, options.timeoutSec);
    }
    if (fd < 0) {
      std::cerr << "pelmar-fs5sim: " << host << ":" << port << ": no connection\n";
      return 1;
    }
  }
  std::fflush(stdout);
  const int status = fs5sim::RunPeer(fd, options, std::cerr);
  close(fd);
  if (slaveFd >= 0) close(slaveFd);
  return status;
}
