#pragma once

#include <QString>
#include <QStringView>

// A colour as the settings file means it: red in the lowest byte, green in the next, blue
// in the third.
using Barva = quint32;

// Six hexadecimal digits rrggbb, either case. A pair cut short by the end of the text holds
// what is left of it; an empty pair, or one with any other character, counts as 0.
Barva HexNaBarvu(QStringView text);
// Six lower-case hexadecimal digits rrggbb; the highest byte is ignored.
QString BarvaNaHex(Barva barva);
