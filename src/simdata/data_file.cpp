#include "simdata/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>

#include <libdeflate.h>

namespace simdata {

namespace {

struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

struct Decompressor {
  libdeflate_decompressor* d = libdeflate_alloc_decompressor();
  ~Decompressor() {
    if (d != nullptr) libdeflate_free_decompressor(d);
  }
};

// The first line's end (past its line break) or npos.
std::size_t LineEnd(std::string_view text, std::size_t from) {
  const std::size_t nl = text.find('\n', from);
  return nl == std::string_view::npos ? text.size() : nl + 1;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) {
    s.remove_suffix(1);
  }
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

// Where the version line starts: after a first line "I" or "A" (which marks the line breaks
// of the machine that wrote it), or after an empty first line when the next one reads
// "NNN Version", as FlightGear's nav.dat has it. npos when the text does not start so.
std::size_t VersionLineStart(std::string_view text) {
  const std::size_t firstEnd = LineEnd(text, 0);
  const std::string_view first = Trimmed(text.substr(0, firstEnd));
  if (first == "I" || first == "A") return firstEnd;
  if (!first.empty()) return std::string_view::npos;
  std::size_t at = firstEnd, digits = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  while (at + digits < text.size() && text[at + digits] >= '0' && text[at + digits] <= '9') ++digits;
  if (digits == 0 || text.substr(at + digits, 8) != " Version") return std::string_view::npos;
  return firstEnd;
}

}  // namespace

bool LooksGzip(std::string_view head) {
  return head.size() >= 2 && static_cast<unsigned char>(head[0]) == 0x1F &&
         static_cast<unsigned char>(head[1]) == 0x8B;
}

void NormaliseLineBreaks(std::string& text) {
  if (text.find('\n') != std::string::npos || text.find('\r') == std::string::npos) return;
  std::replace(text.begin(), text.end(), '\r', '\n');
}

bool LooksLikeDataFile(std::string_view head) {
  if (LooksGzip(head)) return true;
  if (head.find('\n') == std::string_view::npos) {  // perhaps CR alone
    std::string copy(head);
    NormaliseLineBreaks(copy);
    const std::size_t version = VersionLineStart(copy);
    return version != std::string_view::npos && version < copy.size();
  }
  const std::size_t version = VersionLineStart(head);
  return version != std::string_view::npos && version < head.size();
}

InflateResult InflateGzip(std::string_view gzip, std::string& out, std::size_t maxBytes) {
  Decompressor decompressor;
  if (decompressor.d == nullptr) return InflateResult::kTooLarge;
  out.clear();
  std::size_t at = 0;
  // The trailer's size field (modulo 4 GiB) is only a hint: it is believed up to 16 times the
  // compressed size (text packs about 4 to 1), beyond that the buffer grows as inflation
  // proves it needs to, so that a forged trailer allocates nothing the stream does not fill.
  std::size_t capacity = gzip.size() * 4;
  if (gzip.size() >= 18) {
    const auto* t = reinterpret_cast<const unsigned char*>(gzip.data() + gzip.size() - 4);
    const std::size_t hint = t[0] | (t[1] << 8) | (t[2] << 16) | (std::size_t{t[3]} << 24);
    capacity = std::min(hint + 1, gzip.size() * 16 + 65536);
  }
  capacity = std::min(std::max<std::size_t>(capacity, 4096), maxBytes);
  std::size_t written = 0;
  while (at < gzip.size()) {
    if (!LooksGzip(gzip.substr(at))) return InflateResult::kDamaged;
    for (;;) {
      if (out.size() < written + 1) out.resize(std::min(maxBytes, std::max(capacity, written + 4096)));
      std::size_t usedIn = 0, produced = 0;
      const libdeflate_result r = libdeflate_gzip_decompress_ex(
          decompressor.d, gzip.data() + at, gzip.size() - at, out.data() + written,
          out.size() - written, &usedIn, &produced);
      if (r == LIBDEFLATE_SUCCESS) {
        at += usedIn;
        written += produced;
        break;
      }
      if (r != LIBDEFLATE_INSUFFICIENT_SPACE) return InflateResult::kDamaged;
      if (out.size() >= maxBytes) return InflateResult::kTooLarge;
      capacity = std::min(maxBytes, out.size() * 2);
      out.resize(capacity);
    }
  }
  out.resize(written);
  return written == 0 && gzip.empty() ? InflateResult::kDamaged : InflateResult::kOk;
}

DataText ReadDataText(const std::string& path, std::size_t maxBytes) {
  DataText result;
  Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  struct stat st {};
  if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    result.status = DataText::Status::kCannotOpen;
    return result;
  }
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    result.status = DataText::Status::kTooLarge;
    return result;
  }
  std::string raw(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t got = 0;
  while (got < raw.size()) {
    const ssize_t n = ::read(file.fd, raw.data() + got, raw.size() - got);
    if (n < 0) {
      result.status = DataText::Status::kCannotOpen;
      return result;
    }
    if (n == 0) break;  // the file shrank while it was read
    got += static_cast<std::size_t>(n);
  }
  raw.resize(got);
  if (!LooksGzip(raw)) {
    result.bytes = std::move(raw);
    NormaliseLineBreaks(result.bytes);
    return result;
  }
  result.compressed = true;
  switch (InflateGzip(raw, result.bytes, maxBytes)) {
    case InflateResult::kOk:
      break;
    case InflateResult::kDamaged:
      result.status = DataText::Status::kDamaged;
      break;
    case InflateResult::kTooLarge:
      result.status = DataText::Status::kTooLarge;
      break;
  }
  if (result.status != DataText::Status::kRead) result.bytes.clear();
  NormaliseLineBreaks(result.bytes);
  return result;
}

Header ReadHeader(std::string_view text) {
  Header h;
  const std::size_t firstEnd = VersionLineStart(text);
  if (firstEnd == std::string_view::npos) return h;
  const std::size_t secondEnd = LineEnd(text, firstEnd);
  const std::string_view second = text.substr(firstEnd, secondEnd - firstEnd);
  const std::string_view versionText = Trimmed(second);
  int version = 0;
  const auto [end, ec] = std::from_chars(versionText.data(), versionText.data() + versionText.size(), version);
  (void)end;
  h.version = ec == std::errc() ? version : 0;
  h.bodyStart = secondEnd;
  h.bodyLine = 3;
  // The version line names its metadata; else the first row tells: navaid rows have codes 2
  // to 16, airport files the header rows 1, 16 and 17 and codes from 18 up (runways 100 ...).
  if (second.find("AptXP") != std::string_view::npos) {
    h.kind = DataKind::kAirports;
  } else if (second.find("NavXP") != std::string_view::npos) {
    h.kind = DataKind::kNavaids;
  } else {
    std::size_t at = secondEnd;
    while (at < text.size()) {
      const std::size_t next = LineEnd(text, at);
      const std::string_view row = Trimmed(text.substr(at, next - at));
      at = next;
      if (row.empty()) continue;
      int code = 0;
      std::from_chars(row.data(), row.data() + row.size(), code);
      h.kind = (code == 1 || code >= 16) ? DataKind::kAirports : DataKind::kNavaids;
      break;
    }
    if (h.kind == DataKind::kNone) h.kind = DataKind::kNavaids;  // nothing but the header
  }
  return h;
}

bool IsKnownVersion(DataKind kind, int version) {
  if (kind == DataKind::kAirports) {
    return version == 850 || version == 1000 || version == 1100 || version == 1200;
  }
  if (kind == DataKind::kNavaids) {
    return version == 810 || version == 1100 || version == 1150 || version == 1200;
  }
  return false;
}

}  // namespace simdata
