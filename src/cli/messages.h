#pragma once

#include <string>

// Every message pelmar-cli writes on standard error has one form: "pelmar-cli: FILE: what
// happened", or "pelmar-cli: what happened" when no one file (or device, or address) is
// concerned.
namespace cli {

std::string Message(const std::string& file, const std::string& what);

// The same for a library's message that names the file somewhere in its own words ("cannot
// open FILE", "Cannot open file: FILE", "FILE: malformed XML ...", "FILE is not a flight plan:
// why"): the name moves to the front and is not said twice. Other texts are kept whole.
std::string MessageAbout(const std::string& file, const std::string& text);

// Writes the message and a newline on standard error.
void Tell(const std::string& message);

}  // namespace cli
