#pragma once

#include <QString>

#include "platform/prompts.h"

class QWidget;

namespace app {

// Message boxes and file dialogs over the main window.
class QtPrompts final : public platform::UserPrompts {
 public:
  explicit QtPrompts(QWidget* parent) : m_parent(parent) {}
  void Message(const std::string& text) override;
  platform::Answer AskYesNoCancel(const std::string& text) override;
  std::string OpenFileName(const std::string& filter, const std::string& defaultExtension) override;
  std::string SaveFileName(const std::string& filter, const std::string& defaultExtension) override;

 private:
  // Where the next file dialog starts: the folder of the last file chosen, at first the
  // bundled maps for map files.
  QString StartFolder(const std::string& defaultExtension) const;
  void Remember(const QString& chosen);

  QWidget* m_parent;
  QString m_lastFolder;
};

// "Map Files (*.map)|*.map||" as a Qt file-dialog filter: "Map Files (*.map)".
QString QtFilter(const std::string& filter);

}  // namespace app
