// The system voice: libespeak-ng synthesising Chinese to memory, and playback that never
// hangs without a sound device.
#include "platform/EspeakSynthesizer.h"
#include "platform/PcmPlayer.h"

#include <QTest>

class TestSystemVoice : public QObject {
    Q_OBJECT

private slots:
    void synthesisesTheChineseSentence() {
        EspeakSynthesizer synthesizer;
        QVERIFY(synthesizer.ready());
        QVERIFY2(QString::fromStdString(synthesizer.voice())
                     .contains(QStringLiteral("chinese"), Qt::CaseInsensitive),
                 synthesizer.voice().c_str());
        const std::vector<std::int16_t> samples = synthesizer.synthesize("请张三同学回答问题");
        const double seconds = static_cast<double>(samples.size()) / synthesizer.sampleRate();
        QVERIFY2(seconds > 0.8 && seconds < 10, qPrintable(QString::number(seconds)));
        int loudest = 0;
        for (const std::int16_t s : samples) {
            loudest = std::max(loudest, std::abs(int(s)));
        }
        QVERIFY(loudest > 1000); // speech, not silence

        // A voice that is not installed leaves the current one.
        const std::string before = synthesizer.voice();
        QVERIFY(!synthesizer.selectVoice("Microsoft Simplified Chinese"));
        QCOMPARE(synthesizer.voice(), before);
    }

    void playbackWithoutADeviceNeverHangs() {
        PcmPlayer player(22050);
        player.enqueue(std::vector<std::int16_t>(22050, 1000));
        player.enqueue(std::vector<std::int16_t>(22050, -1000));
        // Played or dropped, the queue empties within the clips' length and some slack.
        QTRY_COMPARE_WITH_TIMEOUT(player.pending(), size_t(0), 10000);
    }
};

QTEST_MAIN(TestSystemVoice)
#include "tst_systemvoice.moc"
