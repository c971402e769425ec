#include "prefs/profile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "fileio/atomic_file.h"

namespace prefs {
namespace {

namespace fs = std::filesystem;

// Includes '\r' but not '\n': lines are cut at '\n' before any trimming, while a stray carriage
// return inside one counts as blank.
constexpr std::string_view kBlanks = " \t\r\v\f";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(kBlanks);
  // Text of blanks alone yields a default view whose data() is null, so callers must not do
  // pointer arithmetic on an empty result.
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(kBlanks) - begin + 1);
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != text.npos; }

bool IsBlankLine(std::string_view text) { return Trim(text).empty(); }

// The value text of a line: trimmed, and unquoted when wholly enclosed in double quotes.
std::string_view ValueOf(std::string_view text, std::size_t valueBegin) {
  std::string_view value = Trim(text.substr(valueBegin));
  // The size test keeps a lone quote character as a value, since it would otherwise serve as both
  // the opening and the closing quote.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

// The form in which a value is stored so that ValueOf gives it back unchanged.
std::string StoredForm(std::string_view value) {
  // Only the outermost pair of quotes is removed on reading, so one added pair is enough. The
  // value "a" with its own quotes is stored as ""a"" and comes back with one pair; a single space
  // is stored as a quoted space.
  const bool padded = !value.empty() && (kBlanks.find(value.front()) != kBlanks.npos ||
                                         kBlanks.find(value.back()) != kBlanks.npos);
  const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
  if (padded || quoted) return "\"" + std::string(value) + "\"";
  return std::string(value);
}

int ProfileIntFromText(std::string_view text) {
  std::size_t i = text.find_first_not_of(kBlanks);
  if (i == text.npos) return 0;
  bool negative = false;
  if (text[i] == '-' || text[i] == '+') {
    negative = text[i] == '-';
    ++i;
  }
  std::uint32_t value = 0;  // wraps, as the platform's unsigned accumulator does
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
  }
  // Negating in unsigned arithmetic avoids signed overflow: "-2147483648" accumulates 2147483648,
  // which negates to itself and converts to the smallest int. Likewise "4294967295" reads as -1.
  if (negative) value = 0u - value;
  return static_cast<int>(value);
}

// Replaces (or creates) target with text through the atomic writer, after the profile's own
// rules: its folder is created, and a read-only file or one that is not a plain file is kept.
// Returns 0, or the errno that stopped the write.
int ReplaceFileAtomically(const std::string& pathText, std::string_view text) {
  std::error_code ec;
  fs::path target(pathText);
  if (fs::is_symlink(target, ec)) {
    // Renaming over the link would replace it by a plain file; write where it points.
    fs::path resolved = fs::weakly_canonical(target, ec);
    if (ec) return ec.value();
    target = resolved;
  }
  const fs::path folder = target.parent_path();
  if (!folder.empty() && !fs::exists(folder, ec)) {
    fs::create_directories(folder, ec);
    if (ec) return ec.value();
  }

  const fs::file_status old = fs::status(target, ec);
  const bool replacing = !ec && fs::exists(old);
  constexpr fs::perms kAnyWrite = fs::perms::owner_write | fs::perms::group_write |
                                  fs::perms::others_write;
  // A file made read-only stays as it is, as the read-only attribute keeps it on Windows.
  const bool readOnly = (old.permissions() & kAnyWrite) == fs::perms::none;
  if (replacing && !fs::is_regular_file(old)) return fs::is_directory(old) ? EISDIR : EINVAL;
  if (replacing && readOnly) return EACCES;

  int error = 0;
  return fileio::WriteFileAtomically(target.string(), text, &error) ? 0 : error;
}

}  // namespace

Profile::Profile(std::string path) : m_path(std::move(path)) { Load(); }

void Profile::Load() {
  m_sections.assign(1, Section{});
  std::error_code ec;
  const fs::file_status status = fs::status(m_path, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    m_loadFailed = true;  // a folder or a pipe: nothing to read, and opening a pipe would block
    m_lastError = fs::is_directory(status) ? EISDIR : EINVAL;
    return;
  }
  std::FILE* file = std::fopen(m_path.c_str(), "rb");
  if (file == nullptr) {
    m_loadFailed = errno != ENOENT;
    if (m_loadFailed) m_lastError = errno;
    return;
  }
  std::string data;
  char chunk[64 * 1024];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    if (data.size() + got > kMaxFileBytes) {
      m_loadFailed = true;
      m_lastError = EFBIG;
      break;
    }
    data.append(chunk, got);
  }
  if (std::ferror(file)) {
    m_loadFailed = true;  // e.g. the path is a folder
    m_lastError = errno != 0 ? errno : EIO;
  }
  std::fclose(file);
  if (!m_loadFailed) Parse(data);
}

void Profile::Parse(std::string_view data) {
  if (data.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    m_byteOrderMark = kByteOrderMark;
    data.remove_prefix(kByteOrderMark.size());
  }
  // The first line break decides the ending for the whole file. A file that mixes both kinds is
  // therefore written back with one kind throughout, once something changes.
  const std::size_t firstBreak = data.find('\n');
  if (firstBreak != data.npos && firstBreak > 0 && data[firstBreak - 1] == '\r') {
    m_lineEnding = "\r\n";
  }

  std::size_t start = 0;
  // Data ending in '\n' leaves start equal to the size, so no extra empty line is made and
  // repeated saves don't make the file grow.
  while (start < data.size()) {
    std::size_t end = data.find('\n', start);
    if (end == data.npos) end = data.size();
    std::string_view text = data.substr(start, end - start);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    start = end + 1;

    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first != text.npos && text[first] == '[') {
      // The first ']' ends the name, and whatever follows stays in the header text. "[Map] ; note"
      // gives nameBegin 1 and nameLength 3, and is written back whole.
      const std::size_t close = text.find(']', first + 1);
      if (close != text.npos) {
        Section section;
        section.hasHeader = true;
        section.header = std::string(text);
        const std::string_view inside = text.substr(first + 1, close - first - 1);
        const std::string_view name = Trim(inside);
        // The offset comes from pointer subtraction within text, which is valid only for a
        // non-empty name because Trim returns a null view otherwise.
        section.nameBegin = name.empty() ? 0 : static_cast<std::size_t>(name.data() - text.data());
        section.nameLength = name.size();
        m_sections.push_back(std::move(section));
        continue;
      }
      // An unclosed header reads like any other line, as on Windows.
    }

    Line line;
    line.text = std::string(text);
    if (first != text.npos && text[first] != ';') {
      // The first '=' splits the line, so a value may contain more of them. "  Color = red" gives
      // keyBegin 2, keyLength 5 and valueBegin 10. With nothing before the '=', keyLength stays 0
      // and the line is only carried along.
      const std::size_t equals = text.find('=', first);
      if (equals != text.npos) {
        const std::string_view key = Trim(text.substr(first, equals - first));
        if (!key.empty()) {
          line.keyBegin = first;
          line.keyLength = key.size();
          const std::size_t value = text.find_first_not_of(kBlanks, equals + 1);
          // An empty value begins at the end of the text, which keeps valueBegin a valid position
          // for substr and replace.
          line.valueBegin = value == text.npos ? text.size() : value;
        }
      }
    }
    m_sections.back().lines.push_back(std::move(line));
  }
}

std::string Profile::Serialize() const {
  // Adds up the exact length first so that the text is built in a single allocation. Every line
  // gets an ending, even a last line that had none in the file.
  std::size_t size = m_byteOrderMark.size();
  for (const Section& section : m_sections) {
    if (section.hasHeader) size += section.header.size() + m_lineEnding.size();
    for (const Line& line : section.lines) size += line.text.size() + m_lineEnding.size();
  }
  std::string text;
  text.reserve(size);
  text += m_byteOrderMark;
  for (const Section& section : m_sections) {
    if (section.hasHeader) (text += section.header) += m_lineEnding;
    for (const Line& line : section.lines) (text += line.text) += m_lineEnding;
  }
  return text;
}

bool Profile::Commit(bool changed) {
  if (changed) m_dirty = true;
  if (!m_dirty) return true;
  if (m_loadFailed) return false;  // m_lastError says why it could not be read
  if (const int error = ReplaceFileAtomically(m_path, Serialize()); error != 0) {
    m_lastError = error;
    return false;
  }
  m_dirty = false;
  m_lastError = 0;
  return true;
}

// Expects a name already trimmed, unlike FindLine, which trims its own arguments. The pointer is
// valid only until m_sections changes size.
Profile::Section* Profile::FindSection(std::string_view name) {
  for (Section& section : m_sections) {
    if (section.hasHeader && EqualNoCaseAscii(section.Name(), name)) return &section;
  }
  return nullptr;
}

const Profile::Line* Profile::FindLine(std::string_view section, std::string_view key) const {
  section = Trim(section);
  key = Trim(key);
  for (const Section& candidate : m_sections) {
    if (!candidate.hasHeader || !EqualNoCaseAscii(candidate.Name(), section)) continue;
    for (const Line& line : candidate.lines) {
      if (line.keyLength != 0 && EqualNoCaseAscii(line.Key(), key)) return &line;
    }
    return nullptr;  // only the first section of a name counts
  }
  return nullptr;
}

int Profile::GetInt(std::string_view section, std::string_view key, int defaultValue) const {
  const Line* line = FindLine(section, key);
  if (line == nullptr) return defaultValue;
  const std::string_view value = ValueOf(line->text, line->valueBegin);
  // An empty value falls back to the default here, whereas GetString returns it as an empty
  // string. Because ValueOf drops the quotes first, a quoted "42" reads as 42 and an empty pair of
  // quotes counts as empty.
  return value.empty() ? defaultValue : ProfileIntFromText(value);
}

std::string Profile::GetString(std::string_view section, std::string_view key,
                               std::string_view defaultValue) const {
  const Line* line = FindLine(section, key);
  return std::string(line == nullptr ? defaultValue : ValueOf(line->text, line->valueBegin));
}

bool Profile::WriteInt(std::string_view section, std::string_view key, int value) {
  return WriteString(section, key, std::to_string(value));
}

bool Profile::WriteString(std::string_view section, std::string_view key,
                          std::string_view value) {
  section = Trim(section);
  key = Trim(key);
  if (HasLineBreak(section) || section.find(']') != section.npos) return false;
  // The empty test has to come first, since front() on an empty view is undefined. All these
  // checks run before memory is touched, so a refused write leaves nothing to undo.
  if (key.empty() || HasLineBreak(key) || key.find('=') != key.npos || key.front() == ';' ||
      key.front() == '[' || HasLineBreak(value)) {
    return false;
  }
  const std::string stored = StoredForm(value);

  Section* target = FindSection(section);
  if (target == nullptr) {
    Section& last = m_sections.back();
    const bool fileEmpty = m_sections.size() == 1 && last.lines.empty();
    // Adds the separator after a header without lines or after a non-blank last line. An existing
    // blank line is enough, and an empty file gets none, so the new header becomes its first line.
    if (!fileEmpty && (last.lines.empty() || !IsBlankLine(last.lines.back().text))) {
      last.lines.push_back(Line{});  // blank separator before the new section
    }
    Section added;
    added.hasHeader = true;
    added.header = "[" + std::string(section) + "]";
    added.nameBegin = 1;
    added.nameLength = section.size();
    m_sections.push_back(std::move(added));
    // Taken after push_back, which may move the sections to new storage and leave the reference
    // last dangling.
    target = &m_sections.back();
  }

  for (Line& line : target->lines) {
    if (line.keyLength == 0 || !EqualNoCaseAscii(line.Key(), key)) continue;
    // Compares the raw stored text, not the value as read, so a line holding quotes it doesn't
    // need is still rewritten. An identical line leads to no write unless earlier changes are
    // pending.
    if (std::string_view(line.text).substr(line.valueBegin) == stored) return Commit(false);
    // Replaces only the tail from valueBegin, so indentation, key spelling and blanks around '='
    // survive: "Grid = 0" becomes "Grid = 1".
    line.text.replace(line.valueBegin, std::string::npos, stored);
    return Commit(true);
  }

  // A new key goes after the section's last non-blank line, so that blank lines that
  // separate it from the next section stay where they are.
  std::size_t position = target->lines.size();
  while (position > 0 && IsBlankLine(target->lines[position - 1].text)) --position;
  Line line;
  // The offsets must describe this text exactly, as Parse would have set them. Key "Grid" with
  // stored "1" gives "Grid=1", keyLength 4 and valueBegin 5, while keyBegin keeps its default 0.
  line.text = std::string(key) + "=" + stored;
  line.keyLength = key.size();
  line.valueBegin = key.size() + 1;
  target->lines.insert(target->lines.begin() + static_cast<std::ptrdiff_t>(position),
                       std::move(line));
  return Commit(true);
}

bool Profile::DeleteKey(std::string_view section, std::string_view key) {
  section = Trim(section);
  key = Trim(key);
  bool changed = false;
  for (Section& candidate : m_sections) {
    if (!candidate.hasHeader || !EqualNoCaseAscii(candidate.Name(), section)) continue;
    // Removing only the first match would bring a later duplicate to the front, and the next
    // lookup would find the key again with an old value.
    std::erase_if(candidate.lines, [&](const Line& line) {
      const bool match = line.keyLength != 0 && EqualNoCaseAscii(line.Key(), key);
      changed = changed || match;
      return match;
    });
  }
  return Commit(changed);
}

bool Profile::DeleteSection(std::string_view section) {
  section = Trim(section);
  // Every section of the name goes, as a remaining duplicate would become the first one and be
  // read in its place. The hasHeader test protects the leading lines, whose name is also empty.
  const std::size_t removed = std::erase_if(m_sections, [&](const Section& candidate) {
    return candidate.hasHeader && EqualNoCaseAscii(candidate.Name(), section);
  });
  return Commit(removed != 0);
}

bool EqualNoCaseAscii(std::string_view a, std::string_view b) {
  // Works without the locale, so results don't vary with the user's settings. Bytes above 127 fail
  // the range test whether char is signed or not and are compared as they are.
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string DefaultProfilePath() {
  // An empty variable counts as unset. The value is used as given, so unlike XDG_CONFIG_HOME it
  // may be a relative path.
  if (const char* path = std::getenv("PELMAR_PROFILE"); path != nullptr && *path != '\0') {
    return path;
  }
  // Relative values of XDG_CONFIG_HOME are to be ignored.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config == '/') {
    return (fs::path(config) / "pelmar" / "PELMAR.INI").string();
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return (fs::path(home) / ".config" / "pelmar" / "PELMAR.INI").string();
  }
  return "PELMAR.INI";
}

}  // namespace prefs
