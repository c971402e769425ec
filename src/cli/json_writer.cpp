#include "cli/json_writer.h"

#include <charconv>

namespace cli {

namespace {

// Large enough that the stream sees few writes, small against any record list.
constexpr std::size_t kFlushBytes = 4096;

bool NeedsEscape(unsigned char byte) { return byte < 0x20 || byte == '"' || byte == '\\'; }

}  // namespace

void AppendJsonString(std::string& out, std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  std::size_t plain = 0;  // start of the run of bytes copied as they are
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (!NeedsEscape(byte)) continue;
    out.append(utf8.data() + plain, i - plain);
    plain = i + 1;
    switch (byte) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        out += "\\u00";
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
    }
  }
  out.append(utf8.data() + plain, utf8.size() - plain);
  out += '"';
}

JsonWriter::JsonWriter(std::ostream& out, int indent) : m_out(out), m_indent(indent), m_newLine("\n") {
  m_buffer.reserve(2 * kFlushBytes);
}

JsonWriter::~JsonWriter() { Flush(); }

void JsonWriter::Flush() {
  if (m_buffer.empty()) return;
  m_out.write(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
  m_buffer.clear();
}

void JsonWriter::Written() {
  if (m_buffer.size() > m_highWater) m_highWater = m_buffer.size();
  if (m_buffer.size() >= kFlushBytes) Flush();
}

void JsonWriter::NewLine(std::size_t depth) {
  const std::size_t width = depth * static_cast<std::size_t>(m_indent);
  if (m_newLine.size() <= width) m_newLine.resize(width + 1 + 64, ' ');
  m_buffer.append(m_newLine, 0, width + 1);
}

void JsonWriter::BeforeValue() {
  if (m_afterKey) {
    m_afterKey = false;
    return;
  }
  if (m_frames.empty()) return;
  Frame& frame = m_frames.back();
  if (frame.members++ > 0) m_buffer += ',';
  if (m_indent >= 0) NewLine(m_frames.size());
}

JsonWriter& JsonWriter::Key(std::string_view name) {
  BeforeValue();
  AppendJsonString(m_buffer, name);
  m_buffer += m_indent >= 0 ? ": " : ":";
  m_afterKey = true;
  return *this;
}

void JsonWriter::Open(char bracket, bool object) {
  BeforeValue();
  m_buffer += bracket;
  m_frames.push_back({object, 0});
}

void JsonWriter::Close(char bracket) {
  const bool empty = m_frames.back().members == 0;
  m_frames.pop_back();
  if (!empty && m_indent >= 0) NewLine(m_frames.size());
  m_buffer += bracket;
  Written();
}

JsonWriter& JsonWriter::BeginObject() {
  Open('{', true);
  return *this;
}

JsonWriter& JsonWriter::EndObject() {
  Close('}');
  return *this;
}

JsonWriter& JsonWriter::BeginArray() {
  Open('[', false);
  return *this;
}

JsonWriter& JsonWriter::EndArray() {
  Close(']');
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view utf8) {
  BeforeValue();
  AppendJsonString(m_buffer, utf8);
  Written();
  return *this;
}

JsonWriter& JsonWriter::Int(std::int64_t value) {
  BeforeValue();
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  m_buffer.append(digits, static_cast<std::size_t>(end - digits));
  Written();
  return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
  BeforeValue();
  m_buffer += value ? "true" : "false";
  Written();
  return *this;
}

JsonWriter& JsonWriter::Null() {
  BeforeValue();
  m_buffer += "null";
  Written();
  return *this;
}

JsonWriter& JsonWriter::Value(const nlohmann::ordered_json& value) {
  BeforeValue();
  const std::string text = value.dump(m_indent);
  if (m_indent <= 0 || m_frames.empty()) {
    m_buffer += text;
  } else {
    const std::string prefix(m_frames.size() * static_cast<std::size_t>(m_indent), ' ');
    for (const char c : text) {
      m_buffer += c;
      if (c == '\n') m_buffer += prefix;
    }
  }
  Written();
  return *this;
}

}  // namespace cli
