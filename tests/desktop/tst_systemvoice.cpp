// The system voice: libespeak-ng synthesising Chinese to memory, and playback that never
// hangs without a sound device.
#include "desktop/EspeakSynthesizer.h"
#include "desktop/PcmPlayer.h"

#include <QRegularExpression>
#include <QTest>

class TestSystemVoice : public QObject {
    Q_OBJECT

    // One at a time: the engine's state is process-wide.
    std::unique_ptr<EspeakSynthesizer> m_synthesizer;

private slots:
    void initTestCase() { m_synthesizer = std::make_unique<EspeakSynthesizer>(); }
    void cleanupTestCase() { m_synthesizer.reset(); }

    void synthesisesTheChineseSentence() {
        EspeakSynthesizer &synthesizer = *m_synthesizer;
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

    // Every character of every call-up sentence is one Mandarin syllable with its tone,
    // and the voice never switches to another language's sounds.
    void readsTheCallUpSentencesAsMandarin_data() {
        QTest::addColumn<QString>("sentence");
        for (const char *name : {"张三", "欧阳娜娜"}) {
            const QString n = QString::fromUtf8(name);
            QTest::addRow("1 %s", name)
                << QStringLiteral("请") + n + QStringLiteral("同学回答问题");
            QTest::addRow("2 %s", name)
                << QStringLiteral("请") + n + QStringLiteral("同志回答问题");
            QTest::addRow("3 %s", name) << QStringLiteral("叫你呢，") + n;
            QTest::addRow("4 %s", name) << QStringLiteral("叫的就是你，") + n;
            QTest::addRow("5 %s", name) << n + QStringLiteral("在吗？有个失传已久的问题要你回答");
        }
    }
    void readsTheCallUpSentencesAsMandarin() {
        QFETCH(QString, sentence);
        EspeakSynthesizer &synthesizer = *m_synthesizer;
        QVERIFY(synthesizer.ready());
        const QString phonemes =
            QString::fromStdString(synthesizer.phonemes(sentence.toStdString()));
        QVERIFY2(!phonemes.contains(u'('), qPrintable(phonemes)); // no "(en)"
        const QStringList syllables =
            phonemes.split(QRegularExpression(QStringLiteral("[_|\\s]+")), Qt::SkipEmptyParts);
        const qsizetype characters = sentence.count(QRegularExpression(QStringLiteral("\\p{Han}")));
        QCOMPARE(syllables.size(), characters);
        for (const QString &syllable : syllables) {
            QVERIFY2(syllable.contains(QRegularExpression(QStringLiteral("[1-5]{2,3}"))),
                     qPrintable(phonemes)); // a tone contour
        }
    }

    // A name with Latin letters, digits, a tab or a character outside GBK is spoken, not
    // dropped or stuck on.
    void speaksUnusualNames_data() {
        QTest::addColumn<QString>("sentence");
        QTest::newRow("Latin letters") << QStringLiteral("请Tom同学回答问题");
        QTest::newRow("digits and punctuation") << QStringLiteral("叫你呢，7号-A!");
        QTest::newRow("a tab") << QStringLiteral("叫你呢，张\t三");
        QTest::newRow("outside GBK") << QStringLiteral("叫你呢，𠮷䶮");
    }
    void speaksUnusualNames() {
        QFETCH(QString, sentence);
        EspeakSynthesizer &synthesizer = *m_synthesizer;
        const std::vector<std::int16_t> samples =
            synthesizer.synthesize(sentence.toUtf8().toStdString());
        QVERIFY(static_cast<double>(samples.size()) / synthesizer.sampleRate() > 0.5);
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
