#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The settings file's text forms of integers and flags.

// A whole number in decimal with an optional sign, or in hexadecimal after "$" or "0x";
// blanks around it are ignored. Anything else, or a number outside 32 bits, gives nothing.
std::optional<int> integerFromText(QStringView text);
// Decimal, with a leading "-" when negative.
QString integerText(int value);

// A flag is an integer: any non-zero one is true; a text that is not an integer is false.
bool flagFromText(QStringView text);
QString flagText(bool value);
