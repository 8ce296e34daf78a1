// What the room hears and sees of the call-up, in the whole window on a real sound server
// (a private PulseAudio server whose null sink is recorded) and a real X server: the speech
// page is heard, only the current draw is ever heard, and the speech page's view hides no
// student. Skipped where no sound server can start.
#include "LocalHttpServer.h"
#include "MainWindowFixture.h"
#include "MissingTool.h"
#include "SoundServer.h"
#include "desktop/DesktopVoice.h"
#include "desktop/EspeakSynthesizer.h"
#include "desktop/QtMediaPlayer.h"
#include "platform/FileSystem.h"
#include "platform/TextCodec.h"
#include "ui/toolkit/LazyHtmlView.h"
#include "ui/toolkit/ReportList.h"
#include "voice/SpeechOutput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// A speech widget that says nothing but a tone of `frequency` Hz for `seconds`, started by
// itself as soon as it loads.
QByteArray ToneWidget(int frequency, double seconds) {
    const QByteArray body = "<html><body><script>"
                            "const context = new AudioContext();"
                            "const tone = context.createOscillator();"
                            "tone.frequency.value = " +
                            QByteArray::number(frequency) +
                            ";"
                            "const gain = context.createGain();"
                            "gain.gain.value = 0.4;"
                            "tone.connect(gain).connect(context.destination);"
                            "tone.start();"
                            "tone.stop(context.currentTime + " +
                            QByteArray::number(seconds) +
                            ");"
                            "</script></body></html>";
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// Where the recording stands now, in samples: what happens next lies after it.
qsizetype Now(SoundRecorder &recorder) {
    return recorder.recorded().size() / 2;
}

// A click reaches the sound server within this (a tenth of a second, plus what the recorder
// itself lags behind). Promptness is measured in the plain build: under the address sanitizer
// the web engine runs several times slower, and that build is there for memory errors.
#if defined(__SANITIZE_ADDRESS__)
constexpr qsizetype kSilencedWithin = kSoundRate / 2;
#else
constexpr qsizetype kSilencedWithin = kSoundRate / 4;
#endif

} // namespace

class TestVoiceHeard : public QObject {
    Q_OBJECT

    SoundServer m_server;
    std::unique_ptr<LocalHttpServer> m_speechHost; // the speech service and the widget's host
    std::unique_ptr<MainWindowFixture> m_main;

    // The window on real outputs: the media player, the web view and the system voice.
    void openWindow(int voiceMode, const QStringList &students) {
        SettingsRecord settings;
        settings.VoiceEnabled = true;
        settings.VoiceMode = voiceMode;
        DeploymentValues deployment = TestDeployment();
        deployment.speechHost = m_speechHost->hostAndPort().toStdString();
        deployment.speechWidgetHost = deployment.speechHost;
        m_main = std::make_unique<MainWindowFixture>(
            settings, FakeServices(deployment, std::make_unique<QtMediaPlayer>(),
                                   std::make_unique<LazyHtmlView>(), CreateSystemVoice()));
        m_main->fakes.connectivity->online = true;
        m_main->fakes.random->answerLowestWhenUnscripted(); // who is drawn is not the subject
        std::string roster;
        for (qsizetype i = 0; i < students.size(); ++i) {
            roster += platform::GbkFromQString(students[i]) + "-" + std::to_string(i + 1) + "\r\n";
        }
        QVERIFY(platform::WriteWholeFile(ClassFolder() + QStringLiteral("/三年二班.txt"), roster));
    }

    // Picks the class with the picker, as a teacher does; the draw starts.
    void startDraw() {
        QTimer::singleShot(0, this, [] {
            auto *picker = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(picker);
            picker->findChild<QComboBox *>(QStringLiteral("组合框1"))->setCurrentIndex(0);
            picker->findChild<QAbstractButton *>(QStringLiteral("按钮1"))->click();
        });
        m_main->find<QAbstractButton>("超级按钮2")->click();
        QCOMPARE(m_main->find<QTabWidget>("选择夹1")->currentIndex(), 2);
        QCOMPARE(m_main->find<QLabel>("透明标签5")->text(), QString()); // no result yet
    }

    // Waits for the draw's result; the tick that shows it starts the announcement.
    void waitForResult() {
        QTRY_COMPARE_WITH_TIMEOUT(m_main->find<QLabel>("透明标签5")->text(),
                                  QStringLiteral("不用惊讶，就是你啦"), 20000);
    }

    void drawAgain() { m_main->find<QAbstractButton>("超级按钮6")->click(); }

    // Runs each step from a timer until it reports itself done, then the next: timers run
    // inside the nested waits of online speech too, where the test's own code does not.
    static bool runSteps(const std::vector<std::function<bool()>> &steps, int timeoutMs) {
        size_t next = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&] {
            while (next < steps.size() && steps[next]()) {
                ++next;
            }
        });
        timer.start(10);
        return QTest::qWaitFor([&] { return next == steps.size(); }, timeoutMs);
    }

    // Nothing was heard from `from` to `to` (samples of the recording).
    static bool QuietBetween(SoundRecorder &recorder, qsizetype from, qsizetype to) {
        for (const Stretch &stretch : Stretches(recorder.recorded())) {
            if (stretch.last >= from && stretch.first < to) {
                return false;
            }
        }
        return true;
    }

private slots:
    void initTestCase() {
        if (!m_server.start()) {
            TALVENOR_MISSING_TOOL("no PulseAudio server here");
        }
    }
    void init() { m_speechHost = std::make_unique<LocalHttpServer>(); }
    void cleanup() {
        m_main.reset();
        m_speechHost.reset();
    }

    // The speech page speaks as soon as it loads, without a click into it, and falls silent
    // at once when blanked.
    void theSpeechPageIsHeard() {
        m_speechHost->setRawReply(ToneWidget(660, 3));
        openWindow(1, {QStringLiteral("张三")});
        SoundRecorder recorder;
        QVERIFY(recorder.start(m_server));
        startDraw();
        waitForResult();
        QTRY_VERIFY_WITH_TIMEOUT(!Stretches(recorder.recorded()).empty(), 30000);
        QTest::qWait(500);
        auto *view = m_main->find("超文本浏览框1");
        QVERIFY(view && view->isVisible());
        const qsizetype click = Now(recorder);
        drawAgain();
        QVERIFY(!view->isVisible()); // no empty page stands on the draw page meanwhile
        QTest::qWait(1000);
        const std::vector<Stretch> heard = Stretches(recorder.recorded());
        QVERIFY(!heard.empty());
        QVERIFY2(std::abs(heard.front().frequency() - 660) < 15,
                 qPrintable(QString::number(heard.front().frequency())));
        QVERIFY2(QuietBetween(recorder, click + kSilencedWithin, Now(recorder)),
                 "the page was still heard after 再点一次");
    }

    // Online speech: the first clip (440 Hz) is slow to come, and 再点一次 comes before it;
    // the second (880 Hz) plays, and 再点一次 comes during it; the third (660 Hz) follows.
    // No clip is heard after its click.
    void onlyTheCurrentClipIsHeard() {
        m_speechHost->setReply(200, WavFile(Tone(440, 4)));
        m_speechHost->setDelay(150); // it comes early in the next animation
        openWindow(0, {QStringLiteral("张三")});
        SoundRecorder recorder;
        QVERIFY(recorder.start(m_server));
        startDraw();
        qsizetype firstClick = 0;
        qsizetype secondClick = 0;
        const auto playing = [&] { return !Stretches(recorder.recorded()).empty(); };
        QVERIFY(runSteps({[&] {
                              if (m_speechHost->targets().size() < 1) {
                                  return false;
                              }
                              m_speechHost->setDelay(0);
                              m_speechHost->setReply(200, WavFile(Tone(880, 4)));
                              firstClick = Now(recorder);
                              drawAgain(); // while the 440 Hz clip downloads
                              return true;
                          },
                          [&] {
                              if (!playing() ||
                                  Now(recorder) - Stretches(recorder.recorded()).front().first <
                                      kSoundRate / 2) {
                                  return false;
                              }
                              m_speechHost->setReply(200, WavFile(Tone(660, 1)));
                              secondClick = Now(recorder);
                              drawAgain(); // half a second into the 880 Hz clip
                              return true;
                          },
                          [&] {
                              // The third clip heard whole: a second of quiet after a 660 Hz
                              // stretch.
                              const std::vector<Stretch> heard = Stretches(recorder.recorded());
                              return std::abs(heard.back().frequency() - 660) < 15 &&
                                     Now(recorder) - heard.back().last > kSoundRate;
                          }},
                         60000));
        for (const Stretch &stretch : Stretches(recorder.recorded())) {
            const QString where = QStringLiteral("%1 Hz from %2 s to %3 s, clicks at %4 s, %5 s")
                                      .arg(stretch.frequency())
                                      .arg(stretch.startSeconds())
                                      .arg(double(stretch.last) / kSoundRate)
                                      .arg(double(firstClick) / kSoundRate)
                                      .arg(double(secondClick) / kSoundRate);
            QVERIFY2(stretch.first > firstClick, qPrintable(where));
            QVERIFY2(std::abs(stretch.frequency() - 660) < 15 ||
                         (std::abs(stretch.frequency() - 880) < 15 &&
                          stretch.last < secondClick + kSilencedWithin),
                     qPrintable(where));
        }
    }

    // The system voice: three draws in quick succession, each 再点一次 during the sentence
    // before. Between each click and the next result nothing is heard; after the last result,
    // its sentence alone, whole.
    void theSystemVoiceSpeaksTheLastDrawOnly() {
        std::vector<std::pair<double, double>> made;
        {
            EspeakSynthesizer synthesizer; // one at a time: the engine's state is process-wide
            made = SoundShape(RawBytes(synthesizer.synthesize("请张三同学回答问题")));
        }
        openWindow(2, {QStringLiteral("张三")});
        SoundRecorder recorder;
        QVERIFY(recorder.start(m_server));
        startDraw();
        qsizetype result = 0;
        for (int draw = 0; draw < 2; ++draw) {
            waitForResult();
            result = Now(recorder);
            QTRY_VERIFY_WITH_TIMEOUT(!QuietBetween(recorder, result, Now(recorder)), 20000);
            QTest::qWait(300);
            const qsizetype click = Now(recorder);
            drawAgain();
            waitForResult();
            result = Now(recorder);
            QVERIFY2(QuietBetween(recorder, click + kSilencedWithin, result),
                     qPrintable(QStringLiteral("draw %1 was heard during the next").arg(draw)));
        }
        // Until the last sentence has been heard and a second of quiet has followed it.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const std::vector<Stretch> heard = Stretches(recorder.recorded());
                return !heard.empty() && heard.back().first >= result &&
                       Now(recorder) - heard.back().last > kSoundRate;
            }(),
            30000);
        const QByteArray &recorded = recorder.recorded();
        const QByteArray last = recorded.mid((result - kSilencedWithin) * 2);
        const std::vector<std::pair<double, double>> heard = SoundShape(last);
        QCOMPARE(heard.size(), made.size());
        QVERIFY(std::abs(heard.back().second - made.back().second) < 0.05);
    }

    // The speech page's view lies under the draw list: after it has spoken, the list's
    // header and first student are on screen and the first row takes a right click.
    void theSpeechPageHidesNoStudent() {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            TALVENOR_MISSING_TOOL("needs a real X server");
        }
        m_speechHost->setRawReply(ToneWidget(660, 0.5));
        openWindow(1, {QStringLiteral("张三"), QStringLiteral("李四")});
        QVERIFY(QTest::qWaitForWindowExposed(&m_main->window));
        startDraw();
        waitForResult();
        auto *view = m_main->find("超文本浏览框1");
        QVERIFY(view);
        QTRY_VERIFY_WITH_TIMEOUT(!m_speechHost->targets().isEmpty(), 30000);
        QTest::qWait(1000); // rendered

        auto *list = m_main->find<ReportList>("超级列表框2");
        const QRect firstRow = list->visualRect(list->model()->index(0, 1));
        const QRect shown(list->mapTo(&m_main->window, QPoint(0, 0)),
                          QSize(list->width(), list->header()->height() + firstRow.bottom() + 2));
        QVERIFY(shown.intersects(view->geometry().translated(view->parentWidget()->mapTo(
            &m_main->window, QPoint(0, 0))))); // the view's place overlaps the list
        const QImage onScreen = m_main->window.screen()
                                    ->grabWindow(m_main->window.winId(), shown.x(), shown.y(),
                                                 shown.width(), shown.height())
                                    .toImage()
                                    .convertToFormat(QImage::Format_RGB32);
        const QImage listAlone = list->grab(QRect(QPoint(0, 0), shown.size()))
                                     .toImage()
                                     .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(onScreen.size(), listAlone.size());
        QVERIFY2(onScreen == listAlone, "the list's top is not what the screen shows");

        // A right click where the first student is shown reaches the list.
        const QPoint inRow = list->viewport()->mapTo(&m_main->window, firstRow.center());
        QCOMPARE(QApplication::widgetAt(m_main->window.mapToGlobal(inRow)), list->viewport());
        QTest::mouseClick(m_main->window.windowHandle(), Qt::RightButton, {}, inRow);
        auto *menu = m_main->find<QMenu>("本节课");
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("本节课不点他/她"));
        menu->close();
    }
};

QTEST_MAIN(TestVoiceHeard)
#include "tst_voiceheard.moc"
