#include "app/enter_route_dialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/qt/qt_text.h"

namespace app {

std::optional<EnteredRoute> RunEnterRouteDialog(QWidget* parent, const EnteredRoute& start) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Enter Route"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* label = new QLabel(QStringLiteral("&Route (airports, VORs, NDBs and positions such as 4230N08900W or "
                                          "42.5,-89, separated by blanks):"),
                           &dialog);
  label->setWordWrap(true);
  auto* edit = new QLineEdit(platform::qt::FromCp1252(start.text), &dialog);
  edit->setObjectName(QStringLiteral("route"));
  edit->setMinimumWidth(420);
  label->setBuddy(edit);
  auto* autoRoute = new QCheckBox(QStringLiteral("&Auto Route between the points"), &dialog);
  autoRoute->setObjectName(QStringLiteral("autoRoute"));
  autoRoute->setChecked(start.autoRoute);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(label);
  layout->addWidget(edit);
  layout->addWidget(autoRoute);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return EnteredRoute{platform::qt::ToCp1252(edit->text()), autoRoute->isChecked()};
}

std::optional<std::string> AskWaypoint(QWidget* parent) {
  QInputDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Insert Waypoint"));
  dialog.setLabelText(QStringLiteral("&Identifier or position (BUU, KORD, 4230N08900W or 42.5,-89):"));
  dialog.setInputMode(QInputDialog::TextInput);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return platform::qt::ToCp1252(dialog.textValue());
}

}  // namespace app
