#pragma once

#include <string>

// The standard questions the program asks the user: message boxes and the file dialogs.
namespace platform {

enum class Answer { Ok, Yes, No, Cancel };

class UserPrompts {
 public:
  virtual ~UserPrompts() = default;
  // A message box with an OK button.
  virtual void Message(const std::string& text) = 0;
  // Yes, No and Cancel.
  virtual Answer AskYesNoCancel(const std::string& text) = 0;
  // `filter` in the "Name (*.ext)|*.ext||" form; an empty result is a cancelled dialog.
  virtual std::string OpenFileName(const std::string& filter, const std::string& defaultExtension) = 0;
  virtual std::string SaveFileName(const std::string& filter, const std::string& defaultExtension) = 0;
};

}  // namespace platform
