#include "ui/MainWindow.h"

#include "core/FileProblemText.h"
#include "core/Folders.h"
#include "core/GlobalState.h"
#include "core/PeriodTimer.h"
#include "core/Services.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "draw/ClassFolderWalk.h"
#include "draw/DrawPage.h"
#include "draw/DrawSession.h"
#include "feedback/FeedbackUpload.h"
#include "online/SelfUpdate.h"
#include "online/Statistics.h"
#include "online/Ticker.h"
#include "platform/EventWait.h"
#include "platform/TextCodec.h"
#include "platform/WorkingSet.h"
#include "roster/RosterEditing.h"
#include "roster/RosterImport.h"
#include "ui/AddStudentWindow.h"
#include "ui/ClassPickerWindow.h"
#include "ui/ClockText.h"
#include "ui/ColourCycling.h"
#include "ui/PageViews.h"
#include "ui/SettingsWindow.h"
#include "ui/TrayIcon.h"
#include "ui/toolkit/ContentScale.h"
#include "ui/toolkit/Contrast.h"
#include "ui/toolkit/ImageButton.h"
#include "ui/toolkit/ReportList.h"
#include "ui/toolkit/Slide.h"
#include "voice/SpeechOutput.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {

constexpr int kHousekeepingPeriod = 1000;

// How often the update notice looks whether the teacher is done drawing.
constexpr int kTeacherBusyCheckMs = 200;

// The control's background colour as the colour effect sets it.
constexpr const char *kBackgroundColour = "底色";

void PaintBackgroundColour(QWidget &widget) {
    const QColor colour = widget.property(kBackgroundColour).value<QColor>();
    if (colour.isValid()) {
        QPainter(&widget).fillRect(widget.rect(), colour);
    }
}

// Where the editor list stands on the editing page.
constexpr QPoint kEditListHome(344, 208);

} // namespace

MainWindow::MainWindow(Services &services, SettingsRecord &settings, QWidget *parent)
    : QWidget(parent), m_services(services), m_settings(settings),
      m_speech(std::make_unique<SpeechOutput>(services, settings)),
      m_feedback(std::make_unique<FeedbackSender>()),
      m_drawSession(std::make_unique<DrawSession>()) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("随机点名-Talvenor"));
    setWindowIcon(QIcon(QStringLiteral(":/assets/talvenor.ico")));
    move(50, 50);
    resize(kWidth, kHeight);

    buildWindowControls();
    buildMenus();
    m_drawView = std::make_unique<DrawPageView>(DrawPageView::Controls{
        *drawPicture, *resultName, *resultSeat, *resultMessage, *roundLabel, *tabs});
    m_editView = std::make_unique<EditPageView>(*editList, *editStatus, *saveNameEdit);
    m_tickerLabel = std::make_unique<TickerLabelView>(*tickerText);
    m_ticker = std::make_unique<Ticker>(
        TickerControls{*m_tickerLabel, *tickerShowTimer, *tickerSlideTimer, *tickerWaitTimer});
    new ContentScale(*this, {kWidth, kHeight});
    m_tray = new TrayIcon(*this);

    // The editor list shows exactly while the editing page is current.
    connect(tabs, &QTabWidget::currentChanged, this, [this](int page) {
        editList->setVisible(page == kEditPage);
        focusFirstControl();
    });
    connect(settingsButton, &QPushButton::clicked, this, &MainWindow::openSettings);
    connect(startDrawButton, &QPushButton::clicked, this, &MainWindow::pickClass);
    connect(editRosterButton, &QPushButton::clicked, this, &MainWindow::openEditPage);
    connect(editBackButton, &QPushButton::clicked, this, &MainWindow::returnHome);
    connect(editList, &QWidget::customContextMenuRequested, this,
            [this] { editListMenu->popup(QCursor::pos()); });

    connect(importButton, &QPushButton::clicked, this,
            [this] { ImportRoster(editList->rows(), m_editor, m_services.dialogs(), this); });
    connect(addStudentButton, &QPushButton::clicked, this, &MainWindow::addStudent);
    connect(deleteAllButton, &QPushButton::clicked, this,
            [this] { DeleteAllStudents(editPage()); });
    connect(deleteSelectedButton, &QPushButton::clicked, this,
            [this] { DeleteSelectedStudent(editPage()); });
    connect(saveButton, &QPushButton::clicked, this, [this] { SaveRoster(editPage()); });
    saveNameEdit->installEventFilter(this);

    connect(drawTimer, &QTimer::timeout, this, [this] { DrawTick(drawPage()); });
    connect(clockTimer, &QTimer::timeout, this,
            [this] { clockLabel->setText(ClockText(m_services.clock().localNow())); });
    connect(trimTimer, &QTimer::timeout, this, &TrimWorkingSet);
    connect(colourTimer, &QTimer::timeout, this, &MainWindow::paintColour);
    connect(tickerShowTimer, &QTimer::timeout, this, [this] { m_ticker->TickerShowTick(); });
    connect(tickerSlideTimer, &QTimer::timeout, this, [this] { m_ticker->TickerSlideTick(); });
    connect(tickerWaitTimer, &QTimer::timeout, this, [this] { m_ticker->TickerWaitTick(); });
    tickerText->installEventFilter(this);
    connect(drawAgainButton, &QPushButton::clicked, this, [this] { DrawAgain(drawPage()); });
    connect(drawBackButton, &QPushButton::clicked, this, [this] { LeaveDraw(drawPage()); });
    connect(drawList, &QWidget::customContextMenuRequested, this, &MainWindow::offerLeaveOut);
    m_services.htmlView().setHost(tabs->widget(kDrawPage));

    connect(&m_services.hotKey(), &GlobalHotKey::triggered, this, &MainWindow::onHotKey);
    connect(m_tray, &TrayIcon::showRequested, this, [this] {
        setVisible(true);
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    });
    connect(m_tray, &TrayIcon::quitRequested, this, &MainWindow::endProgram);
    // The clicker keys reach the draw page before any of its controls acts on them, and a
    // double click on the result shows it full screen.
    for (QWidget *child : tabs->widget(kDrawPage)->findChildren<QWidget *>()) {
        child->installEventFilter(this);
    }
    tabs->installEventFilter(this);
    tabs->setCurrentIndex(kHomePage);
    focusFirstControl();
}

MainWindow::~MainWindow() = default;

int MainWindow::OpacityFromTransparency(int transparency) {
    if (transparency == 0) {
        return 190;
    }
    return (transparency < 0 || transparency > 255) ? 255 : transparency;
}

void MainWindow::runCreationSequence() {
    const SettingsRecord &settings = m_settings;

    setWindowOpacity(OpacityFromTransparency(settings.Transparency) / 255.0);

    if (settings.EffectsEnabled) {
        m_services.random().seedFromClock();
        const int top = m_services.random().between(8, 256);
        const int left = m_services.random().between(32, 552);
        content_scale::MoveTo(*editList, left, top);
    } else {
        content_scale::MoveTo(*editList, kEditListHome.x(), kEditListHome.y());
    }

    trimTimer->setPeriod(kHousekeepingPeriod);

    if (settings.HotKeyEnabled) {
        m_hotKeyId = m_services.hotKey().registerHotKey(GlobalHotKey::Shift, 'A');
    }

    clockTimer->setPeriod(kHousekeepingPeriod);

    m_tray->show(TrayTipText(settings));
    if (settings.FloatingButton) {
        showFloatingButton(true);
    }

    // Said once, before anything else asks: the defaults now in use are not the teacher's.
    if (SettingsFileDamaged(SettingsFilePath())) {
        m_services.dialogs().showMessage(this, SettingsDamagedText(SettingsFilePath()),
                                         QStringLiteral("提示"), MessageButtons::Ok);
    }
    // Our addition: said now, not at the first save, which would lose the typed class.
    if (!QFileInfo(ClassFolder()).isDir()) {
        m_services.dialogs().showMessage(this, ClassFolderNotMadeText(ClassFolder()),
                                         QStringLiteral("提示"), MessageButtons::Ok);
    }

    startTicker();
    if (EndRequested()) {
        return; // ended while the ticker loaded: no more requests, no question
    }

    if (UpdateNoticeDue(m_services)) {
        waitUntilTheTeacherIsFree();
        if (EndRequested()) {
            return;
        }
    }
    switch (RunUpdateNotice(
        m_services, this, [this] { return askToClose(); },
        [this] { waitUntilTheTeacherIsFree(); })) {
    case NoticeOutcome::EndProgram:
        endProgram();
        return;
    case NoticeOutcome::EndCreation:
        return;
    case NoticeOutcome::Continue:
        if (EndRequested()) {
            return; // the user closed the program during the self-update
        }
        break;
    }

    if (m_services.connectivity().isOnline()) {
        usageCountLabel->setText(QStringLiteral("使用人数统计：") + UsageCountText(m_services) +
                                 QStringLiteral("人次"));
    }

    if (settings.EffectsEnabled && !EndRequested()) {
        m_services.random().seedFromClock();
        m_cycling = std::make_unique<ColourCycling>();
        m_cycling->start();
        colourTimer->setPeriod(80);
    }
}

void MainWindow::waitUntilTheTeacherIsFree() {
    // The notice comes late when the ticker's page is slow; by then the teacher may be
    // drawing before the class or busy in a dialog, and a question popping up over that
    // would be answered by a stray click or key. It waits for the home page instead.
    while (!EndRequested() &&
           (tabs->currentIndex() == kDrawPage || QApplication::activeModalWidget())) {
        if (!PumpEventsFor(kTeacherBusyCheckMs)) {
            return;
        }
    }
}

void MainWindow::startTicker() {
    static const QDateTime kTickerStart(QDate(2018, 6, 12), QTime(12, 12, 12));
    Ticker &ticker = *m_ticker;
    if (m_services.connectivity().isOnline() && m_services.clock().localNow() >= kTickerStart) {
        ticker.TickerMode = 0;
        ticker.LoadTickerEntries(m_services);
        SendVisitPing(m_services);
        // A page that gave no caption leaves nothing to slide: the corner shows the
        // announcement, as offline, instead of sliding "loading" for the rest of the run.
        if (ticker.TickerCount > 0 && !ticker.TickerItems.empty()) {
            if (m_services.connectivity().isOnline()) {
                tickerShowTimer->setPeriod(1);
            }
            return;
        }
    }
    tickerText->setText(QString::fromUtf8(TickerAnnouncementUtf8()));
    ticker.TickerMode = 1;
}

void MainWindow::paintColour() {
    if (m_cycling) {
        paintEffectColour(m_cycling->colour());
    }
}

void MainWindow::paintEffectColour(const QColor &colour) {
    if (colour == property(kBackgroundColour).value<QColor>()) {
        return; // no component has stepped since the last tick: nothing to repaint
    }
    // Black text where it stays readable on the colour, white on the darker ones.
    const QColor text = ReadableTextOn(colour);
    // In this order: the lower-edge labels, the window, the tab control, the group box.
    QWidget *const painted[] = {usageCountLabel, tickerCaption, tickerText, clockCaption,
                                clockLabel,      this,          tabs,       editColourPatch,
                                tickerBox};
    for (QWidget *widget : painted) {
        widget->setProperty(kBackgroundColour, colour);
        if (widget == tabs) {
            // With its tab bar hidden the tab control draws no background: the window's colour
            // beneath is its colour, and filling it again would only double the work.
            continue;
        }
        if (widget == this) {
            // Its own background only: a palette set here would pass down to every control
            // on it (button outlines, list headers) and re-polish them all on each tick. Its
            // paint covers it whole, so Qt's own fill beneath is skipped.
            setAttribute(Qt::WA_OpaquePaintEvent);
            update();
            continue;
        }
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, colour);
        palette.setColor(QPalette::WindowText, text);
        widget->setPalette(palette);
        widget->setAutoFillBackground(true);
    }
    // The captions that stand on the window or a page, where the colour is their background.
    for (QLabel *caption : {editStatus, roundLabel, countCaption, hotKeyLabel}) {
        if (caption->palette().color(QPalette::WindowText) != text) {
            QPalette palette = caption->palette();
            palette.setColor(QPalette::WindowText, text);
            caption->setPalette(palette);
        }
    }
}

void MainWindow::paintEvent(QPaintEvent *event) {
    PaintBackgroundColour(*this);
    QWidget::paintEvent(event);
}

void MainWindow::openSettings() {
    SettingsWindow window(m_services, m_settings, m_hotKeyId, *m_feedback, this);
    connect(&window, &SettingsWindow::floatingButtonSwitched, this,
            &MainWindow::showFloatingButton);
    window.exec();
}

void MainWindow::endProgram() {
    m_tray->remove();
    EndProgram(0);
}

void MainWindow::openEditPage() {
    tabs->setCurrentIndex(kEditPage);
    editList->show();
    if (m_settings.EffectsEnabled) {
        SlideTo(*editList, kEditListHome.x(), kEditListHome.y());
    }
}

void MainWindow::returnHome() {
    editList->hide();
    tabs->setCurrentIndex(kHomePage);
}

EditPage MainWindow::editPage() {
    return {editList->rows(), *m_editView, m_editor, m_services.dialogs(), this};
}

DrawPage MainWindow::drawPage() {
    return {drawList->rows(),
            *m_drawView,
            *drawTimer,
            m_services.dialogs(),
            m_services.random(),
            *m_drawSession,
            m_settings.NoRepeats,
            this,
            [this](const QString &name) { m_speech->Announce(name); },
            [this] { m_speech->SilenceAnnouncements(); },
            countSpin->value()};
}

void MainWindow::offerLeaveOut(const QPoint &position) {
    m_menuRow = drawList->indexAt(position).row();
    if (m_menuRow < 0) {
        return;
    }
    leaveOutMenu->actions().first()->setText(IsLeftOut(drawPage(), m_menuRow)
                                                 ? QStringLiteral("本节课恢复点他/她")
                                                 : QStringLiteral("本节课不点他/她"));
    leaveOutMenu->popup(drawList->viewport()->mapToGlobal(position));
}

void MainWindow::pickClass() {
    // A folder that cannot be read is no empty folder: the teacher has classes and must be
    // sent to the folder's permissions, not to 编辑录入.
    const QString classFolder = ClassFolder();
    if (FolderUnreadable(classFolder)) {
        m_services.dialogs().showMessage(this, ClassFolderUnreadableText(classFolder),
                                         DefaultMessageTitle(), MessageButtons::Ok);
        return;
    }
    // Walked afresh for every picker: a class deleted since is not offered.
    FoundRosters found = WalkClassFolder(classFolder);
    if (found.count > kListedClasses) {
        m_services.dialogs().showMessage(this, QStringLiteral("班级太多了，只列出前120个班级"),
                                         DefaultMessageTitle(), MessageButtons::Ok);
    }
    auto picker = std::make_unique<ClassPickerWindow>(std::move(found.rosters), this);
    connect(picker.get(), &ClassPickerWindow::emptyChoice, this, [this, &picker] {
        m_services.dialogs().showMessage(
            picker.get(), QStringLiteral("还没录入班级呢，请返回主页点击\"编辑录入\"录入"),
            DefaultMessageTitle(), MessageButtons::Ok);
    });
    if (picker->exec() != QDialog::Accepted) {
        return;
    }
    m_drawSession->setRosterPath(picker->chosenPath());
    tabs->setCurrentIndex(kDrawPage);
    picker.reset();
    StartDrawOfCurrentRoster(drawPage());
}

void MainWindow::addStudent() {
    AddStudentWindow window(editList->rows(), m_services.dialogs(), this);
    window.exec();
    ShowSaveReminder(*m_editView);
}

void MainWindow::onHotKey(int id) {
    if (id == 0 || id != m_hotKeyId) {
        return;
    }
    if (isMinimized()) {
        showMaximized();
    } else {
        showMinimized();
    }
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress && tabs->currentIndex() == kDrawPage &&
        isOnDrawPage(watched) && handleDrawKey(static_cast<QKeyEvent *>(event))) {
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick &&
        (watched == resultPanel || watched == resultName || watched == resultSeat ||
         watched == resultMessage)) {
        showPresentation();
        return true;
    }
    const bool leftPress = event->type() == QEvent::MouseButtonPress &&
                           static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
    if (leftPress && watched == saveNameEdit) {
        PressSaveNameBox(*m_editView, m_editor);
    } else if (leftPress && watched == tickerText) {
        m_ticker->TickerPress(m_services);
    }
    return QWidget::eventFilter(watched, event);
}

bool MainWindow::askToClose() {
    const MessageAnswer answer =
        m_services.dialogs().showMessage(this, QStringLiteral("你确定要关闭此程序吗?"),
                                         QStringLiteral("关闭"), MessageButtons::YesNo);
    if (answer != MessageAnswer::Yes) {
        return false;
    }
    m_services.mediaPlayer().close();
    endProgram();
    return true;
}

void MainWindow::closeEvent(QCloseEvent *event) {
    if (askToClose()) {
        event->accept();
    } else {
        event->ignore();
    }
}
