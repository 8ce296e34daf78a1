// The settings window against a settings file in a temporary folder.
#include "FakeServices.h"
#include "LocalFtpServer.h"
#include "MissingTool.h"
#include "PlainUser.h"
#include "SmallFileSystem.h"
#include "TempProgramFiles.h"
#include "core/Folders.h"
#include "core/Settings.h"
#include "feedback/FeedbackUpload.h"
#include "platform/FileSystem.h"
#include "platform/PrivateProfile.h"
#include "platform/TextCodec.h"
#include "ui/SettingsWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <tuple>
#include <unistd.h>

using platform::Gbk;
using namespace std::string_literals;

class TestSettingsWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFiles> m_folder;
    std::unique_ptr<FakeServices> m_fakes;
    // What the main window holds for its settings windows.
    SettingsRecord m_settings;
    int m_hotKeyId = 0;
    std::unique_ptr<FeedbackSender> m_feedback;
    std::unique_ptr<SettingsWindow> m_window;

    template <typename T = QWidget> T *find(const char *name) const {
        return m_window->findChild<T *>(QString::fromUtf8(name));
    }
    std::string file() const { return platform::ReadWholeFile(SettingsFilePath()).value_or(""); }
    // The value's bytes in the file.
    std::string stored(const SettingKey &key) const {
        return platform::ReadPrivateProfileString(key.section, key.key, "", SettingsFilePath(),
                                                  256);
    }
    void open(const SettingsRecord &settings = {}, const char *fileText = nullptr) {
        m_settings = settings;
        if (fileText) {
            QVERIFY(platform::WriteWholeFile(SettingsFilePath(), Gbk(fileText)));
        }
        reopen();
    }
    // Another window on the same record, as the main window opens one each time.
    void reopen() {
        m_window.reset();
        m_window = std::make_unique<SettingsWindow>(*m_fakes->services, m_settings, m_hotKeyId,
                                                    *m_feedback, nullptr);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // What a control shows, as one text: a box's tick, the list's item, the box's text.
    QString shownState(const QString &name) const {
        QWidget *control = m_window->findChild<QWidget *>(name);
        if (auto *box = qobject_cast<QCheckBox *>(control)) {
            return box->isChecked() ? QStringLiteral("ticked") : QStringLiteral("not ticked");
        }
        if (auto *list = qobject_cast<QComboBox *>(control)) {
            return list->currentText();
        }
        return qobject_cast<QLineEdit *>(control)->text();
    }
    // The teacher's change of a control: a click, another voice, a typed digit.
    void change(const QString &name) {
        QWidget *control = m_window->findChild<QWidget *>(name);
        if (qobject_cast<QCheckBox *>(control)) {
            QTest::mouseClick(control, Qt::LeftButton);
        } else if (qobject_cast<QComboBox *>(control)) {
            choose(0);
        } else {
            QTest::keyClick(control, '9');
        }
    }
    // Chooses a combo item the way a user does.
    void choose(int index) {
        auto *combo = find<QComboBox>("组合框1");
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

private slots:
    void init() {
        m_folder = std::make_unique<TempProgramFiles>();
        QVERIFY(EnsureDataFolders());
        m_settings = SettingsRecord{};
        m_hotKeyId = 0;
        m_feedback = std::make_unique<FeedbackSender>();
        m_fakes = std::make_unique<FakeServices>();
    }
    void cleanup() {
        m_window.reset();
        m_feedback.reset();
        m_fakes.reset();
        m_folder.reset();
    }

    // Typed into the feedback box, with Enter between the lines, the text reaches the FTP
    // server with CR LF line breaks, in GBK.
    void typedFeedbackArrivesWithCrLf() {
        LocalFtpServer server;
        if (server.port() == 0) {
            TALVENOR_MISSING_TOOL(qPrintable(server.error()));
        }
        DeploymentValues deployment = TestDeployment();
        deployment.feedbackFtpPort = server.port();
        m_fakes = std::make_unique<FakeServices>(deployment);
        m_fakes->connectivity->online = true;
        m_fakes->random->push(1);
        m_fakes->random->push(2);
        open();
        auto *box = find<QPlainTextEdit>("编辑框2");
        QInputMethodEvent typed; // Chinese comes from an input method, committed whole
        typed.setCommitString(QStringLiteral("建议一"));
        QCoreApplication::sendEvent(box, &typed);
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, QStringLiteral("second line"));
        QTest::keyClick(box, Qt::Key_Return);
        find<QPushButton>("按钮3")->click();
        QFile file(server.filePath(QStringLiteral("意见12.txt")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().toStdString(), Gbk("建议一\r\nsecond line\r\n"));
    }

    void controls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("text");
        auto row = [](const char *name, QRect place, const char *text) {
            QTest::newRow(name) << QString::fromUtf8(name) << place << QString::fromUtf8(text);
        };
        row("选择框1", {16, 24, 136, 16}, "是否支持语音朗读");
        row("标签2", {16, 48, 64, 24}, "选择声音：");
        row("组合框1", {80, 48, 216, 20}, ""); // wider than designed: the voice names are long
        row("选择框2", {16, 80, 248, 16}, "是否设置快捷键,shift+A(最小化/最大化)");
        row("选择框3", {16, 112, 112, 16}, "是否特效");
        row("标签1", {16, 136, 48, 24}, "透明度");
        row("编辑框1", {72, 136, 136, 24}, "");
        row("标签4", {216, 136, 144, 24}, "默认是190，不透明是250");
        row("标签3", {16, 168, 64, 16}, "反馈意见："); // wide enough for its text
        row("编辑框2", {80, 168, 272, 96}, "");
        row("按钮3", {80, 272, 72, 32}, "发送");
        row("按钮1", {272, 272, 72, 32}, "退出设置");
    }
    void controls() {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QString, text);
        open();
        QCOMPARE(m_window->windowTitle(), QStringLiteral("设置"));
        QCOMPARE(m_window->size(), QSize(380, 344));
        auto *control = m_window->findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), place);
        QString shown;
        if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            shown = button->text();
        } else if (auto *label = qobject_cast<QLabel *>(control)) {
            shown = label->text();
        }
        QCOMPARE(shown, text);
        const QStringList items{QStringLiteral("女生朗读1（推荐）"), QStringLiteral("女生朗读2"),
                                QStringLiteral("女生朗读（window自带语音）")};
        auto *combo = find<QComboBox>("组合框1");
        QCOMPARE(combo->count(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(combo->itemText(i), items[i]);
        }
    }

    // The voice state comes from memory; hot key, opacity and effects from the file.
    void openingShowsTheSettings() {
        SettingsRecord settings;
        settings.VoiceEnabled = true;
        settings.VoiceMode = 2;
        settings.HotKeyEnabled = false;
        open(settings, "[kuaijie]\r\nC=真\r\n[toumingdu]\r\nD=abc\r\n[texiao]\r\nF=真\r\n");
        const std::string before = file();
        QVERIFY(find<QCheckBox>("选择框1")->isChecked());
        QCOMPARE(find<QComboBox>("组合框1")->currentIndex(), 2);
        QVERIFY(find<QCheckBox>("选择框2")->isChecked());
        QCOMPARE(find<QLineEdit>("编辑框1")->text(), QStringLiteral("abc"));
        QVERIFY(find<QCheckBox>("选择框3")->isChecked());
        QCOMPARE(file(), before); // opening writes nothing
    }

    void openingWithVoiceOff() {
        SettingsRecord settings;
        settings.VoiceMode = 2;
        open(settings);
        QVERIFY(!find<QCheckBox>("选择框1")->isChecked());
        QCOMPARE(find<QComboBox>("组合框1")->currentIndex(), 0);
        QVERIFY(!platform::PathExists(SettingsFilePath()));
        // The list cannot be used until voice is switched on.
        QVERIFY(!find<QComboBox>("组合框1")->isEnabled());
        QTest::mouseClick(find<QCheckBox>("选择框1"), Qt::LeftButton);
        QVERIFY(find<QComboBox>("组合框1")->isEnabled());
    }

    void choosingWithVoiceUncheckedChangesNothing() {
        open();
        choose(1);
        QVERIFY(!platform::PathExists(SettingsFilePath()));
        QCOMPARE(m_settings, SettingsRecord{});
    }

    void choosingTheSecondVoice() {
        SettingsRecord settings;
        settings.VoiceEnabled = true;
        open(settings);
        choose(1);
        QCOMPARE(stored(kVoiceModeKey), "1"s);
        QCOMPARE(stored(kVoiceEnabledKey), ""s); // the voice switch's value is not written here
        QCOMPARE(m_settings.VoiceMode, 1);
        QVERIFY(m_settings.VoiceEnabled);
    }

    void switchingVoiceOffKeepsTheMode() {
        SettingsRecord settings;
        settings.VoiceEnabled = true;
        settings.VoiceMode = 2;
        open(settings);
        QTest::mouseClick(find<QCheckBox>("选择框1"), Qt::LeftButton);
        QCOMPARE(stored(kVoiceEnabledKey), Gbk("假"));
        QVERIFY(!find<QComboBox>("组合框1")->isEnabled());
        QVERIFY(!m_settings.VoiceEnabled);
        QCOMPARE(m_settings.VoiceMode, 2);
        // The keyboard toggles it back on, and the setting follows.
        find<QCheckBox>("选择框1")->setFocus();
        QTest::keyClick(find<QCheckBox>("选择框1"), Qt::Key_Space);
        QCOMPARE(stored(kVoiceEnabledKey), Gbk("真"));
        QVERIFY(find<QComboBox>("组合框1")->isEnabled());
        QVERIFY(m_settings.VoiceEnabled);
    }

    // Every keystroke that leaves text writes it; emptying the box writes nothing.
    void opacityIsWrittenOnEveryChange() {
        open();
        auto *box = find<QLineEdit>("编辑框1");
        std::vector<std::string> seen;
        for (const char key : {'2', '0', '0'}) {
            QTest::keyClick(box, key);
            seen.push_back(stored(kTransparencyKey));
        }
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(box, Qt::Key_Backspace);
            seen.push_back(stored(kTransparencyKey));
        }
        QCOMPARE(seen, (std::vector<std::string>{"2", "20", "200", "20", "2", "2"}));
    }

    void hotKeySwitch_data() {
        QTest::addColumn<int>("granted");
        QTest::newRow("registered again") << 9;
        QTest::newRow("refused: checked, stored, id 0") << 0;
    }
    void hotKeySwitch() {
        QFETCH(int, granted);
        m_hotKeyId = 4; // the main window's registration
        open({}, "[kuaijie]\r\nC=真\r\n");
        auto *box = find<QCheckBox>("选择框2");
        QTest::mouseClick(box, Qt::LeftButton); // off
        QCOMPARE(m_fakes->hotKey->released, std::vector<int>{4});
        QCOMPARE(stored(kHotKeyEnabledKey), Gbk("假"));
        QVERIFY(!m_settings.HotKeyEnabled);
        m_fakes->hotKey->nextId = granted;
        QTest::mouseClick(box, Qt::LeftButton); // on again
        QVERIFY(box->isChecked());
        QCOMPARE(m_fakes->hotKey->registrations, 1);
        QCOMPARE(stored(kHotKeyEnabledKey), Gbk("真"));
        QVERIFY(m_settings.HotKeyEnabled);
        // Off once more, in a window opened anew: the registration the last one got is the
        // one released.
        reopen();
        QTest::mouseClick(find<QCheckBox>("选择框2"), Qt::LeftButton);
        QCOMPARE(m_fakes->hotKey->released, (std::vector<int>{4, granted}));
    }

    void effectsSwitchOnlyWrites() {
        open();
        QTest::mouseClick(find<QCheckBox>("选择框3"), Qt::LeftButton);
        QCOMPARE(stored(kEffectsEnabledKey), Gbk("真"));
        QVERIFY(!m_settings.EffectsEnabled);
        QTest::mouseClick(find<QCheckBox>("选择框3"), Qt::LeftButton);
        QCOMPARE(stored(kEffectsEnabledKey), Gbk("假"));
    }

    // Every kind of change, made with the data folder's disk full, leaves the settings file
    // exactly as it was: nothing stored before is lost at the next start.
    void aFullDiskKeepsEverySetting() {
        SmallFileSystem disk(DataFolder(), 64);
        if (!disk.mounted()) {
            TALVENOR_MISSING_TOOL("cannot mount a small file system here");
        }
        const char *text = "[yuyin]\r\nA=真\r\n[fangshi]\r\nB=2\r\n[kuaijie]\r\nC=假\r\n"
                           "[toumingdu]\r\nD=200\r\n[texiao]\r\nF=真\r\n";
        open({}, text);
        QVERIFY(disk.fill());
        QTest::mouseClick(find<QCheckBox>("选择框1"), Qt::LeftButton);
        QTest::mouseClick(find<QCheckBox>("选择框3"), Qt::LeftButton);
        QTest::mouseClick(find<QCheckBox>("选择框2"), Qt::LeftButton);
        QTest::keyClick(find<QLineEdit>("编辑框1"), '9');
        QCOMPARE(file(), Gbk(text));
    }

    // A change the file cannot take is shown undone at once, in memory as on screen, and
    // the teacher is told once why and where: a real full disk, a real read-only one, a
    // folder the user may not write to, a settings file that is no settings file.
    void aChangeNotStoredIsUndoneAndTold_data() {
        static constexpr const char *kProtectedText =
            "设置没能保存：设置文件是只读的（或属于别的用户），程序不会改动它。如要改设置，"
            "请让电脑管理员开放它的写入权限。\n文件：";
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QByteArray>("told"); // then the folder's (or the file's) path
        const std::pair<const char *, const char *> faults[] = {
            {"disk full",
             "设置没能保存：磁盘已满，请删除一些不用的文件，腾出空间后再试。\n文件夹："},
            {"read-only disk", "设置没能保存：这个文件夹所在的磁盘是只读的，请解除只读（例如写保护"
                               "开关）后再试。\n文件夹："},
            {"no permission", "设置没能保存：没有在这个文件夹里写入的权限，请让电脑管理员开放写入"
                              "权限后再试。\n文件夹："},
            {"damaged file", "设置没能保存：设置文件已损坏（太大、读不出来或不是普通文件），请删除"
                             "或移走它后再试。\n文件："},
            {"read-only file", kProtectedText},
            {"another user's file", kProtectedText}};
        for (const auto &[fault, told] : faults) {
            for (const char *control :
                 {"选择框1", "组合框1", "选择框2", "选择框3", "选择框4", "编辑框1"}) {
                // With the file unusable, voice reads as off and its list cannot be used.
                if (QByteArray(fault) == "damaged file" && QByteArray(control) == "组合框1") {
                    continue;
                }
                QTest::addRow("%s, %s", fault, control)
                    << QString::fromUtf8(fault) << QString::fromUtf8(control) << QByteArray(told);
            }
        }
    }
    void aChangeNotStoredIsUndoneAndTold() {
        QFETCH(QString, fault);
        QFETCH(QString, control);
        QFETCH(QByteArray, told);
        const QString dataFolder = DataFolder();
        std::string text =
            Gbk("[yuyin]\r\nA=真\r\n[fangshi]\r\nB=2\r\n[kuaijie]\r\nC=假\r\n"
                "[toumingdu]\r\nD=200\r\n[texiao]\r\nF=真\r\n[buchongfu]\r\nG=真\r\n");
        std::unique_ptr<SmallFileSystem> disk;
        if (fault.contains(QStringLiteral("disk"))) {
            disk = std::make_unique<SmallFileSystem>(dataFolder, 64);
            if (!disk->mounted()) {
                TALVENOR_MISSING_TOOL("cannot mount a small file system here");
            }
        }
        if (fault == QStringLiteral("damaged file")) {
            text += std::string(2 * 1024 * 1024, '\n'); // far larger than settings can be
        }
        QVERIFY(platform::WriteWholeFile(SettingsFilePath(), text));
        const SettingsRecord loaded = ReadSettingsFile(SettingsFilePath());
        open(loaded);
        // Whatever happens, the folder can be cleared away afterwards.
        const auto reopen = qScopeGuard([dataFolder] {
            QFile::setPermissions(dataFolder, QFile::permissions(dataFolder) | QFile::WriteOwner);
        });
        std::unique_ptr<PlainUser> user;
        const bool fileLocked = fault.endsWith(QStringLiteral("user's file")) ||
                                fault == QStringLiteral("read-only file");
        if (fileLocked) {
            // The folder would let the teacher make files: only the file's own rights count.
            QVERIFY(QFile::setPermissions(dataFolder, QFile::Permissions(0x7777)));
            if (fault == QStringLiteral("read-only file")) {
                QVERIFY(QFile::setPermissions(
                    SettingsFilePath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
                // As root, the file is made the ordinary user's own before acting as that user.
                if (::geteuid() == 0) {
                    QCOMPARE(
                        ::chown(QFile::encodeName(SettingsFilePath()).constData(), 65534, 65534),
                        0);
                }
            } else if (::geteuid() != 0) {
                TALVENOR_MISSING_TOOL("needs root to stand for the file's other owner");
            }
            user = std::make_unique<PlainUser>(m_folder->path());
            if (!user->active()) {
                TALVENOR_MISSING_TOOL("cannot act as an ordinary user here");
            }
        }
        const QFileInfo lockedInfo(SettingsFilePath());
        const auto lockedBefore =
            std::tuple(lockedInfo.ownerId(), lockedInfo.permissions(), lockedInfo.lastModified());
        if (fault == QStringLiteral("disk full")) {
            QVERIFY(disk->fill());
        } else if (fault == QStringLiteral("read-only disk")) {
            QVERIFY(disk->makeReadOnly());
        } else if (fault == QStringLiteral("no permission")) {
            QVERIFY(QFile::setPermissions(dataFolder, QFile::ReadOwner | QFile::ExeOwner |
                                                          QFile::ReadOther | QFile::ExeOther));
            user = std::make_unique<PlainUser>(m_folder->path());
            if (!user->active()) {
                TALVENOR_MISSING_TOOL("cannot act as an ordinary user here");
            }
        }
        const QString before = shownState(control);
        const int registrations = m_fakes->hotKey->registrations;

        change(control);

        QCOMPARE(shownState(control), before);
        QCOMPARE(m_settings, loaded);
        QCOMPARE(m_fakes->hotKey->registrations, registrations);
        QVERIFY(m_fakes->hotKey->released.empty());
        // The list stays usable exactly while voice is on.
        QCOMPARE(find<QComboBox>("组合框1")->isEnabled(), loaded.VoiceEnabled);
        const auto &shown = m_fakes->dialogs->shown();
        QCOMPARE(shown.size(), size_t(1));
        const QString where = fault == QStringLiteral("damaged file") || fileLocked
                                  ? SettingsFilePath()
                                  : QDir::cleanPath(dataFolder);
        QCOMPARE(shown[0].text, QString::fromUtf8(told) + where);
        QCOMPARE(shown[0].title, QStringLiteral("提示"));
        QCOMPARE(shown[0].buttons, MessageButtons::Ok);
        user.reset();
        QCOMPARE(file(), text);
        if (fileLocked) { // neither replaced nor taken over
            const QFileInfo after(SettingsFilePath());
            QVERIFY(std::tuple(after.ownerId(), after.permissions(), after.lastModified()) ==
                    lockedBefore);
        }
        // Opened again, the window shows what it showed: what is stored.
        m_window.reset();
        open(m_settings);
        QCOMPARE(shownState(control), before);
    }

    // A data folder that could not be made (its home not the teacher's to write): a change
    // names the folder that refuses, not the missing one.
    void aMissingDataFolderNamesTheFolderThatRefuses() {
        open();
        QVERIFY(QDir(DataFolder()).removeRecursively());
        const QString home = m_folder->path();
        QVERIFY(QFile::setPermissions(home, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                QFile::ExeOther));
        const auto reopen = qScopeGuard(
            [home] { QFile::setPermissions(home, QFile::permissions(home) | QFile::WriteOwner); });
        PlainUser user(home);
        if (!user.active()) {
            TALVENOR_MISSING_TOOL("cannot act as an ordinary user here");
        }
        change(QStringLiteral("选择框3"));
        QCOMPARE(shownState(QStringLiteral("选择框3")), QStringLiteral("not ticked"));
        QCOMPARE(m_fakes->dialogs->shown().size(), size_t(1));
        QCOMPARE(m_fakes->dialogs->shown()[0].text,
                 QStringLiteral("设置没能保存：没有在这个文件夹里写入的权限，请让电脑管理员开放写入"
                                "权限后再试。\n文件夹：") +
                     QDir::cleanPath(home));
    }

    // The record outlives the window: the next one opened shows the voice and 不重复点名 as
    // the first left them, which it reads from the record, not from the file.
    void aSecondWindowShowsTheFirstsChanges() {
        open();
        QTest::mouseClick(find<QCheckBox>("选择框1"), Qt::LeftButton);
        choose(2);
        QTest::mouseClick(find<QCheckBox>("选择框4"), Qt::LeftButton);
        reopen();
        QCOMPARE(shownState(QStringLiteral("选择框1")), QStringLiteral("ticked"));
        QCOMPARE(shownState(QStringLiteral("组合框1")),
                 QStringLiteral("女生朗读（window自带语音）"));
        QVERIFY(find<QComboBox>("组合框1")->isEnabled());
        QCOMPARE(shownState(QStringLiteral("选择框4")), QStringLiteral("ticked"));
    }

    // Our addition: "不重复点名", stored at once and in effect at once, beside the others
    // without covering any of them.
    void noRepeatsSwitch() {
        SettingsRecord settings;
        settings.NoRepeats = true;
        open(settings);
        auto *box = find<QCheckBox>("选择框4");
        QCOMPARE(box->text(), QStringLiteral("不重复点名"));
        QVERIFY(box->isChecked());
        for (QWidget *other : m_window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            QVERIFY2(other == box || !other->geometry().intersects(box->geometry()),
                     qPrintable(other->objectName()));
        }
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(stored(kNoRepeatsKey), Gbk("假"));
        QVERIFY(!m_settings.NoRepeats);
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(stored(kNoRepeatsKey), Gbk("真"));
        QVERIFY(m_settings.NoRepeats);
        QCOMPARE(ReadSettingsFile(SettingsFilePath()).NoRepeats, true);
    }

    void closingWritesNothing() {
        open({}, "[texiao]\r\nF=真\r\n");
        const std::string before = file();
        find<QPushButton>("按钮1")->click();
        QVERIFY(!m_window->isVisible());
        QCOMPARE(file(), before);
    }
};

QTEST_MAIN(TestSettingsWindow)
#include "tst_settingswindow.moc"
