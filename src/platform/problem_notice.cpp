#include "platform/problem_notice.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kWidth = 480;
constexpr int kMostTextHeight = 240;

// The place on one side of the owner, slid along that side into the screen's area.
QRect besideOwner(int side, const QRect &owner, const QSize &size, const QRect &area)
{
    const auto slide
        = [](int at, int least, int most) { return std::max(least, std::min(at, most)); };
    const int x = slide(owner.left(), area.left(), area.right() + 1 - size.width());
    const int y = slide(owner.top(), area.top(), area.bottom() + 1 - size.height());
    switch (side) {
    case 0:
        return { QPoint(x, owner.bottom() + 1), size };
    case 1:
        return { QPoint(owner.right() + 1, y), size };
    case 2:
        return { QPoint(x, owner.top() - size.height()), size };
    default:
        return { QPoint(owner.left() - size.width(), y), size };
    }
}

} // namespace

QPoint noticePlace(const QRect &ownerFrame, const QSize &notice, const QRect &screenArea)
{
    for (int side = 0; side < 4; ++side) {
        const QRect place = besideOwner(side, ownerFrame, notice, screenArea);
        if (screenArea.contains(place) && !place.intersects(ownerFrame))
            return place.topLeft();
    }
    return screenArea.bottomRight() - QPoint(notice.width() - 1, notice.height() - 1);
}

ProblemNotice::ProblemNotice()
    : QWidget(nullptr,
        Qt::Tool | Qt::WindowDoesNotAcceptFocus | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowCloseButtonHint)
    , m_text(new QLabel)
    , m_scroll(new QScrollArea)
{
    // Whatever has the keyboard keeps it: a Space meant for START must not press OK.
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_scroll->setWidget(m_text);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setFocusPolicy(Qt::NoFocus);
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_scroll);
    layout->addLayout(buttons);
    setFixedWidth(kWidth);
}

void ProblemNotice::setOwner(QWidget *owner, const QString &caption)
{
    if (m_owner)
        m_owner->removeEventFilter(this);
    m_owner = owner;
    setWindowTitle(caption);
    if (owner)
        owner->installEventFilter(this);
    schedule();
}

void ProblemNotice::report(const QString &problem)
{
    std::fprintf(stderr, "velorina: %s\n", qPrintable(problem));
    if (m_seen.contains(problem) || m_seen.size() > MostProblems)
        return;
    m_seen.append(problem);
    m_lines.append(m_seen.size() > MostProblems
            ? tr("další upozornění jsou jen na standardním chybovém výstupu")
            : QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("  ")
                + problem);
    schedule();
}

bool ProblemNotice::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_owner && event->type() == QEvent::Show)
        schedule();
    // It stands by the owner wherever the owner goes, and once the owner is framed.
    const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
    if (watched == m_owner && moved && isVisible())
        place();
    return QWidget::eventFilter(watched, event);
}

void ProblemNotice::schedule()
{
    // After the handler that found the problem, and only once for a burst of problems.
    if (m_scheduled || m_lines.isEmpty() || !m_owner || !m_owner->isVisible())
        return;
    m_scheduled = true;
    QTimer::singleShot(0, this, &ProblemNotice::present);
}

void ProblemNotice::present()
{
    m_scheduled = false;
    if (!m_owner || !m_owner->isVisible())
        return;
    if (isVisible() && m_linesShown == m_lines.size())
        return;
    m_linesShown = m_lines.size();
    m_text->setText(m_lines.join(QLatin1Char('\n')));
    // As tall as the text, up to a bound; beyond it the text scrolls.
    const QMargins margins = layout()->contentsMargins();
    const int textWidth = kWidth - margins.left() - margins.right()
        - m_scroll->verticalScrollBar()->sizeHint().width();
    m_scroll->setFixedHeight(std::min(m_text->heightForWidth(textWidth), kMostTextHeight));
    adjustSize();
    if (isVisible())
        return;
    // Stacked with the owner, above it, and without a button of its own on the taskbar.
    winId();
    if (QWindow *window = windowHandle())
        window->setTransientParent(m_owner->window()->windowHandle());
    place();
    show();
    raise();
}

void ProblemNotice::place()
{
    // Until the window manager has framed a window its frame is not known: the owner's
    // stands in for the notice's, and both are placed again once they are framed.
    const QWidget *owner = m_owner->window();
    QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (frame.isNull() && owner->windowHandle())
        frame = owner->windowHandle()->frameMargins();
    const QScreen *screen = owner->screen();
    const QPoint at = noticePlace(owner->frameGeometry(), size().grownBy(frame),
        screen ? screen->availableGeometry() : owner->frameGeometry());
    m_frameUsed = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    // Placed by its client area: where a position counts the frame in is up to the window
    // manager's reading of the hints, which may come too late for the first placing.
    const QRect client(at + QPoint(frame.left(), frame.top()), size());
    if (client != geometry())
        setGeometry(client);
}

void ProblemNotice::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // Framed only now: placed again with its own frame. A move by the operator stays.
    if (windowHandle() && windowHandle()->frameMargins() != m_frameUsed && m_owner)
        place();
}
