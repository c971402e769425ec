/*
 * Doubles each 0xFF data byte on the way out and undoes that on the way in. Decode keeps its
 * escape flag in the object, so one codec must see the wire bytes of a link in order.
 */
#include "platform/null_modem_codec.h"

namespace platform {

void NullModemCodec::Encode(const std::uint8_t* data, std::size_t count,
                            std::vector<std::uint8_t>& wire) const {
  for (std::size_t i = 0; i < count; ++i) {
    wire.push_back(data[i]);
    if (m_escaped && data[i] == kNullModemEscape) wire.push_back(kNullModemEscape);
  }
}

void NullModemCodec::EncodeLineState(std::uint8_t bits, std::vector<std::uint8_t>& wire) const {
  if (!m_escaped) return;
  wire.push_back(kNullModemEscape);
  wire.push_back(static_cast<std::uint8_t>(bits & 0x7F));
}

void NullModemCodec::Decode(const std::uint8_t* wire, std::size_t count, std::vector<std::uint8_t>& data) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t b = wire[i];
    if (!m_escaped) {
      data.push_back(b);
    } else if (m_pendingEscape) {
      m_pendingEscape = false;
      if (b == kNullModemEscape) {
        data.push_back(b);
      } else {
        // FF 03 ends here: the state becomes 3 and `data` gets nothing, whereas FF FF yields one
        // 0xFF.
        m_peerLineState = b;
        ++m_lineStatePairs;
      }
    } else if (b == kNullModemEscape) {
      m_pendingEscape = true;
    } else {
      data.push_back(b);
    }
  }
}

}  // namespace platform
