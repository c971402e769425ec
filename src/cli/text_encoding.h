#pragma once

#include <string>

namespace cli {

// Windows-1252 bytes, as the core keeps text, to UTF-8 for output.
std::string Cp1252ToUtf8(const std::string& bytes);

}  // namespace cli
