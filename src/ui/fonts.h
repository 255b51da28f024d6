#pragma once

#include <QFont>
#include <QString>

// The layout names its fonts as the program was designed with them: Tahoma, Verdana, Arial
// and MS Sans Serif. Each name is asked for here and comes back as the family that stands in
// for it on this system, so that no control spells a substitute of its own.
QString fontFamilyFor(const QString &layoutName);

// A font of the layout: the stand-in family for `layoutName`, `points` in points, bold or not.
QFont layoutFont(const QString &layoutName, int points, bool bold = false);
