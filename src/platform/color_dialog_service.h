#pragma once

#include <QColor>
#include <QList>

class QWidget;

// Runs a modal colour dialog. `color` comes in as the colour to preselect and goes out as
// the chosen one; `customColors` are the dialog's own sixteen, kept by its caller.
class ColorDialogService
{
public:
    virtual ~ColorDialogService() = default;
    virtual bool run(QWidget *parent, QColor &color, QList<QColor> &customColors) = 0;
};

// The toolkit's colour dialog; each caller's custom colours are swapped in and out around it.
class QtColorDialogService final : public ColorDialogService
{
public:
    bool run(QWidget *parent, QColor &color, QList<QColor> &customColors) override;

    // The toolkit's own custom colours, shared by all its dialogs.
    static QList<QColor> sharedCustomColors();
    // Puts `colors` in place of the shared custom colours and returns the ones replaced.
    static QList<QColor> swapCustomColors(const QList<QColor> &colors);
};
