/*
 * Reads XML byte by byte and hands it out as events, one for each call of Next. Next collects text
 * up to a '<' and passes the rest to Markup, which skips comments and the like or goes on to
 * StartTag or EndTag. The stack of open element names ties these together: it checks the nesting
 * and tells when the root has closed. A helper that fails records the error in m_final, and its
 * callers return that, so the first fault ends the reading.
 */
#include "flightplan/xml_reader.h"

#include <cstring>

#include "text/cp1252.h"

namespace flightplan {

namespace {

bool IsBlank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Bytes from 0x80 up are accepted, so UTF-8 names pass without decoding. The end of input, -1, is
// no name character and ends a name.
bool IsNameChar(int c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == ':' || c == '-' || c == '.' || c >= 0x80;
}

std::string LocalName(const std::string& name) {
  const std::size_t colon = name.rfind(':');
  return colon == std::string::npos ? name : name.substr(colon + 1);
}

// Excess bytes are dropped without an error, and parsing goes on behind them.
void AppendCapped(std::string& out, char c) {
  if (out.size() < XmlReader::kMaxValue) out.push_back(c);
}

void AppendUtf8(std::string& out, unsigned long c) {
  std::string encoded;
  text::AppendUtf8(encoded, static_cast<char32_t>(c));
  for (char byte : encoded) AppendCapped(out, byte);
}

}  // namespace

// Returns 0 to 255, or -1 at the end. The cast keeps the byte 0xFF distinct from -1. Lines are
// counted only here, so every byte must be consumed through this method.
int XmlReader::Get() {
  const int c = m_in.get();
  if (c == '\n') ++m_line;
  return c == std::char_traits<char>::eof() ? -1 : static_cast<unsigned char>(c);
}

int XmlReader::Peek() {
  const int c = m_in.peek();
  return c == std::char_traits<char>::eof() ? -1 : static_cast<unsigned char>(c);
}

// Keeps the first message if called again, which lets a caller add a general error after a helper
// has already reported a precise one. Always returns false, so it can end a bool helper directly.
bool XmlReader::Fail(const std::string& what) {
  if (m_final != Event::kError) {
    m_error = "malformed XML at line " + std::to_string(m_line) + ": " + what;
    m_final = Event::kError;
  }
  return false;
}

XmlReader::Event XmlReader::Error(const std::string& what) {
  Fail(what);
  return m_final;
}

bool XmlReader::Expect(const char* literal) {
  for (const char* p = literal; *p != '\0'; ++p) {
    if (Get() != static_cast<unsigned char>(*p)) return Fail(std::string("expected \"") + literal + "\"");
  }
  return true;
}

// Skips past `terminator`, false at the end of the input.
bool XmlReader::SkipUntil(const char* terminator) {
  const std::size_t n = std::strlen(terminator);
  // Comparing a sliding window finds a terminator that overlaps its own beginning. For "-->" the
  // input "--->" gives "---" and then "-->", which matches.
  std::string window;  // the last n characters read
  while (window != terminator) {
    const int c = Get();
    if (c < 0) return Fail(std::string("no closing \"") + terminator + "\"");
    window.push_back(static_cast<char>(c));
    if (window.size() > n) window.erase(0, 1);
  }
  return true;
}

void XmlReader::SkipBlanks() {
  while (IsBlank(Peek())) Get();
}

// Leaves the first character after the name unread. An overlong name is an error rather than cut
// like a value.
bool XmlReader::ReadName(std::string& name) {
  name.clear();
  while (IsNameChar(Peek())) {
    if (name.size() >= kMaxName) return Fail("name too long");
    name.push_back(static_cast<char>(Get()));
  }
  if (name.empty()) return Fail("name expected");
  return true;
}

// After '&': a predefined entity or a character reference, appended to `out`.
bool XmlReader::ReadReference(std::string& out) {
  std::string entity;
  for (int c = Get(); c != ';'; c = Get()) {
    // The length limit stops a stray '&' from swallowing the rest of the input in search of a ';'.
    if (c < 0 || entity.size() > 12) return Fail("bad entity reference");
    entity.push_back(static_cast<char>(c));
  }
  static const struct { const char* name; char value; } kPredefined[] = {
      {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
  for (const auto& p : kPredefined) {
    if (entity == p.name) {
      AppendCapped(out, p.value);
      return true;
    }
  }
  if (entity.size() < 2 || entity[0] != '#') return Fail("unknown entity &" + entity + ";");
  // "&#x41;" starts at index 2 and gives 4 * 16 + 1 = 65, the same 'A' as "&#65;", which starts at
  // index 1.
  const bool hex = entity[1] == 'x';
  const std::size_t start = hex ? 2 : 1;
  if (start >= entity.size()) return Fail("bad character reference");
  unsigned long code = 0;
  for (std::size_t i = start; i < entity.size(); ++i) {
    const char c = entity[i];
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return Fail("bad character reference");
    code = code * (hex ? 16u : 10u) + static_cast<unsigned long>(digit);
  }
  // Zero, the surrogate range and values past the last Unicode code point are not characters XML
  // allows.
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return Fail("bad character reference");
  }
  AppendUtf8(out, code);
  return true;
}

// Prefixes are already removed, so p:x and q:x both answer to "x"; the first in the tag wins. Null
// when there is none.
const std::string* XmlReader::Attribute(const std::string& name) const {
  for (const auto& [key, value] : m_attributes) {
    if (key == name) return &value;
  }
  return nullptr;
}

XmlReader::Event XmlReader::StartTag() {
  std::string qualified;
  if (!ReadName(qualified)) return m_final;
  if (m_seenRoot && m_stack.empty()) return Error("a second root element");
  if (m_stack.size() >= kMaxDepth) return Error("elements nested too deeply");
  m_attributes.clear();
  for (;;) {
    // Noted before the blanks are skipped, so that a="1"b="2" is refused while a blank before '>'
    // stays optional.
    const bool blank = IsBlank(Peek());
    SkipBlanks();
    const int c = Peek();
    if (c == '/' || c == '>') {
      Get();
      if (c == '/' && Get() != '>') return Error("expected \"/>\"");
      // An empty element such as <a/> gives kStart now and its kEnd on the following call of Next.
      m_pendingEnd = c == '/';
      break;
    }
    if (!blank) return Error("blank expected before an attribute");
    if (m_attributes.size() >= kMaxAttributes) return Error("too many attributes");
    std::string attribute;
    if (!ReadName(attribute)) return m_final;
    SkipBlanks();
    if (Get() != '=') return Error("expected '=' after " + attribute);
    SkipBlanks();
    const int quote = Get();
    if (quote != '"' && quote != '\'') return Error("attribute value must be quoted");
    std::string value;
    // Only the quote character that opened the value closes it; the other kind is ordinary text
    // inside.
    for (int v = Get(); v != quote; v = Get()) {
      if (v < 0) return Error("unexpected end in an attribute value");
      if (v == '<') return Error("'<' in an attribute value");
      if (v == '&') {
        if (!ReadReference(value)) return m_final;
      } else {
        AppendCapped(value, static_cast<char>(v));
      }
    }
    m_attributes.emplace_back(LocalName(attribute), std::move(value));
  }
  m_seenRoot = true;
  // The stack holds the name with its prefix, since the end tag must repeat it exactly. Depth()
  // therefore counts the element itself at its kStart.
  m_stack.push_back(qualified);
  m_name = LocalName(qualified);
  return Event::kStart;
}

XmlReader::Event XmlReader::EndTag() {
  std::string qualified;
  if (!ReadName(qualified)) return m_final;
  SkipBlanks();
  if (Get() != '>') return Error("expected '>'");
  if (m_stack.empty() || m_stack.back() != qualified) {
    return Error("</" + qualified + "> does not close the open element");
  }
  // Popped before the event is returned, so Depth() at kEnd is one less than at the matching
  // kStart.
  m_stack.pop_back();
  m_name = LocalName(qualified);
  return Event::kEnd;
}

// After '<': whatever markup follows.
XmlReader::Event XmlReader::Markup() {
  const int c = Peek();
  if (c == '/') {
    Get();
    return EndTag();
  }
  if (c == '?') {
    Get();
    return SkipUntil("?>") ? Event::kText : m_final;
  }
  if (c == '!') {
    Get();
    if (Peek() == '-') {
      if (!Expect("--") || !SkipUntil("-->")) return m_final;
      return Event::kText;
    }
    if (Peek() == '[') {
      if (m_stack.empty()) return Error("CDATA outside the root element");
      if (!Expect("[CDATA[")) return m_final;
      m_text.clear();
      // Brackets are held back until the next character shows whether they belong to the closing
      // "]]>". For "a]]]>" three are pending at the '>'; two close the section and one is added,
      // giving "a]".
      std::size_t brackets = 0;
      for (int v = Get();; v = Get()) {
        if (v < 0) return Error("no closing \"]]>\"");
        if (v == '>' && brackets >= 2) break;
        if (v == ']') {
          ++brackets;
          continue;
        }
        for (; brackets > 0; --brackets) AppendCapped(m_text, ']');
        AppendCapped(m_text, static_cast<char>(v));
      }
      for (; brackets > 2; --brackets) AppendCapped(m_text, ']');
      return Event::kText;
    }
    if (m_seenRoot || !Expect("DOCTYPE")) return Error("unexpected markup");
    int nesting = 0;
    // A '>' inside the bracketed part does not end the declaration: in <!DOCTYPE a [<!ELEMENT a
    // ANY>]> the first one comes at nesting 1 and is passed over.
    for (int v = Get(); v != '>' || nesting > 0; v = Get()) {
      if (v < 0) return Error("unterminated DOCTYPE");
      if (v == '[') ++nesting;
      if (v == ']' && nesting > 0) --nesting;
    }
    return Event::kText;
  }
  return StartTag();
}

XmlReader::Event XmlReader::Next() {
  if (m_final == Event::kDone || m_final == Event::kError) return m_final;
  // m_name still holds the name from the start tag, so Name() is right for this kEnd too.
  if (m_pendingEnd) {
    m_pendingEnd = false;
    m_stack.pop_back();
    return Event::kEnd;
  }
  // Reading stops at the root's end tag; whatever follows it in the stream is left unread.
  if (m_seenRoot && m_stack.empty()) {
    m_final = Event::kDone;
    return m_final;
  }
  for (;;) {
    m_text.clear();
    bool content = false;
    int c = Peek();
    while (c >= 0 && c != '<') {
      Get();
      if (c == '&') {
        if (!ReadReference(m_text)) return m_final;
        // A reference counts as content even when it decodes to a blank, so "&#32;" outside the
        // root is an error.
        content = true;
      } else {
        if (!IsBlank(c)) content = true;
        AppendCapped(m_text, static_cast<char>(c));
      }
      c = Peek();
    }
    if (content && m_stack.empty()) return Error("text outside the root element");
    // Blank runs between tags inside the root are reported as well, so the caller must expect
    // kText there.
    if (!m_text.empty() && !m_stack.empty()) return Event::kText;
    if (c < 0) {
      return Error(m_seenRoot ? "unexpected end of file" : "no root element");
    }
    Get();  // '<'
    const Event event = Markup();
    // Markup returns kText for CDATA and for skipped markup alike; with no text collected there is
    // nothing to report.
    if (event == Event::kText && m_text.empty()) {
      if (m_final == Event::kError) return m_final;
      continue;  // a comment, processing instruction or DOCTYPE
    }
    return event;
  }
}

}  // namespace flightplan
