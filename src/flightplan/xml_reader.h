#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <utility>
#include <vector>

// A small pull reader for well-formed XML from an untrusted stream: elements, attributes, text,
// comments, CDATA, processing instructions and a skipped DOCTYPE (no entity definitions).
// Memory stays bounded whatever the input: names, attribute values and text runs are capped
// and the nesting depth is limited.
namespace flightplan {

class XmlReader {
 public:
  enum class Event { kStart, kEnd, kText, kDone, kError };

  static constexpr std::size_t kMaxName = 256;
  static constexpr std::size_t kMaxValue = 4096;  // longer values and text runs are cut
  static constexpr std::size_t kMaxAttributes = 64;
  static constexpr std::size_t kMaxDepth = 256;

  explicit XmlReader(std::istream& in) : m_in(in) {}

  // The next event; kDone after the root element closes, kError (with Error()) at the first
  // fault, and the same event again on every later call.
  Event Next();

  // Of the last kStart or kEnd: the element's name without its namespace prefix.
  const std::string& Name() const { return m_name; }
  // Of the last kStart: the attributes, names without prefix, values decoded.
  const std::vector<std::pair<std::string, std::string>>& Attributes() const { return m_attributes; }
  const std::string* Attribute(const std::string& name) const;
  // Of the last kText: the decoded text (UTF-8 as in the input).
  const std::string& Text() const { return m_text; }
  std::size_t Depth() const { return m_stack.size(); }
  const std::string& Error() const { return m_error; }

 private:
  int Get();
  int Peek();
  bool Fail(const std::string& what);
  Event Error(const std::string& what);
  bool Expect(const char* literal);
  bool SkipUntil(const char* terminator);
  bool ReadName(std::string& name);
  bool ReadReference(std::string& out);
  void SkipBlanks();
  Event StartTag();
  Event EndTag();
  Event Markup();

  std::istream& m_in;
  long m_line = 1;
  bool m_seenRoot = false;
  bool m_pendingEnd = false;
  Event m_final = Event::kText;  // kDone or kError once reached
  std::vector<std::string> m_stack;
  std::string m_name;
  std::vector<std::pair<std::string, std::string>> m_attributes;
  std::string m_text;
  std::string m_error;
};

}  // namespace flightplan
