// The real dialogs, shown with Qt's standard widgets.
#pragma once

#include "ui/toolkit/Dialogs.h"

class QtDialogs final : public Dialogs {
public:
    MessageAnswer showMessage(QWidget *parent, const std::string &text, const std::string &title,
                              MessageButtons buttons) override;
    std::optional<std::string> chooseFileToOpen(QWidget *parent, const std::string &folder,
                                                const std::string &filter) override;
};
