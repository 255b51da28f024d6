#pragma once

#include <QHash>
#include <QString>

class QWidget;

// The layout's controls by name. The layout tables refer to controls by name, so a name
// mistyped in them must stop the program at once in every build, naming the culprit,
// rather than become a null pointer somewhere later.
class NamedWidgets
{
public:
    void insert(QWidget *widget); // under its object name
    // The control of that name; throws Error("ELayoutError", ...) when there is none.
    QWidget *find(const QString &name) const;
    QWidget *find(const char *utf8Name) const { return find(QString::fromUtf8(utf8Name)); }

private:
    QHash<QString, QWidget *> m_byName;
};
