#pragma once

#include "settings/color_text.h"
#include "settings/settings_keys.h"

#include <QString>

class IniFile;

// The settings file's section [Velorina] and its seventeen keys, by the names the window
// knows them by; names and defaults come from the one table of keys.
namespace Nastaveni {
inline const QString Sekce = SettingsKeys::kVelorina;

inline const QString HraCas = SettingsKeys::HraCas.keyName();
inline const QString HraPozpatkuAN = SettingsKeys::HraPozpatkuAN.keyName();
inline const QString TimeoutCas = SettingsKeys::TimeoutCas.keyName();
inline const QString TimeoutPozpatkuAN = SettingsKeys::TimeoutPozpatkuAN.keyName();
inline const QString PrestavkaCas = SettingsKeys::PrestavkaCas.keyName();
inline const QString PrestavkaPozpatkuAN = SettingsKeys::PrestavkaPozpatkuAN.keyName();
inline const QString OknoPoziceX = SettingsKeys::OknoPoziceX.keyName();
inline const QString OknoPoziceY = SettingsKeys::OknoPoziceY.keyName();
inline const QString OknoSirka = SettingsKeys::OknoSirka.keyName();
inline const QString OknoVyska = SettingsKeys::OknoVyska.keyName();
inline const QString OknoCasVyska = SettingsKeys::OknoCasVyska.keyName();
inline const QString Velikost = SettingsKeys::Velikost.keyName();
inline const QString BarvaCislice = SettingsKeys::BarvaCislice.keyName();
inline const QString BarvaCast = SettingsKeys::BarvaCast.keyName();
inline const QString BarvaTrestySety = SettingsKeys::BarvaTrestySety.keyName();
inline const QString BarvaTimeouty = SettingsKeys::BarvaTimeouty.keyName();
inline const QString BarvaPozadi = SettingsKeys::BarvaPozadi.keyName();

// The window's least outer size and the clock panel's least height, which stand in for the
// window keys when the file does not give them.
constexpr int MinimalniSirka = SettingsKeys::OknoSirka.defaultDecimal();
constexpr int MinimalniVyska = SettingsKeys::OknoVyska.defaultDecimal();
constexpr int MinimalniCasVyska = SettingsKeys::OknoCasVyska.defaultDecimal();
} // namespace Nastaveni

// What the settings file holds, each value in its kind's form; a missing or unreadable
// value holds its default.
struct LoadedSettings
{
    QString HraCas = SettingsKeys::HraCas.defaultValue();
    bool HraPozpatkuAN = SettingsKeys::HraPozpatkuAN.defaultInteger() != 0;
    QString TimeoutCas = SettingsKeys::TimeoutCas.defaultValue();
    bool TimeoutPozpatkuAN = SettingsKeys::TimeoutPozpatkuAN.defaultInteger() != 0;
    QString PrestavkaCas = SettingsKeys::PrestavkaCas.defaultValue();
    bool PrestavkaPozpatkuAN = SettingsKeys::PrestavkaPozpatkuAN.defaultInteger() != 0;
    int OknoPoziceX = SettingsKeys::OknoPoziceX.defaultInteger();
    int OknoPoziceY = SettingsKeys::OknoPoziceY.defaultInteger();
    int OknoSirka = Nastaveni::MinimalniSirka;
    int OknoVyska = Nastaveni::MinimalniVyska;
    int OknoCasVyska = Nastaveni::MinimalniCasVyska;
    int Velikost = SettingsKeys::Velikost.defaultInteger();
    Barva BarvaCislice = HexNaBarvu(SettingsKeys::BarvaCislice.defaultValue()); // light green
    Barva BarvaCast = HexNaBarvu(SettingsKeys::BarvaCast.defaultValue()); // light cyan
    Barva BarvaTrestySety = HexNaBarvu(SettingsKeys::BarvaTrestySety.defaultValue()); // red
    Barva BarvaTimeouty = HexNaBarvu(SettingsKeys::BarvaTimeouty.defaultValue()); // yellow
    Barva BarvaPozadi = HexNaBarvu(SettingsKeys::BarvaPozadi.defaultValue()); // black

    friend bool operator==(const LoadedSettings &, const LoadedSettings &) = default;
};

// Reads the seventeen keys, one by one in the file's key order, each with its default.
LoadedSettings loadSettings(const IniFile &ini);
