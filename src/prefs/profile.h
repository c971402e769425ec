#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The private profile (PELMAR.INI): an INI file read and written by the rules of the
// Windows private-profile functions.
namespace prefs {

// One profile file, held in memory and written through: every change rewrites the file at
// once, atomically (temporary file in the same folder, then rename), creating its folder if
// needed. Section and key names compare case-insensitively (ASCII) and keep their spelling
// in the file; lines that are neither a section header nor key=value (comments, blank lines,
// anything else) are written back as they were. Text is bytes (Windows-1252), unconverted.
//
// With duplicate sections or keys the first one is read and written, as on Windows.
class Profile {
 public:
  // Larger files are not loaded (the profile then reads as empty and refuses to write).
  static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

  // Reads the file; a missing file is an empty profile.
  explicit Profile(std::string path);

  const std::string& Path() const { return m_path; }

  // The path names something that could not be read: a file without read permission, one
  // beyond kMaxFileBytes, a folder or a pipe. Its contents are unknown, so writes change
  // memory only and report failure rather than replace it.
  bool LoadFailed() const { return m_loadFailed; }

  // Why the last write failed (or the load, while LoadFailed): an errno, 0 after a write
  // that reached the file.
  int LastError() const { return m_lastError; }
  // Memory holds changes the file lacks (a write failed).
  bool Unsaved() const { return m_dirty; }

  // The integer value of a key as the profile-integer function reads it: blanks, an
  // optional sign, then leading decimal digits ("12abc" 12, "abc" 0, "+3" 3; wraps modulo
  // 2^32 like the platform's unsigned result). A missing key, or one whose value is empty,
  // gives defaultValue.
  int GetInt(std::string_view section, std::string_view key, int defaultValue) const;

  // The value with surrounding blanks trimmed; a value wholly enclosed in double quotes
  // loses them. A missing key gives defaultValue.
  std::string GetString(std::string_view section, std::string_view key,
                        std::string_view defaultValue) const;

  // Writes return whether the file now holds the profile; a file without any write
  // permission bit is left alone, like a read-only file on Windows. They refuse (false,
  // nothing changed) names that could not be read back: an empty key, a key containing '=' or
  // starting with ';' or '[', a section name containing ']', and any CR or LF.
  // A value with surrounding blanks, or one that is itself wholly quoted, is written in
  // double quotes so that it reads back unchanged.
  bool WriteInt(std::string_view section, std::string_view key, int value);
  bool WriteString(std::string_view section, std::string_view key, std::string_view value);

  // Remove every occurrence of the key in sections of that name / every such section with
  // all its lines.
  bool DeleteKey(std::string_view section, std::string_view key);
  bool DeleteSection(std::string_view section);

 private:
  struct Line {
    std::string text;  // as in the file, without its line ending
    std::size_t keyBegin = 0;
    std::size_t keyLength = 0;  // 0: not a key=value line
    std::size_t valueBegin = 0;
    std::string_view Key() const { return std::string_view(text).substr(keyBegin, keyLength); }
  };
  struct Section {
    bool hasHeader = false;  // false only for the lines before the first header
    std::string header;      // the header line as in the file
    std::size_t nameBegin = 0;
    std::size_t nameLength = 0;
    std::vector<Line> lines;
    std::string_view Name() const {
      return std::string_view(header).substr(nameBegin, nameLength);
    }
  };

  void Load();
  void Parse(std::string_view data);
  std::string Serialize() const;
  bool Commit(bool changed);
  Section* FindSection(std::string_view name);
  const Line* FindLine(std::string_view section, std::string_view key) const;

  std::string m_path;
  std::string m_lineEnding = "\n";
  std::string m_byteOrderMark;  // kept if an editor added one
  std::vector<Section> m_sections;
  bool m_loadFailed = false;
  bool m_dirty = false;  // memory holds changes the file lacks
  int m_lastError = 0;
};

// Names of sections, keys and DOS files compare this way: ASCII letters case-blind, other
// bytes exactly.
bool EqualNoCaseAscii(std::string_view a, std::string_view b);

// $PELMAR_PROFILE when set, else $XDG_CONFIG_HOME/pelmar/PELMAR.INI, else
// $HOME/.config/pelmar/PELMAR.INI (PELMAR.INI in the working folder without a home).
std::string DefaultProfilePath();

}  // namespace prefs
