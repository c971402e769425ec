#include "platform/qt/serial_comm_port.h"

#include <QSerialPort>
#include <QTimer>
#include <poll.h>

namespace platform::qt {

namespace {

// Both queues of the original driver held 4096 bytes; Qt's read buffer has no limit by
// default, which a peer that floods the line must not turn into unbounded memory.
constexpr qint64 kReadBufferBytes = 4096;
constexpr int kHangupCheckMs = 100;

QSerialPort::Parity ParityOf(int windowsParity) {
  switch (windowsParity) {
    case 1: return QSerialPort::OddParity;
    case 2: return QSerialPort::EvenParity;
    case 3: return QSerialPort::MarkParity;
    case 4: return QSerialPort::SpaceParity;
    default: return QSerialPort::NoParity;
  }
}

QSerialPort::StopBits StopBitsOf(int windowsStopBits) {
  switch (windowsStopBits) {
    case 1: return QSerialPort::OneAndHalfStop;
    case 2: return QSerialPort::TwoStop;
    default: return QSerialPort::OneStop;
  }
}

// Qt has no DTR/DSR flow control; hardware flow control is the nearest line-level handshake.
QSerialPort::FlowControl FlowOf(FlowControl flow) {
  return flow == FlowControl::XonXoff ? QSerialPort::SoftwareControl : QSerialPort::HardwareControl;
}

}  // namespace

SerialCommPort::SerialCommPort(std::array<std::string, 4> devicePaths)
    : m_devicePaths(std::move(devicePaths)) {}

SerialCommPort::~SerialCommPort() { Close(); }

bool SerialCommPort::Open(const std::string& deviceName, const LineSettings& settings) {
  Close();
  m_failure.clear();
  if (deviceName.size() != 4 || deviceName.compare(0, 3, "COM") != 0) {
    m_failure = "no such port";
    return false;
  }
  const int port = deviceName[3] - '0';
  if (port < 1 || port > 4 || m_devicePaths[port - 1].empty()) {
    m_failure = "no device is mapped to it";
    return false;
  }
  if (settings.dataBits < 5 || settings.dataBits > 8 || settings.baudRate <= 0) {
    m_failure = m_devicePaths[port - 1] + ": " + std::to_string(settings.dataBits) +
                " data bits at " + std::to_string(settings.baudRate) + " baud cannot be set";
    return false;
  }
  m_openedPath = m_devicePaths[port - 1];

  auto serial = std::make_unique<QSerialPort>();
  serial->setPortName(QString::fromStdString(m_openedPath));
  serial->setReadBufferSize(kReadBufferBytes);
  if (!serial->open(QIODevice::ReadWrite)) {
    m_failure = m_openedPath + ": " + serial->errorString().toStdString();
    return false;
  }
  const bool configured = serial->setBaudRate(settings.baudRate) &&
                          serial->setDataBits(static_cast<QSerialPort::DataBits>(settings.dataBits)) &&
                          serial->setParity(ParityOf(settings.parity)) &&
                          serial->setStopBits(StopBitsOf(settings.stopBits)) &&
                          serial->setFlowControl(FlowOf(settings.flow));
  if (!configured) {
    m_failure = m_openedPath + ": " + serial->errorString().toStdString();
    return false;
  }
  QObject::connect(serial.get(), &QSerialPort::readyRead, [this] {
    if (m_notify) m_notify();
  });
  m_port = std::move(serial);
  // A device that went away (a pseudo-terminal whose master closed, an unplugged adapter)
  // reads as an endless end of file that Qt does not report and that would wake the event
  // loop for ever: close it instead, and the receiver waits as on a dead line.
  m_hangupCheck = std::make_unique<QTimer>();
  QObject::connect(m_hangupCheck.get(), &QTimer::timeout, [this] {
    pollfd p{static_cast<int>(m_port->handle()), 0, 0};
    if (poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      m_hangupCheck->stop();
      m_port->close();
    }
  });
  m_hangupCheck->start(kHangupCheckMs);
  return true;
}

bool SerialCommPort::IsOpen() const { return m_port && m_port->isOpen(); }

std::size_t SerialCommPort::Write(const std::uint8_t* data, std::size_t count) {
  if (!IsOpen()) return 0;
  const qint64 written = m_port->write(reinterpret_cast<const char*>(data), static_cast<qint64>(count));
  return written < 0 ? 0 : static_cast<std::size_t>(written);
}

std::size_t SerialCommPort::Read(std::uint8_t* buffer, std::size_t capacity) {
  if (!IsOpen()) return 0;
  const qint64 n = m_port->read(reinterpret_cast<char*>(buffer), static_cast<qint64>(capacity));
  return n < 0 ? 0 : static_cast<std::size_t>(n);
}

bool SerialCommPort::SetDtr(bool raised) {
  if (!IsOpen()) return false;
  const bool ok = m_port->setDataTerminalReady(raised);
  // A pseudo-terminal has no modem lines: the error is expected and must not stick to the port.
  if (!ok) m_port->clearError();
  return ok;
}

void SerialCommPort::SetReceiveNotify(std::function<void()> onReceived) { m_notify = std::move(onReceived); }

void SerialCommPort::Close() {
  m_notify = nullptr;
  m_hangupCheck.reset();
  if (m_port) {
    m_port->disconnect();
    m_port->close();
    m_port.reset();
  }
}

}  // namespace platform::qt
