#pragma once

#include <fstream>
#include <string>

// A JSON document goes out as it is made, into a hidden temporary beside its target that
// replaces the target only once complete. The temporary is named like every save's, so a
// run killed half-way leaves nothing the next save of that target does not clear away.
namespace cli {

class JsonFile : public std::ofstream {
 public:
  JsonFile() = default;
  JsonFile(const JsonFile&) = delete;
  JsonFile& operator=(const JsonFile&) = delete;
  // A document opened and not closed takes its temporary with it; the target stays as it was.
  ~JsonFile() override;

 private:
  friend bool OpenJsonFile(JsonFile& file, const std::string& path);
  friend bool CloseJsonFile(JsonFile& file, const std::string& path);
  std::string m_temporary;
};

// Opens a JSON document for `path`; false after telling on stderr.
bool OpenJsonFile(JsonFile& file, const std::string& path);
// Closes it and puts it in place of `path`; false after telling on stderr that the write failed.
bool CloseJsonFile(JsonFile& file, const std::string& path);

}  // namespace cli
