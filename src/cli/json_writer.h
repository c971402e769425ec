#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Writes JSON value by value in the layout of nlohmann's dump(indent) (compact when indent is
// negative), so that a database or a route of any size goes out record by record instead of
// being built as one tree first. Text must already be UTF-8; it is escaped as dump() does.
// The writer keeps at most a few kilobytes plus the value being written before handing them
// to the stream.
class JsonWriter {
 public:
  JsonWriter(std::ostream& out, int indent);
  ~JsonWriter();
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  // The name of the next member of the open object.
  JsonWriter& Key(std::string_view name);

  JsonWriter& String(std::string_view utf8);
  JsonWriter& Int(std::int64_t value);
  JsonWriter& Bool(bool value);
  JsonWriter& Null();
  // A finished value, such as a small record built by nlohmann, placed at the current depth.
  JsonWriter& Value(const nlohmann::ordered_json& value);

  // Shorthands for one member.
  JsonWriter& Member(std::string_view name, std::string_view utf8) {
    return Key(name).String(utf8);
  }
  JsonWriter& Member(std::string_view name, const char* utf8) { return Key(name).String(utf8); }
  JsonWriter& Member(std::string_view name, std::int64_t value) { return Key(name).Int(value); }
  JsonWriter& Member(std::string_view name, int value) { return Key(name).Int(value); }

  // Hands everything written so far to the stream.
  void Flush();
  // The most the writer held at once, in bytes: bounded by one value, not the document.
  std::size_t BufferHighWater() const { return m_highWater; }

 private:
  struct Frame {
    bool object = false;
    std::size_t members = 0;
  };
  void BeforeValue();
  void Open(char bracket, bool object);
  void Close(char bracket);
  // Where `bytes` more can be written; Advance() then marks them used.
  char* Room(std::size_t bytes);
  void Advance(const char* end);
  void Put(std::string_view text);
  void Written();

  std::ostream& m_out;
  int m_indent;
  std::string m_buffer;  // its first m_used bytes are written, not yet handed on
  std::size_t m_used = 0;
  std::vector<Frame> m_frames;
  bool m_afterKey = false;
  std::size_t m_highWater = 0;
};

// nlohmann's escaping of a UTF-8 string with dump(): quotes, backslash, control characters.
void AppendJsonString(std::string& out, std::string_view utf8);

}  // namespace cli
