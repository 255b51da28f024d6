#include "platform/message_box.h"

#include "platform/message_box_copy.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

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

void ProgramMessageBox::showEvent(QShowEvent *event)
{
    QMessageBox::showEvent(event);
    widenForCaption();
    // Qt centres a dialog over its parent; this one goes to the primary screen's centre,
    // before it is mapped. The frame, where already known, is centred with it.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect frame = frameGeometry();
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(frame.width() / 2, frame.height() / 2));
    }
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
    box.exec();
    return messageBoxResult(box, box.clickedButton());
}
