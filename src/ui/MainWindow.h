// The program's main window: three pages in a tab control, switched by image buttons, with
// the roster editor list, status labels, tray icon and global hot key.
#pragma once

#include <QWidget>
#include <memory>

class ColourCycling;
class QColor;
class DrawPageView;
class EditPageView;
class ImageButton;
class PeriodTimer;
class PresentationView;
class QKeyEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class ReportList;
class Services;
class TickerLabelView;
class TrayIcon;
struct DrawPage;
struct TickerControls;
struct EditPage;

class MainWindow final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHomePage = 0;
    static constexpr int kEditPage = 1;
    static constexpr int kDrawPage = 2;
    // The window's size in its own units; a screen of another size draws it scaled.
    static constexpr int kWidth = 1189;
    static constexpr int kHeight = 749;

    explicit MainWindow(Services &services, QWidget *parent = nullptr);
    ~MainWindow() override;

    // What the window does once it exists, in this order: opacity, placement of the editor
    // list, the housekeeping timers, the hot key, the tray icon, the ticker with the visit
    // ping, the update notice (which may end the sequence or the program), the usage count
    // and the colour effects.
    void runCreationSequence();

    // Removes the tray icon and ends the program.
    void endProgram();

    // The close question; a Yes ends the program and gives true.
    bool askToClose();

    // 0 gives the default 190; values outside 0..255 give 255 (opaque).
    static int OpacityFromTransparency(int transparency);

    // The full-screen view of the draw (F11 or a double click on the result); nullptr until
    // first shown.
    PresentationView *presentation() const;

    // The colour effect's paint step (each tick of 时钟渐变底色): `colour` as the background of
    // the nine controls, and their text and the captions on the window's pages in black or
    // white, whichever stays readable on it.
    void paintEffectColour(const QColor &colour);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildWindowControls();
    void buildHomePage(QWidget *page);
    void buildEditPage(QWidget *page);
    void buildDrawPage(QWidget *page);
    void buildMenus();
    EditPage editPage();
    DrawPage drawPage();

    void pickClass();
    void offerLeaveOut(const QPoint &position);
    void openEditPage();
    void returnHome();
    void addStudent();
    void onHotKey(int id);
    void openSettings();
    void paintColour();
    TickerControls ticker();
    void startTicker();
    void waitUntilTheTeacherIsFree();
    QList<QWidget *> focusChain() const;
    void focusFirstControl();
    bool handleDrawKey(QKeyEvent *event);
    bool isOnDrawPage(QObject *object) const;
    void showPresentation();

    Services &m_services;
    std::unique_ptr<ColourCycling> m_cycling;
    TrayIcon *m_tray = nullptr;
    PresentationView *m_presentation = nullptr;
    // The controls as the handlers see them; made once the controls exist.
    std::unique_ptr<DrawPageView> m_drawView;
    std::unique_ptr<EditPageView> m_editView;
    std::unique_ptr<TickerLabelView> m_tickerLabel;

    // On the window.
    QTabWidget *选择夹1 = nullptr;
    ReportList *超级列表框1 = nullptr;
    QLabel *标签7 = nullptr;
    QLabel *标签00123 = nullptr;
    QLabel *标签时间 = nullptr;
    QGroupBox *分组框1 = nullptr;
    QLabel *标签1 = nullptr;
    QLabel *消息标签 = nullptr;
    QLabel *标签注册热键 = nullptr;
    PeriodTimer *时钟内存优化 = nullptr;
    PeriodTimer *时钟时间 = nullptr;
    PeriodTimer *时钟渐变底色 = nullptr;
    PeriodTimer *时钟_不定时自检 = nullptr;
    PeriodTimer *消息显示时钟 = nullptr;
    PeriodTimer *消息等待时钟 = nullptr;
    PeriodTimer *消息滑动时钟 = nullptr;
    QMenu *编辑班级 = nullptr;

    // Page 0, home.
    ImageButton *超级按钮2 = nullptr;
    ImageButton *超级按钮3 = nullptr;
    ImageButton *超级按钮1 = nullptr;
    QLabel *透明标签1 = nullptr;
    QLabel *图片框1 = nullptr;
    QLabel *标签3 = nullptr;
    QLabel *标签2 = nullptr;

    // Page 1, roster editing.
    QPushButton *按钮1 = nullptr;
    QPushButton *按钮2 = nullptr;
    QPushButton *按钮3 = nullptr;
    QPushButton *按钮4 = nullptr;
    QLineEdit *编辑框1 = nullptr;
    QPushButton *按钮5 = nullptr;
    QLabel *透明标签2 = nullptr;
    QLabel *标签5 = nullptr;
    QLabel *标签4 = nullptr;
    ImageButton *超级按钮4 = nullptr;

    // Page 2, drawing.
    ReportList *超级列表框2 = nullptr;
    QLabel *图片框2 = nullptr;
    QLabel *标签6 = nullptr;
    QLabel *透明标签3 = nullptr;
    QLabel *透明标签4 = nullptr;
    QLabel *透明标签5 = nullptr;
    ImageButton *超级按钮6 = nullptr;
    ImageButton *超级按钮5 = nullptr;
    PeriodTimer *时钟抽号 = nullptr;
    QLabel *本轮标签 = nullptr;
    QMenu *本节课 = nullptr;
    int m_menuRow = -1; // the draw list's row the menu 本节课 was opened on
};
