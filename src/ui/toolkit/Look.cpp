#include "ui/toolkit/Look.h"

#include "platform/Diagnostics.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFont>
#include <QFontDatabase>
#include <QPalette>
#include <QProxyStyle>
#include <QStringList>
#include <QStyleFactory>
#include <algorithm>

namespace {

class ProgramStyle final : public QProxyStyle {
public:
    ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override {
        if (hint == SH_DialogButtonLayout) {
            return QDialogButtonBox::WinLayout; // not the desktop's, which may swap them
        }
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

// Every role set, so nothing of a desktop's palette shows through: the light grey window,
// white text fields and black text the layout was drawn for.
QPalette LightPalette() {
    const QColor window(239, 239, 239);
    QPalette palette(window); // derives light, dark, mid and shadow from it
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, window);
        palette.setColor(group, QPalette::Button, window);
        palette.setColor(group, QPalette::WindowText, Qt::black);
        palette.setColor(group, QPalette::ButtonText, Qt::black);
        palette.setColor(group, QPalette::Text, Qt::black);
        palette.setColor(group, QPalette::Base, Qt::white);
        palette.setColor(group, QPalette::AlternateBase, QColor(247, 247, 247));
        palette.setColor(group, QPalette::Highlight, QColor(48, 140, 198));
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
        palette.setColor(group, QPalette::PlaceholderText, QColor(128, 128, 128));
    }
    palette.setColor(QPalette::Disabled, QPalette::Window, window);
    palette.setColor(QPalette::Disabled, QPalette::Button, window);
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::PlaceholderText}) {
        palette.setColor(QPalette::Disabled, role, QColor(190, 190, 190));
    }
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    palette.setColor(QPalette::Link, QColor(0, 0, 255));
    palette.setColor(QPalette::LinkVisited, QColor(255, 0, 255));
    palette.setColor(QPalette::BrightText, Qt::white);
    return palette;
}

} // namespace

void ApplyProgramLook() {
    QApplication::setStyle(new ProgramStyle); // the application owns its style
    QApplication::setPalette(LightPalette());
    // A desktop's own font (family and size) would move every caption in the fixed layout.
    QFont font(QStringLiteral("Sans Serif"));
    // A name may hold characters the usual Chinese fonts lack (䶮 of CJK Extension A, 𠮷 of
    // Extension B): the fonts that have them follow the program's own, so every text that
    // shows a name falls back to them instead of drawing an empty box.
    const QStringList rareCharacters{QStringLiteral("HanaMinA"), QStringLiteral("HanaMinB")};
    font.setFamilies(
        QStringList{QStringLiteral("Sans Serif"), QStringLiteral("WenQuanYi Micro Hei")} +
        rareCharacters);
    font.setPointSize(9);
    QApplication::setFont(font);
    // Without them the program runs all the same; such a name shows a box where its rare
    // character stands.
    if (std::none_of(rareCharacters.begin(), rareCharacters.end(), QFontDatabase::hasFamily)) {
        qCWarning(platform::lcFont) << "no font for the rarest characters of names (𠮷, 䶮):"
                                    << "install fonts-hanazono";
    }
}
