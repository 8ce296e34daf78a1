#include "ui/SettingsWindow.h"

#include "core/Dialogs.h"
#include "core/FileProblemText.h"
#include "core/Folders.h"
#include "core/Services.h"
#include "core/Settings.h"
#include "feedback/FeedbackUpload.h"
#include "ui/toolkit/Place.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

bool Write(const SettingKey &where, const QString &value) {
    return WriteSetting(SettingsFilePath(), where.section, where.key, value);
}

QString Read(const SettingKey &where) {
    return ReadSetting(SettingsFilePath(), where.section, where.key, QString());
}

QString BoolText(bool on) {
    return on ? SettingTrueText() : SettingFalseText();
}

} // namespace

SettingsWindow::SettingsWindow(Services &services, SettingsRecord &settings, int &hotKeyId,
                               FeedbackSender &feedback, QWidget *parent)
    : QDialog(parent), m_services(services), m_settings(settings), m_hotKeyId(hotKeyId),
      m_feedback(feedback),
      voiceCheck(Place(new QCheckBox(QStringLiteral("是否支持语音朗读"), this), "选择框1",
                       {16, 24, 136, 16})),
      voiceCaption(
          Place(new QLabel(QStringLiteral("选择声音："), this), "标签2", {16, 48, 64, 24})),
      // Wide enough for the longest voice name (our change: the names were cut).
      voiceCombo(Place(new QComboBox(this), "组合框1", {80, 48, 216, 20})),
      hotKeyCheck(
          Place(new QCheckBox(QStringLiteral("是否设置快捷键,shift+A(最小化/最大化)"), this),
                "选择框2", {16, 80, 248, 16})),
      effectsCheck(
          Place(new QCheckBox(QStringLiteral("是否特效"), this), "选择框3", {16, 112, 112, 16})),
      opacityCaption(Place(new QLabel(QStringLiteral("透明度"), this), "标签1", {16, 136, 48, 24})),
      opacityEdit(Place(new QLineEdit(this), "编辑框1", {72, 136, 136, 24})),
      opacityHint(Place(new QLabel(QStringLiteral("默认是190，不透明是250"), this), "标签4",
                        {216, 136, 144, 24})),
      feedbackCaption(Place(new QLabel(QStringLiteral("反馈意见："), this), "标签3",
                            {16, 168, 64, 16})), // its text whole
      feedbackEdit(Place(new QPlainTextEdit(this), "编辑框2", {80, 168, 272, 96})),
      sendFeedbackButton(
          Place(new QPushButton(QStringLiteral("发送"), this), "按钮3", {80, 272, 72, 32})),
      closeButton(
          Place(new QPushButton(QStringLiteral("退出设置"), this), "按钮1", {272, 272, 72, 32})),
      noRepeatsCheck(
          Place(new QCheckBox(QStringLiteral("不重复点名"), this), "选择框4", {160, 112, 120, 16})),
      floatingButtonCheck(Place(new QCheckBox(QStringLiteral("显示悬浮点名按钮"), this), "选择框5",
                                {16, 316, 200, 16})) {
    setObjectName(QStringLiteral("SettingsWindow"));
    // Modal to the main window alone: the tray icon's menu, with 退出, stays in reach.
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QStringLiteral("设置"));
    setFixedSize(380, 344);
    voiceCombo->addItems({QStringLiteral("女生朗读1（推荐）"), QStringLiteral("女生朗读2"),
                          QStringLiteral("女生朗读（window自带语音）")});
    for (QPushButton *button : {sendFeedbackButton, closeButton}) {
        button->setAutoDefault(false);
    }
    closeButton->setDefault(true); // Enter leaves the settings, every change already written

    // Opening, in order; the last three read the file, not the loaded settings.
    voiceCombo->setCurrentIndex(0);
    if (settings.VoiceEnabled) {
        voiceCombo->setEnabled(true);
        voiceCheck->setChecked(true);
        if (settings.VoiceMode >= 0 && settings.VoiceMode <= 2) {
            voiceCombo->setCurrentIndex(settings.VoiceMode);
        }
    } else {
        voiceCheck->setChecked(false);
        // A voice chosen while voice is off would change nothing, so the list waits for the
        // box to be ticked.
        voiceCombo->setEnabled(false);
    }
    hotKeyCheck->setChecked(SettingToBool(Read(kHotKeyEnabledKey)));
    m_storedOpacity = Read(kTransparencyKey);
    opacityEdit->setText(m_storedOpacity);
    effectsCheck->setChecked(SettingToBool(Read(kEffectsEnabledKey)));
    noRepeatsCheck->setChecked(settings.NoRepeats);
    noRepeatsCheck->setToolTip(QStringLiteral("每个同学都被点过一次之前，不会有人被点第二次"));
    floatingButtonCheck->setChecked(m_settings.FloatingButton);
    floatingButtonCheck->setToolTip(
        QStringLiteral("一个总在最前面的小圆按钮，放映幻灯片时也能点名"));

    // User changes only (clicks, keys, typing): opening itself writes nothing.
    connect(voiceCheck, &QCheckBox::clicked, this, &SettingsWindow::switchVoice);
    connect(voiceCombo, &QComboBox::activated, this, &SettingsWindow::chooseVoice);
    connect(hotKeyCheck, &QCheckBox::clicked, this, &SettingsWindow::switchHotKey);
    connect(effectsCheck, &QCheckBox::clicked, this, &SettingsWindow::switchEffects);
    connect(noRepeatsCheck, &QCheckBox::clicked, this, &SettingsWindow::switchNoRepeats);
    connect(floatingButtonCheck, &QCheckBox::clicked, this, &SettingsWindow::switchFloatingButton);
    connect(opacityEdit, &QLineEdit::textEdited, this, &SettingsWindow::changeOpacity);
    connect(sendFeedbackButton, &QPushButton::clicked, this, [this] {
        // The box holds LF line breaks; the text is sent with the CR LF of a text file.
        QString text = feedbackEdit->toPlainText();
        text.replace(u'\n', QStringLiteral("\r\n"));
        m_feedback.FeedbackUpload(m_services, text, this);
    });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
}

// A change that could not be stored is shown undone before the teacher is told why, so the
// window never shows a setting the file lacks.
void SettingsWindow::tellNotSaved() {
    m_services.dialogs().showMessage(this, SettingNotSavedText(SettingsFilePath()),
                                     QStringLiteral("提示"), MessageButtons::Ok);
}

// Follows the box's state after each change, so keyboard toggles and presses released
// outside the box keep box and setting in step.
void SettingsWindow::switchVoice(bool on) {
    if (!Write(kVoiceEnabledKey, BoolText(on))) {
        voiceCheck->setChecked(!on);
        tellNotSaved();
        return;
    }
    voiceCombo->setEnabled(on);
    m_settings.VoiceEnabled = on;
}

void SettingsWindow::chooseVoice(int index) {
    if (!voiceCheck->isChecked() || index < 0 || index > 2) {
        return;
    }
    SettingsRecord &settings = m_settings;
    if (!Write(kVoiceModeKey, QString::number(index))) {
        const bool known = settings.VoiceMode >= 0 && settings.VoiceMode <= 2;
        voiceCombo->setCurrentIndex(known ? settings.VoiceMode : 0);
        tellNotSaved();
        return;
    }
    settings.VoiceEnabled = true;
    settings.VoiceMode = index;
}

void SettingsWindow::switchHotKey(bool on) {
    if (!storeSwitch(*hotKeyCheck, kHotKeyEnabledKey, on)) {
        return;
    }
    m_settings.HotKeyEnabled = on;
    if (on) {
        m_hotKeyId = m_services.hotKey().registerHotKey(GlobalHotKey::Shift, 'A');
    } else {
        m_services.hotKey().unregisterHotKey(m_hotKeyId);
        m_hotKeyId = 0;
    }
}

void SettingsWindow::switchEffects(bool on) {
    storeSwitch(*effectsCheck, kEffectsEnabledKey, on);
}

bool SettingsWindow::storeSwitch(QCheckBox &box, const SettingKey &key, bool on) {
    if (Write(key, BoolText(on))) {
        return true;
    }
    // Not stored: the box shows what is still in force, and the teacher is told why.
    box.setChecked(!on);
    tellNotSaved();
    return false;
}

// Our addition: takes effect at once, for the next draw.
void SettingsWindow::switchNoRepeats(bool on) {
    if (!storeSwitch(*noRepeatsCheck, kNoRepeatsKey, on)) {
        return;
    }
    m_settings.NoRepeats = on;
}

// Our addition: the button comes or goes at once.
void SettingsWindow::switchFloatingButton(bool on) {
    if (!storeSwitch(*floatingButtonCheck, kFloatingButtonKey, on)) {
        return;
    }
    m_settings.FloatingButton = on;
    emit floatingButtonSwitched(on);
}

void SettingsWindow::changeOpacity(const QString &text) {
    if (text.isEmpty()) {
        return;
    }
    if (!Write(kTransparencyKey, text)) {
        opacityEdit->setText(m_storedOpacity);
        tellNotSaved();
        return;
    }
    m_storedOpacity = text;
}
