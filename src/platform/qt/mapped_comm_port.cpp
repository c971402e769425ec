#include "platform/qt/mapped_comm_port.h"

#include <array>

#include "platform/qt/serial_comm_port.h"

namespace platform::qt {

namespace {

constexpr char kListenPrefix[] = "tcp:";
constexpr char kConnectPrefix[] = "tcp-connect:";
constexpr char kTransparentSuffix[] = ",transparent";
constexpr char kNmeaSuffix[] = ",nmea";

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// The address of a text source: "HOST:PORT", or a bare port (or nothing) on the loopback
// address with the source's usual port.
std::optional<TcpEndpoint> TextAddress(const std::string& address, std::uint16_t usualPort) {
  if (address.empty()) {
    if (usualPort == 0) return std::nullopt;
    TcpEndpoint endpoint;
    endpoint.port = usualPort;
    return endpoint;
  }
  if (address.find(':') == std::string::npos) return ParseTcpAddress("127.0.0.1:" + address);
  return ParseTcpAddress(address);
}

struct TextForm {
  const char* prefix;
  StreamKind kind;
  bool udp;
  std::uint16_t usualPort;
};

constexpr TextForm kTextForms[] = {
    {"nmea-udp:", StreamKind::Nmea, true, 0},
    {"xgps-udp:", StreamKind::Xgps, true, 49002},
    {"nmea-tcp:", StreamKind::Nmea, false, 0},
    {"gpsd:", StreamKind::Gpsd, false, 2947},
};

}  // namespace

std::optional<CommTarget> ParseCommTarget(const std::string& text) {
  CommTarget target;
  for (const TextForm& form : kTextForms) {
    if (!StartsWith(text, form.prefix)) continue;
    const std::optional<TcpEndpoint> at = TextAddress(text.substr(std::string(form.prefix).size()), form.usualPort);
    if (!at) return std::nullopt;
    target.kind = form.kind;
    if (form.udp) {
      target.udp = UdpEndpoint{at->host, at->port, form.kind};
    } else {
      if (at->port == 0) return std::nullopt;  // nothing to connect to
      TcpEndpoint endpoint = *at;
      endpoint.listen = false;
      endpoint.escaped = false;
      endpoint.kind = form.kind;
      endpoint.reconnect = true;
      target.tcp = endpoint;
    }
    return target;
  }
  const std::string nmeaSuffix = kNmeaSuffix;
  if (text.size() >= nmeaSuffix.size() &&
      text.compare(text.size() - nmeaSuffix.size(), nmeaSuffix.size(), nmeaSuffix) == 0) {
    if (text.size() == nmeaSuffix.size()) return std::nullopt;
    target.devicePath = text.substr(0, text.size() - nmeaSuffix.size());
    target.kind = StreamKind::Nmea;
    return target;
  }
  const bool connect = StartsWith(text, kConnectPrefix);
  if (!connect && !StartsWith(text, kListenPrefix)) {
    if (text.empty()) return std::nullopt;
    target.devicePath = text;
    return target;
  }
  std::string address = text.substr(connect ? sizeof kConnectPrefix - 1 : sizeof kListenPrefix - 1);
  bool transparent = false;
  const std::string suffix = kTransparentSuffix;
  if (address.size() > suffix.size() &&
      address.compare(address.size() - suffix.size(), suffix.size(), suffix) == 0) {
    transparent = true;
    address.resize(address.size() - suffix.size());
  }
  std::optional<TcpEndpoint> endpoint = ParseTcpAddress(address);
  if (!endpoint) return std::nullopt;
  endpoint->listen = !connect;
  endpoint->escaped = !transparent;
  target.tcp = endpoint;
  return target;
}

std::unique_ptr<CommPort> MakeCommPort(const CommTarget& target, int comNumber) {
  if (target.tcp) return std::make_unique<TcpCommPort>(*target.tcp);
  if (target.udp) return std::make_unique<UdpCommPort>(*target.udp);
  if (comNumber < 1 || comNumber > 4) return nullptr;
  std::array<std::string, 4> devices;
  devices[static_cast<std::size_t>(comNumber - 1)] = target.devicePath;
  auto serial = std::make_unique<SerialCommPort>(devices);
  serial->SetKind(target.kind);
  return serial;
}

MappedCommPort::MappedCommPort(std::function<std::string(int)> targetOf)
    : m_targetOf(std::move(targetOf)) {}

MappedCommPort::~MappedCommPort() { Close(); }

bool MappedCommPort::Open(const std::string& deviceName, const LineSettings& settings) {
  Close();
  m_closed.reset();
  m_failure.clear();
  if (deviceName.size() != 4 || deviceName.compare(0, 3, "COM") != 0 || deviceName[3] < '1' ||
      deviceName[3] > '4') {
    m_failure = "no such port";
    return false;
  }
  const int number = deviceName[3] - '0';
  m_openedTarget = m_targetOf ? m_targetOf(number) : std::string();
  const std::optional<CommTarget> target = ParseCommTarget(m_openedTarget);
  if (!target) {
    m_failure = m_openedTarget.empty() ? std::string("no device is mapped to it")
                                       : "'" + m_openedTarget + "' is not a device or tcp:HOST:PORT";
    return false;
  }
  m_port = MakeCommPort(*target, number);
  if (!m_port || !m_port->Open(deviceName, settings)) {
    if (m_port) m_failure = m_port->FailureText();
    m_port.reset();
    return false;
  }
  if (m_notify) m_port->SetReceiveNotify(m_notify);
  return true;
}

bool MappedCommPort::IsOpen() const { return m_port && m_port->IsOpen(); }

std::string MappedCommPort::FailureText() const {
  if (!m_failure.empty()) return m_failure;
  if (m_port) return m_port->FailureText();
  return m_closed ? m_closed->FailureText() : std::string();
}

std::size_t MappedCommPort::Write(const std::uint8_t* data, std::size_t count) {
  return m_port ? m_port->Write(data, count) : 0;
}

std::size_t MappedCommPort::Read(std::uint8_t* buffer, std::size_t capacity) {
  return m_port ? m_port->Read(buffer, capacity) : 0;
}

bool MappedCommPort::SetDtr(bool raised) { return m_port && m_port->SetDtr(raised); }

void MappedCommPort::SetReceiveNotify(std::function<void()> onReceived) {
  m_notify = std::move(onReceived);
  if (m_port) m_port->SetReceiveNotify(m_notify);
}

void MappedCommPort::Close() {
  if (!m_port) return;
  // Clears the handler in the port only; m_notify stays for the next Open.
  m_port->SetReceiveNotify({});
  m_port->Close();
  // The closed port is kept rather than destroyed, so a Close made from inside one of its own
  // calls does not delete it there. The next Open releases it.
  m_closed = std::move(m_port);
}

}  // namespace platform::qt
