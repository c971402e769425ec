// pelmar-bglc: compiles a scenery description (text or JSON) into a scenery file.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "bglc/description.h"

namespace {

int Usage() {
  std::cerr << "usage: pelmar-bglc DESCRIPTION.txt|DESCRIPTION.json -o OUT.bgl\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string input, output;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc) {
      output = argv[++i];
    } else if (argv[i][0] == '-' || !input.empty()) {
      return Usage();
    } else {
      input = argv[i];
    }
  }
  if (input.empty() || output.empty()) return Usage();
  try {
    const std::vector<std::uint8_t> bytes = bglc::Compile(bglc::ParseFile(input));
    const std::string temporary = output + ".tmp";
    {
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      if (!out) throw bglc::DescriptionError("cannot write " + temporary);
    }
    if (std::rename(temporary.c_str(), output.c_str()) != 0) {
      std::remove(temporary.c_str());
      throw bglc::DescriptionError("cannot write " + output);
    }
  } catch (const bglc::DescriptionError& e) {
    std::cerr << input << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
