// The tray icon with its tip and the menu "程序菜单".
#pragma once

#include "core/Settings.h"

#include <QObject>
#include <QString>

class QMenu;
class QSystemTrayIcon;
class QWidget;

// The three-line tip for the loaded settings, at most 62 bytes of the program's encoding.
QString TrayTipText(const SettingsRecord &settings);

class TrayIcon final : public QObject {
    Q_OBJECT

public:
    // The icon belongs to `window`; where no system tray exists it simply stays unseen.
    explicit TrayIcon(QWidget &window);
    ~TrayIcon() override;

    void show(const QString &tipText);
    void remove();

    QSystemTrayIcon &icon() const { return *m_icon; }
    QMenu &menu() const { return *m_menu; }

signals:
    // "显示" was chosen.
    void showRequested();
    // "退出" was chosen.
    void quitRequested();

private:
    QWidget &m_window;
    QMenu *m_menu;
    QSystemTrayIcon *m_icon;
};
