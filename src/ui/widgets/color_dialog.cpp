/*
 * Holds a colour and its custom colours between runs of the service's dialog.
 */
#include "ui/widgets/color_dialog.h"

#include "platform/color_dialog_service.h"

#include <QWidget>

namespace {
constexpr int kCustomColors = 16;
}

ColorDialog::ColorDialog(ColorDialogService *service, QWidget *parent)
    : QObject(parent)
    , m_service(service)
    , m_parent(parent)
    , m_color(Qt::black)
    , m_custom(kCustomColors, QColor(Qt::white))
{ }

bool ColorDialog::execute()
{
    if (!m_service)
        return false;
    // A copy is handed over, so m_color stays as it was when the service returns false.
    QColor chosen = m_color.toRgb();
    if (!m_service->run(m_parent, chosen, m_custom))
        return false;
    m_color = chosen.toRgb();
    return true;
}
