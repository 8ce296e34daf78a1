// The pictures and the tray icon the program carries.
#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QTest>
#include <set>

// Checks the bundled images: the tray icon's entry table and decoded images, and the exact pixel
// sizes of three pictures.
class TestAssets : public QObject {
    Q_OBJECT

private slots:
    // The directory names each image's size and colour depth; every image must also load.
    void trayIconHoldsTwelveImages() {
        QFile file(QStringLiteral(":/assets/talvenor.ico"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray ico = file.readAll();
        // Reads a little-endian 16-bit value at byte offset `at`. Each byte goes through quint8 so
        // a high byte does not sign-extend; for example, bytes 0x0C, 0x00 give 12.
        auto word = [&ico](int at) { return int(quint8(ico[at])) | int(quint8(ico[at + 1])) << 8; };
        QCOMPARE(word(2), 1); // an icon, not a cursor
        // The image count at offset 4 must be 12, which is the bound the entry loop below relies
        // on.
        QCOMPARE(word(4), 12);
        std::multiset<std::pair<int, int>> found; // (size, bits per pixel)
        for (int i = 0; i < 12; ++i) {
            // Entries follow the 6-byte header at 16 bytes each, so entry 2 starts at 6 + 32 = 38.
            const int entry = 6 + 16 * i;
            const int size = quint8(ico[entry]);
            // The height byte must equal the width byte, so only square images pass.
            QCOMPARE(int(quint8(ico[entry + 1])), size);
            // The bits-per-pixel field sits 6 bytes into the entry.
            found.insert({size, word(entry + 6)});
        }
        // A multiset ignores entry order but keeps duplicates, so a repeated entry cannot stand in
        // for a missing one.
        const std::multiset<std::pair<int, int>> expected{{16, 8},  {24, 8},  {32, 8},  {48, 8},
                                                          {16, 32}, {24, 32}, {32, 32}, {48, 32},
                                                          {64, 32}, {72, 32}, {96, 32}, {128, 32}};
        QCOMPARE(found, expected);

        QImageReader reader(QStringLiteral(":/assets/talvenor.ico"));
        // The decoder must see the same 12 images that the header lists.
        QCOMPARE(reader.imageCount(), 12);
        for (int i = 0; i < reader.imageCount(); ++i) {
            QVERIFY(reader.jumpToImage(i));
            const QImage image = reader.read();
            QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
            // The tile is opaque in the middle and clear in the corners.
            QCOMPARE(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        }
    }

    // Each row pairs a resource with its exact pixel size; a resource that fails to load gives a
    // null pixmap, and its size then fails the comparison.
    void pictures_data() {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QSize>("size");
        QTest::newRow("home page buttons")
            << QStringLiteral(":/assets/button_home.png") << QSize(216, 32);
        QTest::newRow("page buttons")
            << QStringLiteral(":/assets/button_back.png") << QSize(144, 48);
        QTest::newRow("home picture")
            << QStringLiteral(":/assets/home_picture.png") << QSize(120, 112);
    }
    void pictures() {
        QFETCH(QString, resource);
        QFETCH(QSize, size);
        QCOMPARE(QPixmap(resource).size(), size);
    }
};

QTEST_MAIN(TestAssets)
#include "tst_assets.moc"
