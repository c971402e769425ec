#include "cli/messages.h"

#include <gtest/gtest.h>

namespace {

TEST(Messages, OneFormWhateverTheLibrarySaid) {
  struct Case {
    const char* file;
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      // The libraries' own wordings, the name moved to the front and said once.
      {"/a/plan.fp", "cannot open /a/plan.fp", "pelmar-cli: /a/plan.fp: cannot open"},
      {"/a/usa.map", "Cannot open file: /a/usa.map", "pelmar-cli: /a/usa.map: Cannot open file"},
      {"/a/t.gpx", "/a/t.gpx: malformed XML at line 3: text outside the root element",
       "pelmar-cli: /a/t.gpx: malformed XML at line 3: text outside the root element"},
      {"x.fp", "x.fp is not a flight plan: its units word is 7", "pelmar-cli: x.fp: is not a flight plan: its units word is 7"},
      // The reason after the name, and a message box's second line of details.
      {"/a/dir.fp", "cannot write /a/dir.fp: No such file or directory",
       "pelmar-cli: /a/dir.fp: cannot write: No such file or directory"},
      {"/a/x.map", "Not a map file: /a/x.map (the map's bounds are not latitudes and longitudes)",
       "pelmar-cli: /a/x.map: Not a map file (the map's bounds are not latitudes and longitudes)"},
      {"/a/o.map", "Cannot Create Output File\n/a/o.map: No such file or directory",
       "pelmar-cli: /a/o.map: Cannot Create Output File: No such file or directory"},
      {"/dev/ttyX", "Cannot open communications port\nCOM2: /dev/ttyX: No such file or directory",
       "pelmar-cli: /dev/ttyX: Cannot open communications port: COM2: No such file or directory"},
      // Texts that do not name it get it in front.
      {"in.txt", "Cannot Open Input File", "pelmar-cli: in.txt: Cannot Open Input File"},
      // A name inside the text, not at an end, is left where it is.
      {"a.map", "while reading a.map twice", "pelmar-cli: a.map: while reading a.map twice"},
      // A text that is only the name keeps it.
      {"a.map", "a.map", "pelmar-cli: a.map: a.map"},
      // A longer name that merely starts with the file's is not the file.
      {"a.map", "a.map.bak: damaged", "pelmar-cli: a.map: a.map.bak: damaged"},
      // Nothing concerns a file.
      {"", "no airport matches KXYZ", "pelmar-cli: no airport matches KXYZ"},
  };
  for (const Case& c : cases) EXPECT_EQ(cli::MessageAbout(c.file, c.text), c.expected) << c.text;
  EXPECT_EQ(cli::Message("COM1", "Cannot open communications port"),
            "pelmar-cli: COM1: Cannot open communications port");
  EXPECT_EQ(cli::Message("", "unknown button x"), "pelmar-cli: unknown button x");
}

}  // namespace
