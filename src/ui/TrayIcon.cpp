/*
 * Puts the program in the system tray: TrayTipText builds the three-line tip from the settings,
 * and TrayIcon owns the icon and its two-item menu. The constructor connects the menu's items to
 * the showRequested and quitRequested signals and handles clicks on the icon itself. show() sets
 * the tip and makes the icon visible; remove(), also run by the destructor, hides it. The menu is
 * parented to the window and the icon to this object, so Qt deletes both with their owners.
 */
#include "ui/TrayIcon.h"

#include "platform/TextCut.h"

#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

namespace {

// Counted in bytes of the program's encoding, not in characters.
constexpr size_t kTipBytes = 62;

} // namespace

QString TrayTipText(const SettingsRecord &settings) {
    QString tip = QStringLiteral("随机抽号-Talvenor\r\n");
    tip += settings.VoiceEnabled ? QStringLiteral("语音朗读模块：加载完毕")
                                 : QStringLiteral("语音朗读模块：没加载");
    tip += QStringLiteral("\r\n");
    // VoiceMode 0 picks the first voice; any other value picks the second.
    tip +=
        settings.VoiceMode == 0 ? QStringLiteral("女声朗读1（推荐）") : QStringLiteral("女声朗读2");
    // Cut to the tip's size without splitting a character.
    return platform::CutToProgramBytes(tip, kTipBytes);
}

TrayIcon::TrayIcon(QWidget &window)
    : QObject(&window), m_window(window), m_menu(new QMenu(&window)),
      m_icon(new QSystemTrayIcon(QIcon(QStringLiteral(":/assets/talvenor.ico")), this)) {
    m_menu->setObjectName(QStringLiteral("程序菜单"));
    m_menu->setTitle(QStringLiteral("程序菜单"));
    connect(m_menu->addAction(QStringLiteral("显示")), &QAction::triggered, this,
            &TrayIcon::showRequested);
    connect(m_menu->addAction(QStringLiteral("退出")), &QAction::triggered, this,
            &TrayIcon::quitRequested);
    connect(m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // Trigger is a plain click on the icon; the context reason opens the menu at the
                // pointer instead.
                if (reason == QSystemTrayIcon::Trigger) {
                    m_window.setVisible(true); // in whatever state it is
                } else if (reason == QSystemTrayIcon::Context) {
                    m_menu->popup(QCursor::pos());
                }
                // A double click does nothing.
            });
}

TrayIcon::~TrayIcon() {
    remove();
}

void TrayIcon::show(const QString &tipText) {
    QString tip = tipText;
    // TrayTipText joins lines with \r\n; each pair becomes a single \n before the text reaches Qt.
    tip.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_icon->setToolTip(tip);
    m_icon->show();
}

void TrayIcon::remove() {
    // Only hides the icon and keeps the object, so a later show() brings it back.
    m_icon->hide();
}
