// `cmake --install` into a fresh prefix: the program, its web-view module and script host
// where the program looks for them, a valid menu entry with Chinese and English names, and the
// icon.
#include "InstalledTree.h"
#include "MissingTool.h"
#include "web/ScriptProtocol.h"

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

// Every test reads the tree that InstalledTree prepared before the tests run.
class TestInstall : public QObject {
    Q_OBJECT

    InstalledTree m_tree;

    QString installed(const QString &relative) const { return m_tree.path(relative); }
    // The script host is expected in the same folder as the web-view module.
    QString scriptHost() const {
        return QFileInfo(m_tree.webViewModule()).path() + QStringLiteral("/talvenor-script");
    }

private slots:
    // Any error from preparing the tree fails the whole run with its text.
    void initTestCase() { QVERIFY2(m_tree.error().isEmpty(), qPrintable(m_tree.error())); }

    // The executable column is compared both ways: the program and the script host must be
    // executable, and the other files must not be.
    void filesInPlace_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("executable");
        QTest::newRow("program") << m_tree.program() << true;
        // The program looks for its module at this path relative to its own folder.
        QTest::newRow("web-view module") << m_tree.webViewModule() << false;
        QTest::newRow("script host") << scriptHost() << true;
        QTest::newRow("menu entry")
            << installed(QStringLiteral("share/applications/talvenor.desktop")) << false;
        QTest::newRow("icon") << installed(QStringLiteral(
                                     "share/icons/hicolor/128x128/apps/talvenor.png"))
                              << false;
    }
    void filesInPlace() {
        QFETCH(QString, path);
        QFETCH(bool, executable);
        const QFileInfo file(path);
        QVERIFY2(file.isFile(), qPrintable(file.filePath()));
        QCOMPARE(file.isExecutable(), executable);
    }

    // The installed script host, where the program looks for it, evaluates a script.
    void theScriptHostAnswers() {
        QProcess host;
        host.start(scriptHost(), {});
        QVERIFY(host.waitForStarted());
        // One run request is sent; its reply should carry the three bytes "1+2" after the header.
        host.write(QByteArray::fromStdString(
            script_protocol::EncodeRequest(script_protocol::kRun, "[1,2].join('+')")));
        const auto needed = static_cast<qint64>(script_protocol::kReplyHeaderBytes) + 3;
        // The loop reads until the header plus those 3 bytes have arrived, or until a 10-second
        // wait brings nothing new.
        while (host.bytesAvailable() < needed && host.waitForReadyRead(10000)) {
        }
        const QByteArray bytes = host.readAll();
        std::uint32_t length = 0;
        const script_protocol::Reply reply =
            script_protocol::DecodeReplyHeader(bytes.constData(), &length);
        QVERIFY(reply.ok);
        QCOMPARE(bytes.mid(script_protocol::kReplyHeaderBytes), QByteArray("1+2"));
        // Closing stdin sends end-of-file, which is what lets the host exit.
        host.closeWriteChannel();
        QVERIFY(host.waitForFinished()); // it ends with its input
        QCOMPARE(host.exitCode(), 0);
    }

    void menuEntryIsValidAndNamed() {
        const QString entry = installed(QStringLiteral("share/applications/talvenor.desktop"));
        const QString validator =
            QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        if (validator.isEmpty()) {
            TALVENOR_MISSING_TOOL("desktop-file-validate is not installed");
        }
        QProcess validate;
        validate.start(validator, {entry});
        QVERIFY(validate.waitForFinished(10000));
        // A zero exit code alone is not enough, since the validator can print warnings; its output
        // must also be empty.
        QVERIFY2(validate.exitCode() == 0 && validate.readAllStandardOutput().isEmpty(),
                 "desktop-file-validate found faults");

        // The .desktop file is read as an INI file to check the names, the command and the icon
        // key.
        QSettings desktop(entry, QSettings::IniFormat);
        desktop.beginGroup(QStringLiteral("Desktop Entry"));
        QCOMPARE(desktop.value(QStringLiteral("Name")).toString(), QStringLiteral("Talvenor"));
        QCOMPARE(desktop.value(QStringLiteral("Name[zh_CN]")).toString(),
                 QStringLiteral("随机点名"));
        QCOMPARE(desktop.value(QStringLiteral("Exec")).toString(), QStringLiteral("talvenor"));
        QCOMPARE(desktop.value(QStringLiteral("Icon")).toString(), QStringLiteral("talvenor"));
    }

    // The PNG's pixel size must match the 128x128 folder it is installed in.
    void iconIsItsFoldersSize() {
        const QImage icon(
            installed(QStringLiteral("share/icons/hicolor/128x128/apps/talvenor.png")));
        QCOMPARE(icon.size(), QSize(128, 128));
    }
};

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
