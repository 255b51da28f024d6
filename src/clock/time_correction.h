#pragma once

#include <QString>

#include <optional>

// A time field's text after the repair, and where the selection goes when anything was
// repaired: just after the rightmost repaired position (1, 2, 4, 5 or 7).
struct Oprava
{
    QString text;
    std::optional<int> selectionStart;

    friend bool operator==(const Oprava &, const Oprava &) = default;
};

// Puts a digit into each digit position of MM:SS.T that holds none and caps the tens of
// seconds at 5. The separators at positions 3 and 6 pass through untouched. Positions that
// a shorter text lacks are left out; characters past the seventh pass through.
Oprava OpravaCasu(const QString &text);
