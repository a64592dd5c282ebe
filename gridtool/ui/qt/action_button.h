#pragma once
// Lets an action drive a push button as an action link does: the button shows
// the action's caption and enabled state, and a click triggers the action.

#include <QAbstractButton>
#include <QAction>

inline void BindButtonToAction(QAbstractButton* button, QAction* action) {
  auto sync = [button, action] {
    button->setText(action->text());
    button->setEnabled(action->isEnabled());
  };
  sync();
  QObject::connect(action, &QAction::changed, button, sync);
  QObject::connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
}
