#pragma once

#include <string>

// The core keeps text as Windows-1252 bytes, as the file formats do; these turn it into
// UTF-8 where it leaves the program (command-line output, GPX, the window layer).
namespace text {

// Windows-1252 bytes to UTF-8; bytes the code page leaves undefined become U+FFFD.
std::string Cp1252ToUtf8(const std::string& bytes);

// Appends one code point (below U+110000) as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace text
