/*
 * Filters key presses for a window and its widgets and turns a plain Enter into a click. The
 * button is chosen from the focus at that moment, so no focus changes need tracking.
 */
#include "ui/default_button.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

// The window is the parent and deletes this object, so m_window can be a plain pointer.
DefaultButton::DefaultButton(QWidget *window, QPushButton *button)
    : QObject(window)
    , m_window(window)
    , m_button(button)
{
    m_window->installEventFilter(this);
    const auto widgets = m_window->findChildren<QWidget *>();
    for (QWidget *widget : widgets)
        widget->installEventFilter(this);
}

QPushButton *DefaultButton::target() const
{
    QWidget *focused = m_window->focusWidget();
    if (auto *button = qobject_cast<QPushButton *>(focused);
        button && button->isEnabled() && button->isVisibleTo(m_window))
        return button;
    // The QPointer reads as null once the button is deleted.
    if (m_button && m_button->isEnabled() && m_button->isVisibleTo(m_window))
        return m_button;
    return nullptr;
}

bool DefaultButton::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // The mask drops KeypadModifier, which the numeric pad's Enter carries and which would
    // otherwise fail the test below.
    const Qt::KeyboardModifiers held
        = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // A popup of a field (a drop-down list) is a window of its own and keeps its Enter.
    auto *receiver = qobject_cast<QWidget *>(watched);
    if (!enter || held != Qt::NoModifier || !receiver || receiver->window() != m_window)
        return QObject::eventFilter(watched, event);
    QPushButton *button = target();
    if (!button)
        return QObject::eventFilter(watched, event);
    button->click();
    return true;
}
