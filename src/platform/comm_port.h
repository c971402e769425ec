#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// A serial communications port as a byte stream: open with line settings, write, read what has
// arrived, be told when bytes arrive, close. Serial devices, TCP null-modem links and the test
// loopback are interchangeable behind it.
namespace platform {

enum class FlowControl : std::uint8_t { XonXoff = 0, RtsCts = 1, DtrDsr = 2 };

// The line settings of a device control block.
struct LineSettings {
  int baudRate = 300;  // bits per second
  int dataBits = 8;
  int parity = 0;    // Windows parity code: 0 none, 1 odd, 2 even, 3 mark, 4 space
  int stopBits = 0;  // Windows stop-bits code: 0 one, 1 one and a half, 2 two
  FlowControl flow = FlowControl::RtsCts;
  bool operator==(const LineSettings&) const = default;
};

// What the bytes of a port carry: the simulator's null-modem frames, NMEA 0183 sentences, gpsd
// JSON reports, or X-Plane's ForeFlight datagrams (one per line).
enum class StreamKind : std::uint8_t { NullModem, Nmea, Gpsd, Xgps };

class CommPort {
 public:
  CommPort() = default;
  CommPort(const CommPort&) = delete;
  CommPort& operator=(const CommPort&) = delete;
  virtual ~CommPort() = default;

  // `deviceName` is the program's name of the port ("COM3"); the implementation maps it to its
  // device. False when the device cannot be opened or configured.
  virtual bool Open(const std::string& deviceName, const LineSettings& settings) = 0;
  virtual bool IsOpen() const = 0;
  // Why the last Open failed, or the link that open started went down before it came up: the
  // device or address and the reason ("/dev/ttyS1: Permission denied"); empty when unknown.
  virtual std::string FailureText() const { return {}; }
  // Queues bytes for the peer; returns how many were taken.
  virtual std::size_t Write(const std::uint8_t* data, std::size_t count) = 0;
  // Moves up to `capacity` received bytes into `buffer`; returns how many.
  virtual std::size_t Read(std::uint8_t* buffer, std::size_t capacity) = 0;
  // Raises or lowers DTR; false where the device has no modem lines (the link goes on).
  virtual bool SetDtr(bool raised) = 0;
  // Called on the user-interface thread whenever bytes have arrived; an empty function stops
  // the notification.
  virtual void SetReceiveNotify(std::function<void()> onReceived) = 0;
  virtual void Close() = 0;

  virtual StreamKind Kind() const { return StreamKind::NullModem; }
  // How many peers the port has taken since it opened; a change tells of a new peer (a
  // restarted simulator, a reconnection), which must be greeted afresh.
  virtual std::uint32_t PeerCount() const { return 0; }
};

}  // namespace platform
