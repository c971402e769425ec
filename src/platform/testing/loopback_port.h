#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/comm_port.h"

// A port for tests: what the program writes is kept in `written`; a test plays the peer by
// Deliver-ing bytes, which notifies the program as a serial driver would.
namespace platform::testing {

class LoopbackPort final : public CommPort {
 public:
  bool Open(const std::string& deviceName, const LineSettings& settings) override {
    ++openCount;
    openedName = deviceName;
    openedSettings = settings;
    if (failOpen) return false;
    m_open = true;
    return true;
  }
  bool IsOpen() const override { return m_open; }
  std::string FailureText() const override { return failureText; }
  std::size_t Write(const std::uint8_t* data, std::size_t count) override {
    if (!m_open) return 0;
    written.insert(written.end(), data, data + count);
    return count;
  }
  std::size_t Read(std::uint8_t* buffer, std::size_t capacity) override {
    std::size_t n = 0;
    while (n < capacity && !m_pending.empty()) {
      buffer[n++] = m_pending.front();
      m_pending.pop_front();
    }
    return n;
  }
  bool SetDtr(bool raised) override {
    dtr = raised;
    return true;
  }
  void SetReceiveNotify(std::function<void()> onReceived) override { m_notify = std::move(onReceived); }
  void Close() override {
    if (m_open) ++closeCount;
    m_open = false;
    m_notify = nullptr;
  }

  // The peer sends `bytes`; the program is notified once.
  void Deliver(const std::vector<std::uint8_t>& bytes) {
    m_pending.insert(m_pending.end(), bytes.begin(), bytes.end());
    if (m_notify) m_notify();
  }
  // A link whose open completes later gives up: the port closes itself and notifies.
  void GiveUp() {
    m_open = false;
    if (!m_notify) return;
    const std::function<void()> notify = m_notify;  // the receiver drops it when it stops
    notify();
  }
  StreamKind Kind() const override { return kind; }
  std::uint32_t PeerCount() const override { return peers; }
  // A new peer takes the line: the program is notified with nothing to read.
  void NewPeer() {
    ++peers;
    if (m_notify) m_notify();
  }
  bool Notifying() const { return static_cast<bool>(m_notify); }
  std::size_t Pending() const { return m_pending.size(); }
  // Returns and forgets what the program wrote.
  std::vector<std::uint8_t> TakeWritten() {
    std::vector<std::uint8_t> bytes;
    bytes.swap(written);
    return bytes;
  }

  StreamKind kind = StreamKind::NullModem;
  std::uint32_t peers = 0;
  bool failOpen = false;
  std::string failureText;  // what the port says went wrong
  int openCount = 0;
  int closeCount = 0;
  bool dtr = false;
  std::string openedName;
  LineSettings openedSettings;
  std::vector<std::uint8_t> written;

 private:
  bool m_open = false;
  std::deque<std::uint8_t> m_pending;
  std::function<void()> m_notify;
};

}  // namespace platform::testing
