/*
 * Builds an edit with two arrow buttons and reports typing and clicks through the caller's
 * callbacks, without changing the number itself. ShowEditText is the way back, finding the edit by
 * its object name.
 */
#include "platform/qt/spin_edit.h"

#include <tuple>
#include <utility>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/dialog_state.h"
#include "platform/qt/dialog_look.h"

namespace platform::qt {

QWidget* SpinEdit(QObject* focusWatcher, int editId, int spinId, bool autoRepeat,
                  SpinEditCalls calls) {
  // The holder has no parent yet: the caller takes it over by placing it in a layout or under a
  // parent.
  auto* holder = new QWidget;
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);
  auto* edit = WithId(new QLineEdit, editId);
  edit->setMaxLength(11);
  edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
  edit->installEventFilter(focusWatcher);
  // textEdited fires for the user's edits but not for setText, so text put in by ShowEditText does
  // not come back as typed.
  QObject::connect(edit, &QLineEdit::textEdited, holder, std::move(calls.typed));
  auto* arrows = new QVBoxLayout;
  arrows->setSpacing(0);
  for (const auto& [arrow, code, suffix] : {std::tuple{Qt::UpArrow, kSpinLineUp, "up"},
                                            std::tuple{Qt::DownArrow, kSpinLineDown, "down"}}) {
    auto* button = new QToolButton;
    button->setObjectName(ControlName(spinId) + QLatin1String(suffix));
    button->setArrowType(arrow);
    // The two buttons share the edit's height: a hint of 25 gives two of 12.
    button->setFixedSize(16, edit->sizeHint().height() / 2);
    button->setFocusPolicy(Qt::NoFocus);  // the spin bar leaves the focus in its edit
    button->setAutoRepeat(autoRepeat);
    // Both buttons need the callback, so each lambda holds its own copy, along with the code of
    // its arrow.
    QObject::connect(button, &QToolButton::clicked, holder,
                     [spun = calls.spun, c = code] { spun(c); });
    arrows->addWidget(button);
  }
  row->addWidget(edit);
  row->addLayout(arrows);
  return holder;
}

void ShowEditText(QWidget* dialog, int id, const std::string& text) {
  auto* edit = dialog->findChild<QLineEdit*>(ControlName(id));
  const QString shown = QString::fromStdString(text);
  if (edit->text() != shown) edit->setText(shown);
}

}  // namespace platform::qt
