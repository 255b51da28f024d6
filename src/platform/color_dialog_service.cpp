#include "platform/color_dialog_service.h"

#include <QColorDialog>

QList<QColor> QtColorDialogService::sharedCustomColors()
{
    QList<QColor> colors;
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        colors.append(QColorDialog::customColor(i));
    return colors;
}

QList<QColor> QtColorDialogService::swapCustomColors(const QList<QColor> &colors)
{
    const QList<QColor> previous = sharedCustomColors();
    for (int i = 0; i < QColorDialog::customCount() && i < colors.size(); ++i)
        QColorDialog::setCustomColor(i, colors.at(i));
    return previous;
}

bool QtColorDialogService::run(QWidget *parent, QColor &color, QList<QColor> &customColors)
{
    // The toolkit keeps one set of custom colours for all its dialogs; each of ours keeps
    // its own, so it is put in for the run and taken back out afterwards.
    const QList<QColor> others = swapCustomColors(customColors);
    QColorDialog dialog(color.toRgb(), parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    customColors = swapCustomColors(others);
    if (accepted)
        color = dialog.selectedColor().toRgb();
    return accepted;
}
