#pragma once

#include <QColor>
#include <QList>
#include <QObject>

class ColorDialogService;
class QWidget;

// One colour dialog of the window: its current colour and its own sixteen custom colours,
// remembered for the run. The modal dialog itself is run by the service.
class ColorDialog : public QObject
{
    Q_OBJECT
public:
    ColorDialog(ColorDialogService *service, QWidget *parent);

    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    // Sixteen, white until the operator defines them.
    QList<QColor> customColors() const { return m_custom; }

    // Opens with the current colour; OK stores the chosen one and returns true.
    bool execute();

private:
    ColorDialogService *m_service;
    QWidget *m_parent;
    QColor m_color;
    QList<QColor> m_custom;
};
