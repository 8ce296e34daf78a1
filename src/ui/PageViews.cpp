/*
 * Implements the view interfaces over widgets the main window already owns: each method writes
 * straight into a referenced label, line edit, list or tab widget and keeps no state of its own.
 * The only stored data is the cache of prepared draw pictures in ShowDrawPicture, which is shared
 * by every caller for the life of the program.
 */
#include "ui/PageViews.h"

#include "ui/MainWindow.h"
#include "ui/toolkit/ContentScale.h"
#include "ui/toolkit/ReportList.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>
#include <array>

void ShowDrawPicture(QLabel &pictureBox, int number) {
    // Decoding and scaling the larger pictures costs more than a tick should, so each is
    // prepared once.
    static std::array<QPixmap, 10> scaled;
    // Numbers outside 1..10 leave whatever picture the box already shows.
    if (number < 1 || number > 10) {
        return;
    }
    // Picture 1 lives in slot 0 and picture 10 in slot 9; a null pixmap marks a slot not yet
    // prepared.
    QPixmap &pixmap = scaled[static_cast<size_t>(number - 1)];
    if (pixmap.isNull()) {
        // Centred on a canvas of the box's size, so the box can stretch it evenly.
        const QSize box(120, 112);
        const QImage picture = QImage(QStringLiteral(":/draw/%1.jpg").arg(number))
                                   .scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QImage canvas(box, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        // For example, a picture scaled to 84x112 is drawn at x (120 - 84) / 2 = 18, y 0, leaving
        // equal transparent margins.
        QPainter(&canvas).drawImage((box.width() - picture.width()) / 2,
                                    (box.height() - picture.height()) / 2, picture);
        pixmap = QPixmap::fromImage(canvas);
    }
    pictureBox.setPixmap(pixmap);
}

void DrawPageView::showPicture(int number) {
    ShowDrawPicture(m_controls.picture, number);
}

void DrawPageView::showStudent(const QString &seat, const QString &name) {
    // The seat first, then the name.
    m_controls.seat.setText(seat);
    m_controls.name.setText(name);
}

void DrawPageView::showMessage(const QString &text) {
    m_controls.message.setText(text);
}

void DrawPageView::showRound(bool shown, const QString &text) {
    // The text is set even while hidden, so it is already current when the label is next shown.
    m_controls.round.setVisible(shown);
    m_controls.round.setText(text);
}

void DrawPageView::showHomePage() {
    m_controls.tabs.setCurrentIndex(MainWindow::kHomePage);
}

void EditPageView::showStatus(const QString &text) {
    m_status.setText(text);
}

QString EditPageView::saveName() const {
    return m_saveName.text();
}

void EditPageView::clearSaveName() {
    m_saveName.clear();
}

int EditPageView::selectedRow() const {
    return m_list.currentRow();
}

void TickerLabelView::setCaption(const QString &text) {
    m_label.setText(text);
}

QPoint TickerLabelView::position() const {
    return content_scale::Position(m_label);
}

void TickerLabelView::moveTo(int x, int y) {
    content_scale::MoveTo(m_label, x, y);
}
