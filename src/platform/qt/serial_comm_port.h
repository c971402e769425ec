#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/comm_port.h"

class QSerialPort;
class QTimer;

// A serial device (or a pseudo-terminal) through the Qt serial port. COM1 to COM4 map to the
// host device paths given at construction. Data arrives through the Qt event loop of the
// thread that opened the port.
namespace platform::qt {

class SerialCommPort final : public CommPort {
 public:
  // Device paths of COM1..COM4.
  explicit SerialCommPort(std::array<std::string, 4> devicePaths);
  ~SerialCommPort() override;

  // "COMn" with n in 1..4 opens devicePaths[n - 1]; any other name fails.
  bool Open(const std::string& deviceName, const LineSettings& settings) override;
  bool IsOpen() const override;
  std::string FailureText() const override { return m_failure; }
  std::size_t Write(const std::uint8_t* data, std::size_t count) override;
  std::size_t Read(std::uint8_t* buffer, std::size_t capacity) override;
  // False on a device without modem lines (a pseudo-terminal); the port stays usable.
  bool SetDtr(bool raised) override;
  void SetReceiveNotify(std::function<void()> onReceived) override;
  void Close() override;

  StreamKind Kind() const override { return m_kind; }
  // What the device speaks (an NMEA receiver on a serial line, say).
  void SetKind(StreamKind kind) { m_kind = kind; }

  // The host path opened last.
  const std::string& OpenedPath() const { return m_openedPath; }

 private:
  std::array<std::string, 4> m_devicePaths;
  std::unique_ptr<QSerialPort> m_port;
  std::unique_ptr<QTimer> m_hangupCheck;
  std::function<void()> m_notify;
  std::string m_openedPath;
  std::string m_failure;
  StreamKind m_kind = StreamKind::NullModem;
};

}  // namespace platform::qt
