#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The help folder's three plain-text catalogues: topic numbers to pages, the contents tree and
// the keyword index. Read defensively: a line that does not parse is skipped, never fatal.
namespace platform::qt {

// One entry of the contents tree; `depth` 0 is a top-level heading.
struct ContentsEntry {
  int depth = 0;
  std::string title;
  std::string target;  // "page.html" or "page.html#anchor"
};

struct KeywordEntry {
  std::string keyword;
  std::string target;
};

// Lines "0x1E101 page.html#anchor" (hex with 0x, or decimal); '#' starts a comment line.
// A later line for the same number replaces an earlier one.
std::map<std::uint32_t, std::string> ParseContexts(std::string_view text);

// Lines "<two spaces per level>Title | target".
std::vector<ContentsEntry> ParseContents(std::string_view text);

// Lines "keyword | target"; kept in file order.
std::vector<KeywordEntry> ParseKeywords(std::string_view text);

// A target must name a page inside the help folder: a plain relative name without "..", a
// scheme or an absolute path.
bool IsSafeTarget(std::string_view target);

// The whole file, or empty when it cannot be read; at most `limit` bytes are read.
std::string ReadSmallFile(const std::string& path, std::size_t limit = 1 << 20);

}  // namespace platform::qt
