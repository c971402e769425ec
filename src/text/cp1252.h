#pragma once

#include <string>

// The core keeps text as Windows-1252 bytes, as the file formats do; these turn it into
// UTF-8 where it leaves the program (command-line output, GPX, the window layer).
namespace text {

// Windows-1252 bytes to UTF-8; bytes the code page leaves undefined become U+FFFD.
std::string Cp1252ToUtf8(const std::string& bytes);

// UTF-8 (as JSON and other outside text carry it) to Windows-1252; a character the code page
// has not, or a byte that is not UTF-8, becomes '?'.
std::string Utf8ToCp1252(const std::string& utf8);

// Appends one code point (below U+110000) as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace text
