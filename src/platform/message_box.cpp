#include "platform/message_box.h"

#include "platform/message_box_copy.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>

namespace {

// The flag value's fields: the low nibble picks the buttons, the next the icon, the one
// after the default button.
constexpr unsigned kButtonsMask = 0x000F;
constexpr unsigned kIconMask = 0x00F0;
constexpr unsigned kDefaultMask = 0x0F00;
constexpr unsigned kIconInformation = 0x0040;

QMessageBox::Icon iconFor(unsigned flags)
{
    switch (flags & kIconMask) {
    case MessageBoxFlags::IconError:
        return QMessageBox::Critical;
    case MessageBoxFlags::IconQuestion:
        return QMessageBox::Question;
    case MessageBoxFlags::IconWarning:
        return QMessageBox::Warning;
    case kIconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

void configureMessageBox(
    QMessageBox &box, const QString &text, const QString &caption, unsigned flags)
{
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setWindowTitle(caption);
    box.setIcon(iconFor(flags));

    // Buttons in the order they stand in the box; the default-button field counts in it.
    QList<QMessageBox::StandardButton> order;
    if ((flags & kButtonsMask) == MessageBoxFlags::YesNo)
        order = { QMessageBox::Yes, QMessageBox::No };
    else
        order = { QMessageBox::Ok };
    QMessageBox::StandardButtons buttons;
    for (const auto button : order)
        buttons |= button;
    box.setStandardButtons(buttons);

    const qsizetype defaultIndex = qsizetype((flags & kDefaultMask) >> 8);
    box.setDefaultButton(order.value(defaultIndex, order.first()));
    // Escape and the window's close button give the last answer: No, or the lone OK.
    box.setEscapeButton(box.button(order.last()));

    addCopyShortcut(box);

    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, (flags & MessageBoxFlags::SystemModal) != 0);
}

int messageBoxResult(const QMessageBox &box, const QAbstractButton *clicked)
{
    if (!clicked)
        clicked = box.escapeButton();
    switch (box.standardButton(const_cast<QAbstractButton *>(clicked))) {
    case QMessageBox::Yes:
        return MessageBoxResult::Yes;
    case QMessageBox::No:
        return MessageBoxResult::No;
    default:
        return MessageBoxResult::Ok;
    }
}

int ProgramMessageBox::captionWidth() const
{
    // The window manager's title font is its own; a bold face a quarter larger than ours
    // covers the usual themes.
    QFont bold = font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.25);
    // Icon, minimise, maximise and close, each about a title bar's height wide, and room
    // between and around them.
    const int bar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    return QFontMetrics(bold).horizontalAdvance(windowTitle()) + 6 * bar;
}

void ProgramMessageBox::widenForCaption()
{
    // QMessageBox fixes its own size from its text whenever it lays itself out.
    if (width() < captionWidth())
        setFixedSize(captionWidth(), height());
}

bool ProgramMessageBox::event(QEvent *event)
{
    const bool handled = QMessageBox::event(event);
    if (event->type() == QEvent::LayoutRequest)
        widenForCaption();
    return handled;
}

void ProgramMessageBox::centre()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The window itself is centred, not its frame: Qt learns the frame's margins from the
    // window manager late, and while the manager is still framing a new window they are
    // wrong, and a frame-inclusive move() is taken by some managers for the window's own
    // place. The title bar above it is small beside the box.
    QRect place(QPoint(0, 0), size());
    place.moveCenter(screen->availableGeometry().center());
    if (geometry() != place)
        setGeometry(place);
}

void ProgramMessageBox::showEvent(QShowEvent *event)
{
    // Placed here, not over the parent: Qt would first send the window there.
    setAttribute(Qt::WA_Moved);
    QMessageBox::showEvent(event);
    widenForCaption();
    centre();
    m_exposed.invalidate();
    if (QWindow *window = windowHandle())
        window->installEventFilter(this);
}

bool ProgramMessageBox::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Expose && watched == windowHandle() && !m_exposed.isValid()
        && windowHandle()->isExposed()) {
        m_exposed.start();
        centre();
    }
    return QMessageBox::eventFilter(watched, event);
}

void ProgramMessageBox::moveEvent(QMoveEvent *event)
{
    QMessageBox::moveEvent(event);
    settle();
}

void ProgramMessageBox::resizeEvent(QResizeEvent *event)
{
    QMessageBox::resizeEvent(event);
    settle();
}

void ProgramMessageBox::settle()
{
    // A box shown early, while the window manager is still settling the main window, gets
    // the window manager's reports of its earlier places late, after it is on the screen:
    // Qt then lays it out again from a place it has left, or the window manager places it
    // from hints written with one. For a short while after it appears it is put back.
    // Later the operator may move it.
    constexpr qint64 kSettleMs = 1500;
    if (m_exposed.isValid() && m_exposed.elapsed() < kSettleMs)
        centre();
}

int QtMessageBoxService::show(
    QWidget *owner, const QString &text, const QString &caption, unsigned flags)
{
    ProgramMessageBox box(owner);
    configureMessageBox(box, text, caption, flags);
    if (flags & MessageBoxFlags::SystemModal) {
        // Once the box is on screen, pull it in front of every other program's windows,
        // also when its owner is minimised.
        QTimer::singleShot(0, &box, [&box] {
            box.raise();
            box.activateWindow();
        });
    }
    m_open.append(&box);
    box.exec();
    m_open.removeOne(&box);
    return messageBoxResult(box, box.clickedButton());
}

void QtMessageBoxService::closeLatest()
{
    if (!m_open.isEmpty() && m_open.last())
        m_open.last()->close();
}
