/*
 * Keeps widgets under the object name each had when inserted; a later rename goes unnoticed, and a
 * duplicate name replaces the earlier widget.
 */
#include "ui/named_widgets.h"

#include "clock/error.h"

#include <QWidget>

void NamedWidgets::insert(QWidget *widget)
{
    m_byName.insert(widget->objectName(), widget);
}

QWidget *NamedWidgets::find(const QString &name) const
{
    QWidget *widget = m_byName.value(name);
    if (!widget)
        throw Error(QStringLiteral("ELayoutError"),
            QStringLiteral("The layout names a control that does not exist: ") + name);
    return widget;
}
