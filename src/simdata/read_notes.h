#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "scenery/load_report.h"

namespace simdata {

// The rows a read skipped, with their line numbers: the first kMaxNotes in full, then only
// counted, so that a file of nothing but bad rows costs no more than a good one.
class ReadNotes {
 public:
  static constexpr std::size_t kMaxNotes = 20;
  void Add(std::size_t line, std::string_view what) {
    if (m_notes.size() < kMaxNotes) {
      m_notes.push_back(std::to_string(line) + ": " + std::string(what));
    } else {
      ++m_more;
    }
  }
  void MoveInto(scenery::FileReport& report) {
    report.notes = std::move(m_notes);
    report.moreNotes = m_more;
  }
  std::size_t Count() const { return m_notes.size() + m_more; }

 private:
  std::vector<std::string> m_notes;
  std::size_t m_more = 0;
};

}  // namespace simdata
