// pelmar-bglc: compiles a scenery description (text or JSON) into a scenery file.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "bglc/description.h"
#include "fileio/atomic_file.h"
#include "version/version.h"

namespace {

const char kUsage[] =
    "usage: pelmar-bglc DESCRIPTION.txt|DESCRIPTION.json -o OUT.bgl\n"
    "       pelmar-bglc --help | --version\n";

int Usage() {
  std::cerr << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string input, output;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::cout << kUsage;
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::cout << "pelmar-bglc " PELMAR_VERSION "\n";
      return 0;
    }
    if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc) {
      output = argv[++i];
    } else if (argv[i][0] == '-' || !input.empty()) {
      return Usage();
    } else {
      input = argv[i];
    }
  }
  if (input.empty() || output.empty()) return Usage();
  std::vector<std::uint8_t> bytes;
  try {
    bytes = bglc::Compile(bglc::ParseFile(input));
  } catch (const bglc::DescriptionError& e) {
    std::cerr << "pelmar-bglc: " << input << ": " << e.what() << "\n";
    return 1;
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!fileio::WriteFileAtomically(output, text)) {
    std::cerr << "pelmar-bglc: " << output << ": cannot write\n";
    return 1;
  }
  return 0;
}
