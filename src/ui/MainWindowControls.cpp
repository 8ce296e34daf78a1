// The main window's controls: names, texts, places and sizes.
#include "core/PeriodTimer.h"
#include "draw/DrawPage.h"
#include "ui/MainWindow.h"
#include "ui/toolkit/ContentScale.h"
#include "ui/toolkit/FittedLabel.h"
#include "ui/toolkit/ImageButton.h"
#include "ui/toolkit/Place.h"
#include "ui/toolkit/ReportList.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Plain text: labels show names, file text and server replies, never markup.
QLabel *Label(QWidget *parent, const char *name, const char *text, const QRect &place) {
    QLabel *label = Place(new QLabel(QString::fromUtf8(text), parent), name, place);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A label that lets the page show through, for captions laid over pictures.
QLabel *TransparentLabel(QWidget *parent, const char *name, const char *text, const QRect &place) {
    QLabel *label = Label(parent, name, text, place);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setWordWrap(true);
    return label;
}

// A frame drawn behind a picture.
QLabel *DecorationLabel(QWidget *parent, const char *name, const QRect &place, const char *style) {
    QLabel *label = Label(parent, name, "", place);
    content_scale::SetStyleSheet(*label, QString::fromUtf8(style));
    return label;
}

QLabel *PictureBox(QWidget *parent, const char *name, const QRect &place) {
    QLabel *box = Label(parent, name, "", place);
    box->setAlignment(Qt::AlignCenter);
    // Pictures are made at the box's size in window units and drawn at its size on screen.
    box->setScaledContents(true);
    return box;
}

struct Face {
    const char *image;
    int bottomMargin;
};
// The drawn name's place: the draw panel's width, inside its rounded corners.
constexpr QRect kDrawNamePlace{440, 162, 312, 46};

constexpr Face kHomeFace{":/assets/button_home.png", 0};
constexpr Face kBackFace{":/assets/button_back.png", 8};

ImageButton *BigButton(QWidget *parent, const char *name, const char *caption, const QRect &place,
                       Face face) {
    return Place(new ImageButton(QString::fromUtf8(caption), QString::fromUtf8(face.image),
                                 face.bottomMargin, parent),
                 name, place);
}

QPushButton *Button(QWidget *parent, const char *name, const char *caption, const QRect &place) {
    return Place(new QPushButton(QString::fromUtf8(caption), parent), name, place);
}

PeriodTimer *Timer(QObject *parent, const char *name) {
    auto *timer = new PeriodTimer(parent);
    timer->setObjectName(QString::fromUtf8(name));
    return timer;
}

} // namespace

void MainWindow::buildWindowControls() {
    tabs = Place(new QTabWidget(this), "选择夹1", {88, 96, 960, 336});
    // The pages are switched by the image buttons only, so the tab bar stays hidden and
    // each page gets the control's whole area.
    tabs->tabBar()->hide();
    tabs->setDocumentMode(true);
    for (const char *caption : {"第一页", "第二页", "第三页"}) {
        auto *page = new QWidget(tabs);
        page->setObjectName(QString::fromUtf8(caption));
        tabs->addTab(page, QString::fromUtf8(caption));
    }
    buildHomePage(tabs->widget(kHomePage));
    buildEditPage(tabs->widget(kEditPage));
    buildDrawPage(tabs->widget(kDrawPage));

    // The editor list belongs to the window, laid over the editing page.
    editList = Place(new ReportList(this), "超级列表框1", {200, 64, 392, 176});
    editList->setContextMenuPolicy(Qt::CustomContextMenu);
    editList->hide();

    usageCountLabel = Label(this, "标签7", "使用人数统计：", {912, 544, 240, 32});
    clockCaption = Label(this, "标签00123", "运行时间：", {912, 608, 64, 24});
    clockLabel = Label(this, "标签时间", "", {976, 608, 184, 24});
    tickerBox = Place(new QGroupBox(this), "分组框1", {912, 576, 248, 32});
    tickerBox->setFlat(true);
    tickerCaption = Label(tickerBox, "标签1", "其他软件推荐：", {0, 0, 88, 32});
    tickerText = Label(tickerBox, "消息标签", "loading", {88, 0, 160, 32});
    hotKeyLabel = Label(this, "标签注册热键", "", {32, 296, 40, 32});

    trimTimer = Timer(this, "时钟内存优化");
    clockTimer = Timer(this, "时钟时间");
    colourTimer = Timer(this, "时钟渐变底色");
    selfCheckTimer = Timer(this, "时钟_不定时自检");
    tickerShowTimer = Timer(this, "消息显示时钟");
    tickerWaitTimer = Timer(this, "消息等待时钟");
    tickerSlideTimer = Timer(this, "消息滑动时钟");
}

void MainWindow::buildHomePage(QWidget *page) {
    startDrawButton = BigButton(page, "超级按钮2", "随机抽号", {272, 152, 216, 32}, kHomeFace);
    editRosterButton = BigButton(page, "超级按钮3", "编辑录入", {272, 208, 216, 32}, kHomeFace);
    settingsButton = BigButton(page, "超级按钮1", "设置属性", {272, 264, 216, 32}, kHomeFace);
    // Decoration, back to front: a panel, a frame, the picture and its caption.
    homePanel = DecorationLabel(page, "标签2", {576, 144, 256, 168},
                                "background: #dfeafc; border-radius: 12px;");
    homePictureFrame = DecorationLabel(page, "标签3", {592, 168, 136, 128},
                                       "background: white; border: 1px solid #9bb4dc;");
    homePicture = PictureBox(page, "图片框1", {600, 176, 120, 112});
    homePicture->setPixmap(QPixmap(QStringLiteral(":/assets/home_picture.png")));
    homeCaption =
        TransparentLabel(page, "透明标签1", "目前只支持window～谢谢支持", {736, 184, 88, 56});
}

void MainWindow::buildEditPage(QWidget *page) {
    editPanel = DecorationLabel(page, "标签4", {664, 112, 272, 168},
                                "background: #dfeafc; border-radius: 12px;");
    editColourPatch = DecorationLabel(page, "标签5", {808, 192, 128, 88}, "");
    importButton = Button(page, "按钮1", "批量添加", {688, 120, 104, 32});
    addStudentButton = Button(page, "按钮2", "单个添加", {688, 160, 104, 32});
    deleteAllButton = Button(page, "按钮3", "删除全部", {688, 200, 104, 32});
    deleteSelectedButton = Button(page, "按钮4", "删除选中", {688, 240, 104, 32});
    saveNameEdit = Place(new QLineEdit(QStringLiteral("保存名称如-3年9班"), page), "编辑框1",
                         {808, 120, 124, 24});
    // The hint is long for its box: no margins let it show whole, and its start stays in
    // view. Its font stays at 11 pixels or more on a 1024x768 screen (drawn at 0.85).
    content_scale::SetStyleSheet(*saveNameEdit,
                                 QStringLiteral("QLineEdit { font-size: 13px; padding: 0px; }"));
    saveNameEdit->setCursorPosition(0);
    saveButton = Button(page, "按钮5", "保存修改", {808, 152, 104, 32});
    editStatus = TransparentLabel(page, "透明标签2", "欢迎使用本软件～", {416, 296, 504, 48});
    editBackButton = BigButton(page, "超级按钮4", "返回上一页", {256, 296, 144, 48}, kBackFace);
}

void MainWindow::buildDrawPage(QWidget *page) {
    drawList = Place(new ReportList(page), "超级列表框2", {8, 168, 264, 112});
    drawPicture = PictureBox(page, "图片框2", {280, 168, 120, 112});
    resultPanel = DecorationLabel(page, "标签6", {432, 160, 328, 120},
                                  "background: #dfeafc; border-radius: 12px;");
    // Our change: the name, the seat and the message are centred across the whole panel,
    // and the name takes the largest size that shows it whole (long names are common).
    resultName = Place(new FittedLabel(page), "透明标签3", kDrawNamePlace);
    resultName->setText(QStringLiteral("即将开始抽号"));
    resultName->setAttribute(Qt::WA_TranslucentBackground);
    // The seats fitted as the names are: a group's seats stay on the seat line.
    resultSeat = Place(new FittedLabel(page), "透明标签4", {440, 206, 312, 36});
    resultSeat->setAttribute(Qt::WA_TranslucentBackground);
    resultMessage = TransparentLabel(page, "透明标签5", "", {440, 242, 312, 34});
    for (QLabel *label : {resultName, resultSeat, resultMessage}) {
        label->setAlignment(Qt::AlignCenter);
    }
    // Large enough to read from the back of a classroom.
    content_scale::SetStyleSheet(
        *resultName, QStringLiteral("font-size: 24px; font-weight: bold; color: #1a3f8a;"));
    content_scale::SetStyleSheet(*resultSeat, QStringLiteral("font-size: 20px; color: #1a3f8a;"));
    content_scale::SetStyleSheet(
        *resultMessage, QStringLiteral("font-size: 16px; font-weight: bold; color: #d0421b;"));
    drawAgainButton = BigButton(page, "超级按钮6", "再点一次", {432, 288, 144, 48}, kBackFace);
    drawBackButton = BigButton(page, "超级按钮5", "返回上一页", {616, 288, 144, 48}, kBackFace);
    drawTimer = Timer(this, "时钟抽号");
    // Our addition, under the list: shown only while rounds without repeats are on.
    roundLabel = TransparentLabel(page, "本轮标签", "", {8, 288, 264, 24});
    roundLabel->hide();
    // Our addition, beside 再点一次: several students at once, for a group task or a dialogue.
    // One (the plain draw) at every start.
    countCaption = TransparentLabel(page, "人数标签", "每次点几人", {280, 300, 88, 24});
    countSpin = Place(new QSpinBox(page), "点名人数", {368, 300, 56, 24});
    countSpin->setRange(1, kMostAtOnce);
    countSpin->setValue(1);
    drawList->setContextMenuPolicy(Qt::CustomContextMenu);
    // Narrower than the editing list: its three columns fit beside the vertical scroll bar a
    // class of more than five students brings, so "座位号" stays whole.
    content_scale::SetColumnWidths(*drawList, {44, 124, 60});
}

void MainWindow::buildMenus() {
    editListMenu = new QMenu(QStringLiteral("编辑班级"), this);
    editListMenu->setObjectName(QStringLiteral("编辑班级"));
    const std::pair<const char *, QPushButton *> items[] = {{"批量添加", importButton},
                                                            {"单个添加", addStudentButton},
                                                            {"删除全部", deleteAllButton},
                                                            {"删除选中", deleteSelectedButton}};
    for (const auto &[caption, button] : items) {
        connect(editListMenu->addAction(QString::fromUtf8(caption)), &QAction::triggered, button,
                &QPushButton::click);
    }
    editListMenu->addSeparator();
    connect(editListMenu->addAction(QStringLiteral("保存修改")), &QAction::triggered, saveButton,
            &QPushButton::click);

    // Our addition: a student of the draw list left out of this lesson, or back in.
    leaveOutMenu = new QMenu(QStringLiteral("本节课"), this);
    leaveOutMenu->setObjectName(QStringLiteral("本节课"));
    connect(leaveOutMenu->addAction(QString()), &QAction::triggered, this,
            [this] { ToggleLeftOut(drawPage(), m_menuRow); });
}
