#pragma once

#include <functional>
#include <string>

class QWidget;

namespace basemap::ui {

// "&Import Map...": a packed or text map into a new `.map` file. Returns the new file's path
// for the caller to open as a map document, empty when nothing was made.
std::string RunImportMap(QWidget* parent);
// "&Export Map...": the export dialog for `mapPath`.
void RunExportMap(QWidget* parent, const std::string& mapPath);

// What a file dialog is asked for; the filter is in the program's own "Name|pattern||" form.
struct FileRequest {
  bool save = false;
  std::string filter;
  std::string defaultExtension;
  std::string initialName;  // a pattern ("*.pam") or a proposed file name
};
// The chosen path, empty when cancelled. The default shows Qt's file dialog; tests put their
// own chooser in (an empty function restores the default).
using FileChooser = std::function<std::string(QWidget* parent, const FileRequest& request)>;
void SetFileChooser(FileChooser chooser);

}  // namespace basemap::ui
