// Names with characters the usual Chinese fonts lack (𠮷 of CJK Extension B, 䶮 of Extension
// A) are drawn, not shown as empty boxes, in every place a name appears. A character no font
// has is drawn as the same box whatever it is; so a name is drawn whole when its picture
// differs from the same name with the rare character put back by one that no font has.
#include "FakeServices.h"
#include "MainWindowFixture.h"
#include "draw/ClassFolderWalk.h"
#include "ui/AddStudentWindow.h"
#include "ui/ClassPickerWindow.h"
#include "ui/DrawCard.h"
#include "ui/PresentationView.h"
#include "ui/ResultLabels.h"
#include "ui/toolkit/Look.h"
#include "ui/toolkit/ReportList.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <functional>

namespace {

// A code point no font has: an unassigned one of the same plane, so the box stands where the
// character stood.
QString WithoutItsRareCharacter(const QString &name) {
    QString missing = name;
    missing.replace(QString::fromUcs4(U"\U00020BB7"), QString::fromUcs4(U"\U0002FFFD"));
    missing.replace(QString::fromUcs4(U"\U00004DAE"), QString::fromUcs4(U"\U00000378"));
    return missing;
}

// Whether the picture holds any ink: pixels far from its background (its corner's colour),
// seen as on white paper where the widget leaves its background transparent.
bool HasInk(const QImage &picture) {
    QImage image(picture.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter(&image).drawImage(0, 0, picture);
    const QRgb background = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAbs(qGray(pixel) - qGray(background)) > 96) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

class TestRareNames : public QObject {
    Q_OBJECT

    // Shows `name` in a place of the program and returns the place's picture.
    using Place = std::function<QImage(const QString &name)>;

    void check(const Place &place) {
        QFETCH(QString, name);
        const QImage drawn = place(name);
        QVERIFY(HasInk(drawn));
        QVERIFY2(drawn != place(WithoutItsRareCharacter(name)),
                 "the rare character is drawn as a box");
    }

    // Every place is tried with both names.
    static void AddNames() {
        QTest::addColumn<QString>("name");
        QTest::newRow("𠮷 of Extension B") << QString::fromUtf8("𠮷田美");
        QTest::newRow("䶮 of Extension A") << QString::fromUtf8("王䶮");
    }

private slots:
    void initTestCase() { ApplyProgramLook(); }

    // The draw page: the result under the pictures, and the class's list.
    void theDrawPage_data() { AddNames(); }
    void theDrawPage() {
        MainWindowFixture fixture;
        auto *result = fixture.find<QLabel>("透明标签3");
        auto *list = fixture.find<ReportList>("超级列表框2");
        QVERIFY(result && list);
        check([&](const QString &name) {
            result->setText(name);
            return result->grab().toImage();
        });
        check([&](const QString &name) {
            list->rows().removeAll();
            list->rows().appendRows({{name, QStringLiteral("1")}});
            return list->grab().toImage();
        });
    }

    // The full-screen view (F11) and the floating button's card copy the draw page's result.
    void theLargerViews_data() { AddNames(); }
    void theLargerViews() {
        QWidget owner;
        QLabel name, seat, message;
        const ResultLabels source{name, seat, message};
        PresentationView presentation(
            source, [] {}, &owner);
        DrawCard card(
            source, [] { return false; }, &owner);
        for (QWidget *view :
             {static_cast<QWidget *>(&presentation), static_cast<QWidget *>(&card)}) {
            check([&](const QString &shown) {
                name.setText(shown);
                seat.setText(QStringLiteral("1"));
                if (view == &presentation) {
                    presentation.present(&owner);
                } else {
                    card.present(&owner);
                }
                // The views copy the result on their own timer.
                const bool copied = QTest::qWaitFor([&] {
                    for (const QLabel *label : view->findChildren<QLabel *>()) {
                        if (label->text() == shown) {
                            return true;
                        }
                    }
                    return false;
                });
                return copied ? view->grab().toImage() : QImage(); // no picture, no ink
            });
        }
    }

    // 添加, where a name is typed, and the class picker, where a class named so is chosen.
    void theDialogs_data() { AddNames(); }
    void theDialogs() {
        ReportListModel rows;
        FakeDialogs dialogs;
        AddStudentWindow add(rows, dialogs, nullptr);
        auto *nameEdit = add.findChild<QLineEdit *>(QStringLiteral("编辑框1"));
        QVERIFY(nameEdit);
        add.show();
        check([&](const QString &name) {
            nameEdit->setText(name);
            return nameEdit->grab().toImage();
        });
        check([&](const QString &name) {
            ClassPickerWindow picker(
                {FoundRoster{QStringLiteral("/classes"), name + QStringLiteral(".txt"), {}}},
                nullptr);
            auto *combo = picker.findChild<QComboBox *>(QStringLiteral("组合框1"));
            combo->setCurrentIndex(0);
            picker.show();
            return combo->grab().toImage();
        });
    }
};

QTEST_MAIN(TestRareNames)
#include "tst_rarenames.moc"
