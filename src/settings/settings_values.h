#pragma once

#include "settings/color_text.h"

#include <QString>

class IniFile;

// The settings file's one section and its seventeen keys, with their defaults.
namespace Nastaveni {
inline const QString Sekce = QStringLiteral("Velorina");

inline const QString HraCas = QStringLiteral("HraCas");
inline const QString HraPozpatkuAN = QStringLiteral("HraPozpatkuAN");
inline const QString TimeoutCas = QStringLiteral("TimeoutCas");
inline const QString TimeoutPozpatkuAN = QStringLiteral("TimeoutPozpatkuAN");
inline const QString PrestavkaCas = QStringLiteral("PrestavkaCas");
inline const QString PrestavkaPozpatkuAN = QStringLiteral("PrestavkaPozpatkuAN");
inline const QString OknoPoziceX = QStringLiteral("OknoPoziceX");
inline const QString OknoPoziceY = QStringLiteral("OknoPoziceY");
inline const QString OknoSirka = QStringLiteral("OknoSirka");
inline const QString OknoVyska = QStringLiteral("OknoVyska");
inline const QString OknoCasVyska = QStringLiteral("OknoCasVyska");
inline const QString Velikost = QStringLiteral("Velikost");
inline const QString BarvaCislice = QStringLiteral("BarvaCislice");
inline const QString BarvaCast = QStringLiteral("BarvaCast");
inline const QString BarvaTrestySety = QStringLiteral("BarvaTrestySety");
inline const QString BarvaTimeouty = QStringLiteral("BarvaTimeouty");
inline const QString BarvaPozadi = QStringLiteral("BarvaPozadi");

// The window's least outer size and the clock panel's least height, which stand in for the
// window keys when the file does not give them.
constexpr int MinimalniSirka = 926;
constexpr int MinimalniVyska = 359;
constexpr int MinimalniCasVyska = 110;
} // namespace Nastaveni

// What the settings file holds, each value in its kind's form; a missing or unreadable
// value holds its default.
struct LoadedSettings
{
    QString HraCas = QStringLiteral("30:00.0");
    bool HraPozpatkuAN = false;
    QString TimeoutCas = QStringLiteral("01:00.0");
    bool TimeoutPozpatkuAN = false;
    QString PrestavkaCas = QStringLiteral("15:00.0");
    bool PrestavkaPozpatkuAN = false;
    int OknoPoziceX = 30;
    int OknoPoziceY = 30;
    int OknoSirka = Nastaveni::MinimalniSirka;
    int OknoVyska = Nastaveni::MinimalniVyska;
    int OknoCasVyska = Nastaveni::MinimalniCasVyska;
    int Velikost = 30;
    Barva BarvaCislice = HexNaBarvu(u"80ff80"); // light green
    Barva BarvaCast = HexNaBarvu(u"80ffff"); // light cyan
    Barva BarvaTrestySety = HexNaBarvu(u"ff0000"); // red
    Barva BarvaTimeouty = HexNaBarvu(u"ffff00"); // yellow
    Barva BarvaPozadi = HexNaBarvu(u"000000"); // black

    friend bool operator==(const LoadedSettings &, const LoadedSettings &) = default;
};

// Reads the seventeen keys, one by one in the file's key order, each with its default.
LoadedSettings loadSettings(const IniFile &ini);
