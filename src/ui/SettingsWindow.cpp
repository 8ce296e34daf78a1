#include "ui/SettingsWindow.h"

#include "core/Dialogs.h"
#include "core/FileProblemText.h"
#include "core/Folders.h"
#include "core/GlobalState.h"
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

SettingsWindow::SettingsWindow(Services &services, QWidget *parent)
    : QDialog(parent), m_services(services),
      选择框1(Place(new QCheckBox(QStringLiteral("是否支持语音朗读"), this), "选择框1",
                    {16, 24, 136, 16})),
      标签2(Place(new QLabel(QStringLiteral("选择声音："), this), "标签2", {16, 48, 64, 24})),
      // Wide enough for the longest voice name (our change: the names were cut).
      组合框1(Place(new QComboBox(this), "组合框1", {80, 48, 216, 20})),
      选择框2(Place(new QCheckBox(QStringLiteral("是否设置快捷键,shift+A(最小化/最大化)"), this),
                    "选择框2", {16, 80, 248, 16})),
      选择框3(
          Place(new QCheckBox(QStringLiteral("是否特效"), this), "选择框3", {16, 112, 112, 16})),
      标签1(Place(new QLabel(QStringLiteral("透明度"), this), "标签1", {16, 136, 48, 24})),
      编辑框1(Place(new QLineEdit(this), "编辑框1", {72, 136, 136, 24})),
      标签4(Place(new QLabel(QStringLiteral("默认是190，不透明是250"), this), "标签4",
                  {216, 136, 144, 24})),
      标签3(Place(new QLabel(QStringLiteral("反馈意见："), this), "标签3",
                  {16, 168, 64, 16})), // its text whole
      编辑框2(Place(new QPlainTextEdit(this), "编辑框2", {80, 168, 272, 96})),
      按钮3(Place(new QPushButton(QStringLiteral("发送"), this), "按钮3", {80, 272, 72, 32})),
      按钮1(Place(new QPushButton(QStringLiteral("退出设置"), this), "按钮1", {272, 272, 72, 32})),
      选择框4(Place(new QCheckBox(QStringLiteral("不重复点名"), this), "选择框4",
                    {160, 112, 120, 16})) {
    setObjectName(QStringLiteral("SettingsWindow"));
    // Modal to the main window alone: the tray icon's menu, with 退出, stays in reach.
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QStringLiteral("设置"));
    setFixedSize(380, 344);
    组合框1->addItems({QStringLiteral("女生朗读1（推荐）"), QStringLiteral("女生朗读2"),
                       QStringLiteral("女生朗读（window自带语音）")});
    for (QPushButton *button : {按钮3, 按钮1}) {
        button->setAutoDefault(false);
    }
    按钮1->setDefault(true); // Enter leaves the settings, every change already written

    // Opening, in order; the last three read the file, not the loaded settings.
    组合框1->setCurrentIndex(0);
    const SettingsRecord &settings = Globals().AppSettings;
    if (settings.VoiceEnabled) {
        组合框1->setEnabled(true);
        选择框1->setChecked(true);
        if (settings.VoiceMode >= 0 && settings.VoiceMode <= 2) {
            组合框1->setCurrentIndex(settings.VoiceMode);
        }
    } else {
        选择框1->setChecked(false);
        // A voice chosen while voice is off would change nothing, so the list waits for the
        // box to be ticked.
        组合框1->setEnabled(false);
    }
    选择框2->setChecked(SettingToBool(Read(kHotKeyEnabledKey)));
    m_storedOpacity = Read(kTransparencyKey);
    编辑框1->setText(m_storedOpacity);
    选择框3->setChecked(SettingToBool(Read(kEffectsEnabledKey)));
    选择框4->setChecked(Globals().AppSettings.NoRepeats);
    选择框4->setToolTip(QStringLiteral("每个同学都被点过一次之前，不会有人被点第二次"));

    // User changes only (clicks, keys, typing): opening itself writes nothing.
    connect(选择框1, &QCheckBox::clicked, this, &SettingsWindow::switchVoice);
    connect(组合框1, &QComboBox::activated, this, &SettingsWindow::chooseVoice);
    connect(选择框2, &QCheckBox::clicked, this, &SettingsWindow::switchHotKey);
    connect(选择框3, &QCheckBox::clicked, this, &SettingsWindow::switchEffects);
    connect(选择框4, &QCheckBox::clicked, this, &SettingsWindow::switchNoRepeats);
    connect(编辑框1, &QLineEdit::textEdited, this, &SettingsWindow::changeOpacity);
    connect(按钮3, &QPushButton::clicked, this, [this] {
        // The box holds LF line breaks; the text is sent with the CR LF of a text file.
        QString text = 编辑框2->toPlainText();
        text.replace(u'\n', QStringLiteral("\r\n"));
        FeedbackUpload(m_services, text, this);
    });
    connect(按钮1, &QPushButton::clicked, this, &QDialog::accept);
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
        选择框1->setChecked(!on);
        tellNotSaved();
        return;
    }
    组合框1->setEnabled(on);
    Globals().AppSettings.VoiceEnabled = on;
}

void SettingsWindow::chooseVoice(int index) {
    if (!选择框1->isChecked() || index < 0 || index > 2) {
        return;
    }
    SettingsRecord &settings = Globals().AppSettings;
    if (!Write(kVoiceModeKey, QString::number(index))) {
        const bool known = settings.VoiceMode >= 0 && settings.VoiceMode <= 2;
        组合框1->setCurrentIndex(known ? settings.VoiceMode : 0);
        tellNotSaved();
        return;
    }
    settings.VoiceEnabled = true;
    settings.VoiceMode = index;
}

void SettingsWindow::switchHotKey(bool on) {
    if (!Write(kHotKeyEnabledKey, BoolText(on))) {
        选择框2->setChecked(!on);
        tellNotSaved();
        return;
    }
    GlobalState &state = Globals();
    state.AppSettings.HotKeyEnabled = on;
    if (on) {
        state.HotKeyId = m_services.hotKey().registerHotKey(GlobalHotKey::Shift, 'A');
    } else {
        m_services.hotKey().unregisterHotKey(state.HotKeyId);
        state.HotKeyId = 0;
    }
}

void SettingsWindow::switchEffects(bool on) {
    if (!Write(kEffectsEnabledKey, BoolText(on))) {
        选择框3->setChecked(!on);
        tellNotSaved();
    }
}

// Our addition: takes effect at once, for the next draw.
void SettingsWindow::switchNoRepeats(bool on) {
    if (!Write(kNoRepeatsKey, BoolText(on))) {
        选择框4->setChecked(!on);
        tellNotSaved();
        return;
    }
    Globals().AppSettings.NoRepeats = on;
}

void SettingsWindow::changeOpacity(const QString &text) {
    if (text.isEmpty()) {
        return;
    }
    if (!Write(kTransparencyKey, text)) {
        编辑框1->setText(m_storedOpacity);
        tellNotSaved();
        return;
    }
    m_storedOpacity = text;
}
