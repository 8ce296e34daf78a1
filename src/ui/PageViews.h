// The main window's controls as the handlers see them: the draw page, the editing page and
// the ticker's label.
#pragma once

#include "draw/DrawPage.h"
#include "online/Ticker.h"
#include "roster/RosterEditing.h"

class QLabel;
class QLineEdit;
class QTabWidget;
class ReportList;

class DrawPageView final : public DrawView {
public:
    struct Controls {
        QLabel &picture;  // 图片框2
        QLabel &name;     // 透明标签3
        QLabel &seat;     // 透明标签4
        QLabel &message;  // 透明标签5
        QLabel &round;    // 本轮标签
        QTabWidget &tabs; // 选择夹1
    };
    explicit DrawPageView(Controls controls) : m_controls(controls) {}

    void showPicture(int number) override;
    void showStudent(const QString &seat, const QString &name) override;
    void showMessage(const QString &text) override;
    void showRound(bool shown, const QString &text) override;
    void showHomePage() override;

private:
    Controls m_controls;
};

class EditPageView final : public EditView {
public:
    EditPageView(ReportList &list, QLabel &status, QLineEdit &saveName)
        : m_list(list), m_status(status), m_saveName(saveName) {}

    void showStatus(const QString &text) override;
    QString saveName() const override;
    void clearSaveName() override;
    int selectedRow() const override;

private:
    ReportList &m_list;    // 超级列表框1
    QLabel &m_status;      // 透明标签2
    QLineEdit &m_saveName; // 编辑框1
};

class TickerLabelView final : public TickerLabel {
public:
    explicit TickerLabelView(QLabel &label) : m_label(label) {}

    void setCaption(const QString &text) override;
    QPoint position() const override;
    void moveTo(int x, int y) override;

private:
    QLabel &m_label; // 消息标签
};

// Shows draw picture `number` (1..10) scaled into the picture box.
void ShowDrawPicture(QLabel &pictureBox, int number);
