/*
 * Formats JSON text into a growing buffer and hands it to the stream once 4096 bytes have
 * gathered. A value method calls BeforeValue for the comma and indentation, writes through Room
 * and Advance, and ends in Written, which may flush. Key writes the separator itself and sets
 * m_afterKey so that the value after it adds none. m_frames holds one member count per open
 * container, and its size gives the depth. Begin and End calls must balance, since Close reads the
 * last frame unchecked.
 */
#include "cli/json_writer.h"

#include <algorithm>
#include <charconv>

namespace cli {

namespace {

// Large enough that the stream sees few writes, small against any record list.
constexpr std::size_t kFlushBytes = 4096;

// The bytes of `utf8` quoted and escaped at `out`, which has room for 6 bytes per byte and
// the quotes; returns the end.
char* Escape(char* out, std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  *out++ = '"';
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass through unchanged, so multi-byte UTF-8 sequences stay whole.
    if (byte >= 0x20 && byte != '"' && byte != '\\') {
      *out++ = c;
      continue;
    }
    *out++ = '\\';
    switch (byte) {
      case '"':
        *out++ = '"';
        break;
      case '\\':
        *out++ = '\\';
        break;
      case '\b':
        *out++ = 'b';
        break;
      case '\f':
        *out++ = 'f';
        break;
      case '\n':
        *out++ = 'n';
        break;
      case '\r':
        *out++ = 'r';
        break;
      case '\t':
        *out++ = 't';
        break;
      default:
        out = std::copy_n("u00", 3, out);
        *out++ = kHex[byte >> 4];
        *out++ = kHex[byte & 15];
    }
  }
  *out++ = '"';
  return out;
}

std::size_t EscapedRoom(std::string_view utf8) { return 6 * utf8.size() + 2; }

}  // namespace

// Grows out to the worst case, escapes in place, then cuts it back to the real end. For "ab" that
// is 14 bytes of room and 4 kept; what out held before stays.
void AppendJsonString(std::string& out, std::string_view utf8) {
  const std::size_t start = out.size();
  out.resize(start + EscapedRoom(utf8));
  out.resize(static_cast<std::size_t>(Escape(out.data() + start, utf8) - out.data()));
}

JsonWriter::JsonWriter(std::ostream& out, int indent)
    : m_out(out), m_indent(indent), m_buffer(2 * kFlushBytes, '\0') {}

// The stream must outlive the writer. Code that closes the stream earlier has to call Flush()
// first, or the buffered tail is lost.
JsonWriter::~JsonWriter() { Flush(); }

void JsonWriter::Flush() {
  if (m_used == 0) return;
  m_out.write(m_buffer.data(), static_cast<std::streamsize>(m_used));
  m_used = 0;
}

// May reallocate, so a pointer from an earlier call is no longer valid. With 5000 bytes used and
// 4000 wanted, 9000 exceeds the initial 8192 and the buffer doubles to 16384.
char* JsonWriter::Room(std::size_t bytes) {
  if (m_used + bytes > m_buffer.size())
    m_buffer.resize(std::max(2 * m_buffer.size(), m_used + bytes));
  return m_buffer.data() + m_used;
}

void JsonWriter::Advance(const char* end) {
  m_used = static_cast<std::size_t>(end - m_buffer.data());
}

void JsonWriter::Put(std::string_view text) {
  Advance(std::copy(text.begin(), text.end(), Room(text.size())));
}

void JsonWriter::Written() {
  // Recorded before the flush, which sets m_used back to 0.
  if (m_used > m_highWater) m_highWater = m_used;
  if (m_used >= kFlushBytes) Flush();
}

// Writes nothing after a key or at top level. Otherwise it counts the member and separates it: the
// second member at depth 2 with indent 2 gets a comma, a newline and 4 spaces.
void JsonWriter::BeforeValue() {
  if (m_afterKey) {
    m_afterKey = false;
    return;
  }
  if (m_frames.empty()) return;
  const bool first = m_frames.back().members++ == 0;
  const std::size_t width =
      m_indent >= 0 ? m_frames.size() * static_cast<std::size_t>(m_indent) : 0;
  char* out = Room(width + 2);
  if (!first) *out++ = ',';
  if (m_indent >= 0) {
    *out++ = '\n';
    out = std::fill_n(out, width, ' ');
  }
  Advance(out);
}

JsonWriter& JsonWriter::Key(std::string_view name) {
  BeforeValue();
  // The 2 extra bytes are for the colon and the space, which compact output omits.
  char* out = Escape(Room(EscapedRoom(name) + 2), name);
  *out++ = ':';
  if (m_indent >= 0) *out++ = ' ';
  Advance(out);
  m_afterKey = true;
  return *this;
}

void JsonWriter::Open(char bracket, bool object) {
  // Comes before the push, so that the bracket counts as a member of the enclosing container.
  BeforeValue();
  Put(std::string_view(&bracket, 1));
  m_frames.push_back({object, 0});
}

void JsonWriter::Close(char bracket) {
  // An empty container keeps its brackets together, as {}. The frame is popped before the width is
  // taken, so the closing bracket lines up with the line that opened it.
  const bool empty = m_frames.back().members == 0;
  m_frames.pop_back();
  if (!empty && m_indent >= 0) {
    const std::size_t width = m_frames.size() * static_cast<std::size_t>(m_indent);
    char* out = Room(width + 1);
    *out++ = '\n';
    Advance(std::fill_n(out, width, ' '));
  }
  Put(std::string_view(&bracket, 1));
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
  Advance(Escape(Room(EscapedRoom(utf8)), utf8));
  Written();
  return *this;
}

JsonWriter& JsonWriter::Int(std::int64_t value) {
  BeforeValue();
  // The longest 64-bit value, with its sign, takes 20 characters, so to_chars can't run out of
  // room.
  char* out = Room(24);
  Advance(std::to_chars(out, out + 24, value).ptr);
  Written();
  return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
  BeforeValue();
  Put(value ? "true" : "false");
  Written();
  return *this;
}

JsonWriter& JsonWriter::Null() {
  BeforeValue();
  Put("null");
  Written();
  return *this;
}

JsonWriter& JsonWriter::Value(const nlohmann::ordered_json& value) {
  BeforeValue();
  const std::string text = value.dump(m_indent);
  if (m_indent <= 0 || m_frames.empty()) {
    Put(text);
  } else {
    // Every line after the first moves in to the current depth.
    const std::size_t width = m_frames.size() * static_cast<std::size_t>(m_indent);
    std::size_t start = 0;
    // dump() escapes newlines inside strings, so each one found here is layout. At depth 1 with
    // indent 2, a member that dump() indented by 2 spaces ends up at 4, and the closing brace at
    // 2.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      Put(std::string_view(text).substr(start, end + 1 - start));
      Advance(std::fill_n(Room(width), width, ' '));
    }
    Put(std::string_view(text).substr(start));
  }
  Written();
  return *this;
}

}  // namespace cli
