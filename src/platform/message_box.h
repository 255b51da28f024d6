#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QString>

class QAbstractButton;
class QWidget;

// Flag values of the message boxes the program shows. They combine by addition, as the
// buttons, the icon and the default button each take their own bits.
namespace MessageBoxFlags {
enum : unsigned {
    Ok = 0x0000,
    YesNo = 0x0004,
    IconError = 0x0010,
    IconQuestion = 0x0020,
    IconWarning = 0x0030,
    DefButton2 = 0x0100,
    SystemModal = 0x1000,
};
}

// What a box reports: the button that closed it.
namespace MessageBoxResult {
enum : int { Ok = 1, Yes = 6, No = 7 };
}

// Shows a modal box and blocks its caller until it is closed, while timer ticks and
// hotkeys keep being handled. Tests pass a scripted fake that never opens a window.
class MessageBoxService
{
public:
    virtual ~MessageBoxService() = default;
    virtual int show(QWidget *owner, const QString &text, const QString &caption, unsigned flags)
        = 0;
    // Closes the box opened last that is still open, as its window's close button would:
    // its show() returns the escape answer. Nothing when none is open.
    virtual void closeLatest() = 0;
};

// Gives `box` the text, the caption, and the buttons, icon, default button and window
// flags that `flags` ask for. Kept apart from showing so that it can be checked without
// running a modal loop.
void configureMessageBox(
    QMessageBox &box, const QString &text, const QString &caption, unsigned flags);
// The result a configured box reports when `clicked` closed it (null: closed without a
// button, which counts as the box's escape answer).
int messageBoxResult(const QMessageBox &box, const QAbstractButton *clicked);

// The program's boxes stand at the centre of the primary screen, where the application's
// own window stands on the original platform, not over the main window and its clock; and
// they are never narrower than their caption needs, so the title bar shows it whole.
class ProgramMessageBox : public QMessageBox
{
    Q_OBJECT
public:
    using QMessageBox::QMessageBox;

    // The least width at which the window manager's title bar shows the whole caption:
    // the text in a bold face, with room for the icon and buttons beside it.
    int captionWidth() const;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void widenForCaption();
    void centre();
    void settle();

    // Since the box last came on the screen.
    QElapsedTimer m_exposed;
};

// The real boxes: the flags choose buttons, icon and default button; a system-modal box
// stays above every other window.
class QtMessageBoxService final : public MessageBoxService
{
public:
    int show(QWidget *owner, const QString &text, const QString &caption, unsigned flags) override;
    void closeLatest() override;

private:
    // Innermost last: a box opened from another's loop closes before it.
    QList<QPointer<ProgramMessageBox>> m_open;
};
