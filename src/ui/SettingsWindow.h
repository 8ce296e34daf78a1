// The window "设置": voice, voice choice, hot key, effects, opacity and feedback. Every
// change is written to the settings file the moment it is made.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Services;

class SettingsWindow final : public QDialog {
    Q_OBJECT

public:
    SettingsWindow(Services &services, QWidget *parent);

private:
    void tellNotSaved();
    void switchVoice(bool on);
    void chooseVoice(int index);
    void switchHotKey(bool on);
    void switchEffects(bool on);
    void switchNoRepeats(bool on);
    void changeOpacity(const QString &text);

    Services &m_services;
    QString m_storedOpacity; // what 编辑框1 goes back to when a change is not stored
    QCheckBox *选择框1;
    QLabel *标签2;
    QComboBox *组合框1;
    QCheckBox *选择框2;
    QCheckBox *选择框3;
    QLabel *标签1;
    QLineEdit *编辑框1;
    QLabel *标签4;
    QLabel *标签3;
    QPlainTextEdit *编辑框2;
    QPushButton *按钮3;
    QPushButton *按钮1;
    QCheckBox *选择框4; // our addition: "不重复点名"
};
