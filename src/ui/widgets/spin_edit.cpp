#include "ui/widgets/spin_edit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QToolButton *makeStepButton(Qt::ArrowType arrow, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(SpinEdit::RepeatDelayMs);
    button->setAutoRepeatInterval(SpinEdit::RepeatIntervalMs);
    // Two halves of a 26 px field: let them shrink below the style's own button size.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    button->setFixedWidth(15);
    return button;
}

bool isEditingKey(const QKeyEvent *event)
{
    static const QKeySequence::StandardKey editing[] = {
        QKeySequence::Cut,
        QKeySequence::Paste,
        QKeySequence::Delete,
        QKeySequence::Undo,
        QKeySequence::Redo,
        QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfWord,
        QKeySequence::DeleteEndOfLine,
        QKeySequence::DeleteCompleteLine,
    };
    for (const auto key : editing) {
        if (event->matches(key))
            return true;
    }
    return false;
}
} // namespace

SpinEdit::SpinEdit(QWidget *parent)
    : QWidget(parent)
{
    m_edit = new QLineEdit(this);
    m_edit->setFrame(true);
    m_up = makeStepButton(Qt::UpArrow, this);
    m_down = makeStepButton(Qt::DownArrow, this);

    auto *buttons = new QVBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    buttons->addWidget(m_up);
    buttons->addWidget(m_down);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit, 1);
    layout->addLayout(buttons);

    // Any mix of digits, signs and the decimal separator may stand while typing; what is not
    // an integer reads as the minimum.
    const QString separator = QRegularExpression::escape(QLocale().decimalPoint());
    m_edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9+\\-%1]*").arg(separator)), m_edit));

    setFocusPolicy(m_edit->focusPolicy());
    setFocusProxy(m_edit);
    m_edit->installEventFilter(this);

    m_shownText = m_edit->text();
    connect(m_edit, &QLineEdit::textChanged, this, &SpinEdit::noteText);
    // Held buttons repeat with `pressed`, so the first step comes with the press itself.
    connect(m_up, &QToolButton::pressed, this, [this] { buttonPressed(true); });
    connect(m_down, &QToolButton::pressed, this, [this] { buttonPressed(false); });
}

int SpinEdit::parse(const QString &text, int fallback)
{
    static const QRegularExpression integer(QStringLiteral("\\A[+-]?[0-9]+\\z"));
    if (!integer.match(text).hasMatch())
        return fallback;
    bool ok = false;
    const int result = text.toInt(&ok, 10);
    return ok ? result : fallback;
}

int SpinEdit::value() const
{
    return parse(m_edit->text(), m_min);
}

int SpinEdit::clamped(int value) const
{
    if (m_min == m_max)
        return value;
    if (value < m_min)
        return m_min;
    if (value > m_max)
        return m_max;
    return value;
}

void SpinEdit::setValue(int value)
{
    const QString text = QString::number(clamped(value));
    if (text != m_edit->text())
        m_edit->setText(text);
}

QString SpinEdit::text() const
{
    return m_edit->text();
}

void SpinEdit::setRange(int minimum, int maximum)
{
    m_min = minimum;
    m_max = maximum;
}

int SpinEdit::maxLength() const
{
    return m_edit->maxLength();
}

void SpinEdit::setMaxLength(int length)
{
    m_edit->setMaxLength(length);
}

void SpinEdit::setTypingAllowed(bool allowed)
{
    m_typing = allowed;
    // Read-only closes every way of editing (menu, drop, middle click); keys are filtered
    // below so that refused ones beep and the arrows still step.
    m_edit->setReadOnly(!allowed);
}

void SpinEdit::noteText(const QString &text)
{
    if (text == m_shownText)
        return;
    m_shownText = text;
    emit changed();
}

void SpinEdit::buttonPressed(bool up)
{
    m_edit->setFocus(Qt::MouseFocusReason);
    if (up)
        stepUp();
    else
        stepDown();
}

bool SpinEdit::filterKey(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        if (event->key() == Qt::Key_Up)
            stepUp();
        else
            stepDown();
        return true;
    }
    if (m_typing)
        return false;
    const bool backspace = event->key() == Qt::Key_Backspace;
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.front().isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (backspace || printable) {
        QApplication::beep();
        return true;
    }
    // Cut, paste and the other editing keys do nothing without typing.
    return isEditingKey(event);
}

bool SpinEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit) {
        if (event->type() == QEvent::KeyPress)
            return filterKey(static_cast<QKeyEvent *>(event));
        if (event->type() == QEvent::FocusIn && !m_selectOnEntry && !m_refocusing) {
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                || reason == Qt::ShortcutFocusReason) {
                // QLineEdit selects everything when tabbed into; a plain focus keeps the caret.
                QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
                m_refocusing = true;
                QCoreApplication::sendEvent(m_edit, &plain);
                m_refocusing = false;
                return true;
            }
        }
        if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            // Leaving the field for another control clamps a typed value; a menu or another
            // window taking the focus for a while does not.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                const int typed = value();
                if (clamped(typed) != typed)
                    setValue(typed);
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Compiled here rather than in the shared moc unit, so that linking this widget does not
// pull in every other class of the layer.
#include "moc_spin_edit.cpp"
