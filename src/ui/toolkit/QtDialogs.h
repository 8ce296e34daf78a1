// The real dialogs, shown with Qt's standard widgets.
#pragma once

#include "core/Dialogs.h"

// Implements Dialogs with Qt's message box and file dialog. Both methods block in exec() until the
// user answers.
class QtDialogs final : public Dialogs {
public:
    MessageAnswer showMessage(QObject *window, const QString &text, const QString &title,
                              MessageButtons buttons) override;
    std::optional<QString> chooseFileToOpen(QObject *window, const QString &folder,
                                            const QString &filter) override;
};
