// The window "设置": voice, voice choice, hot key, effects, opacity and feedback. Every
// change is written to the settings file the moment it is made.
#pragma once

#include <QDialog>
#include <QString>

class FeedbackSender;
class QCheckBox;
struct SettingKey;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Services;
struct SettingsRecord;

class SettingsWindow final : public QDialog {
    Q_OBJECT

public:
    // The window changes `settings`, `hotKeyId` (the hot key's registration, 0: none) and
    // sends through `feedback`; they outlive it, so the next window opened shows its changes.
    SettingsWindow(Services &services, SettingsRecord &settings, int &hotKeyId,
                   FeedbackSender &feedback, QWidget *parent);

signals:
    // Our addition: "显示悬浮点名按钮" changed and stored.
    void floatingButtonSwitched(bool on);

private:
    void tellNotSaved();
    // Stores a check box's switch; not stored, the box is set back and the teacher told.
    bool storeSwitch(QCheckBox &box, const SettingKey &key, bool on);
    void switchVoice(bool on);
    void chooseVoice(int index);
    void switchHotKey(bool on);
    void switchEffects(bool on);
    void switchNoRepeats(bool on);
    void switchFloatingButton(bool on);
    void changeOpacity(const QString &text);

    Services &m_services;
    SettingsRecord &m_settings;
    int &m_hotKeyId;
    FeedbackSender &m_feedback;
    QString m_storedOpacity; // what 编辑框1 goes back to when a change is not stored
    QCheckBox *voiceCheck;
    QLabel *voiceCaption;
    QComboBox *voiceCombo;
    QCheckBox *hotKeyCheck;
    QCheckBox *effectsCheck;
    QLabel *opacityCaption;
    QLineEdit *opacityEdit;
    QLabel *opacityHint;
    QLabel *feedbackCaption;
    QPlainTextEdit *feedbackEdit;
    QPushButton *sendFeedbackButton;
    QPushButton *closeButton;
    QCheckBox *noRepeatsCheck;      // our addition: "不重复点名"
    QCheckBox *floatingButtonCheck; // our addition: "显示悬浮点名按钮"
};
