// The program's main window: three pages in a tab control, switched by image buttons, with
// the roster editor list, status labels, tray icon and global hot key.
#pragma once

#include "roster/RosterEditing.h"

#include <QWidget>
#include <memory>

class ColourCycling;
class DrawCard;
class FloatingButton;
class QColor;
class DrawPageView;
class DrawSession;
class EditPageView;
class FeedbackSender;
class ImageButton;
class PeriodTimer;
class PresentationView;
class QKeyEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTabWidget;
class ReportList;
class Services;
class SpeechOutput;
class Ticker;
class TickerLabelView;
class TrayIcon;
struct DrawPage;
struct SettingsRecord;

class MainWindow final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHomePage = 0;
    static constexpr int kEditPage = 1;
    static constexpr int kDrawPage = 2;
    // The window's size in its own units; a screen of another size draws it scaled.
    static constexpr int kWidth = 1189;
    static constexpr int kHeight = 749;

    // `settings` is the record the window, its settings window and its voice read; the
    // settings window changes it.
    MainWindow(Services &services, SettingsRecord &settings, QWidget *parent = nullptr);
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

    // Shows the window as it was before it was minimised (or hidden), in front and active:
    // the floating button's 打开主窗口, and a second start of the program.
    void comeForward();

    // 0 gives the default 190; values outside 0..255 give 255 (opaque).
    static int OpacityFromTransparency(int transparency);

    // The full-screen view of the draw (F11 or a double click on the result); nullptr until
    // first shown.
    PresentationView *presentation() const;

    // The colour effect's paint step (each tick of 时钟渐变底色): `colour` as the background of
    // the nine controls, and their text and the captions on the window's pages in black or
    // white, whichever stays readable on it.
    void paintEffectColour(const QColor &colour);

    // Our addition: the floating draw button shown (created on first use) or hidden, with its
    // card. The setting itself is the caller's.
    void showFloatingButton(bool shown);
    // The floating button and its card; nullptr until first shown.
    FloatingButton *floatingButton() const;
    DrawCard *drawCard() const;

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
    void startTicker();
    void waitUntilTheTeacherIsFree();
    QList<QWidget *> focusChain() const;
    void focusFirstControl();
    bool handleDrawKey(QKeyEvent *event);
    bool isOnDrawPage(QObject *object) const;
    void showPresentation();
    // The floating button's actions (MainWindowFloating.cpp).
    bool drawAnimating() const;
    void floatingDraw();
    void floatingOtherClass();
    void pickClassForFloatingButton();
    void addCountMenu(QMenu &menu);
    void presentFloatingDraw();
    void hideFloatingButton();
    void presentDrawCard();

    Services &m_services;
    SettingsRecord &m_settings;
    // Identifier of the registered global hot key; 0 when none is registered.
    int m_hotKeyId = 0;
    EditorState m_editor;
    std::unique_ptr<SpeechOutput> m_speech;
    std::unique_ptr<FeedbackSender> m_feedback;
    std::unique_ptr<ColourCycling> m_cycling;
    // The draw's state: the class being drawn and the lessons, for the whole run.
    std::unique_ptr<DrawSession> m_drawSession;
    TrayIcon *m_tray = nullptr;
    PresentationView *m_presentation = nullptr;
    FloatingButton *m_floatingButton = nullptr;
    DrawCard *m_drawCard = nullptr;
    // The controls as the handlers see them; made once the controls exist.
    std::unique_ptr<DrawPageView> m_drawView;
    std::unique_ptr<EditPageView> m_editView;
    std::unique_ptr<TickerLabelView> m_tickerLabel;
    // Runs on the window's label and timers; made once they exist.
    std::unique_ptr<Ticker> m_ticker;

    // On the window.
    QTabWidget *tabs = nullptr;
    ReportList *editList = nullptr;
    QLabel *usageCountLabel = nullptr;
    QLabel *clockCaption = nullptr;
    QLabel *clockLabel = nullptr;
    QGroupBox *tickerBox = nullptr;
    QLabel *tickerCaption = nullptr;
    QLabel *tickerText = nullptr;
    QLabel *hotKeyLabel = nullptr;
    PeriodTimer *trimTimer = nullptr;
    PeriodTimer *clockTimer = nullptr;
    PeriodTimer *colourTimer = nullptr;
    PeriodTimer *selfCheckTimer = nullptr;
    PeriodTimer *tickerShowTimer = nullptr;
    PeriodTimer *tickerWaitTimer = nullptr;
    PeriodTimer *tickerSlideTimer = nullptr;
    QMenu *editListMenu = nullptr;

    // Page 0, home.
    ImageButton *startDrawButton = nullptr;
    ImageButton *editRosterButton = nullptr;
    ImageButton *settingsButton = nullptr;
    QLabel *homeCaption = nullptr;
    QLabel *homePicture = nullptr;
    QLabel *homePictureFrame = nullptr;
    QLabel *homePanel = nullptr;

    // Page 1, roster editing.
    QPushButton *importButton = nullptr;
    QPushButton *addStudentButton = nullptr;
    QPushButton *deleteAllButton = nullptr;
    QPushButton *deleteSelectedButton = nullptr;
    QLineEdit *saveNameEdit = nullptr;
    QPushButton *saveButton = nullptr;
    QLabel *editStatus = nullptr;
    QLabel *editColourPatch = nullptr;
    QLabel *editPanel = nullptr;
    ImageButton *editBackButton = nullptr;

    // Page 2, drawing.
    ReportList *drawList = nullptr;
    QLabel *drawPicture = nullptr;
    QLabel *resultPanel = nullptr;
    QLabel *resultName = nullptr;
    QLabel *resultSeat = nullptr;
    QLabel *resultMessage = nullptr;
    ImageButton *drawAgainButton = nullptr;
    ImageButton *drawBackButton = nullptr;
    PeriodTimer *drawTimer = nullptr;
    QLabel *roundLabel = nullptr;
    QLabel *countCaption = nullptr;
    QSpinBox *countSpin = nullptr; // how many students one draw calls up
    QMenu *leaveOutMenu = nullptr;
    int m_menuRow = -1; // the draw list's row the menu 本节课 was opened on
};
