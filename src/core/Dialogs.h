// Message boxes (and other standard dialogs) behind one replaceable interface, so tests can
// record what the program shows and script the user's answers.
#pragma once

#include <QString>
#include <optional>

class QObject;

enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // `window` is the window a dialog belongs to (a widget; null: none): the handlers pass it
    // on without knowing what it is.

    // Shows a modal message box with `text` and `title` and returns the button pressed.
    // Closing the box without a button counts as Cancel, or No for a Yes/No box.
    virtual MessageAnswer showMessage(QObject *window, const QString &text, const QString &title,
                                      MessageButtons buttons) = 0;

    // Asks for one existing file to open, starting in `folder` and showing the files `filter`
    // describes ("描述|*.txt;*.csv", more choices as further pairs: "描述|*.txt|所有文件|*").
    // Returns the chosen file's native path, or nothing when the user cancels.
    virtual std::optional<QString> chooseFileToOpen(QObject *window, const QString &folder,
                                                    const QString &filter) = 0;
};

// The title of a message box that names none ("信息：").
QString DefaultMessageTitle();
