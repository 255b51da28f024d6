#pragma once

#include "settings/color_text.h"
#include "settings/settings_keys.h"

#include <QString>

#include <array>
#include <variant>

class IniFile;

// What the settings file's section [Velorina] holds, each value in its kind's form, by the
// names of its keys. A new one holds every key's default.
struct LoadedSettings
{
    LoadedSettings();

    QString HraCas;
    bool HraPozpatkuAN = false;
    QString TimeoutCas;
    bool TimeoutPozpatkuAN = false;
    QString PrestavkaCas;
    bool PrestavkaPozpatkuAN = false;
    int OknoPoziceX = 0;
    int OknoPoziceY = 0;
    int OknoSirka = 0;
    int OknoVyska = 0;
    int OknoCasVyska = 0;
    int Velikost = 0;
    Barva BarvaCast = 0;
    Barva BarvaCislice = 0;
    Barva BarvaTrestySety = 0;
    Barva BarvaTimeouty = 0;
    Barva BarvaPozadi = 0;

    friend bool operator==(const LoadedSettings &, const LoadedSettings &) = default;
};

// A key of [Velorina] and the value that holds it. The value's type is the key's form in
// the file: a time as it is written, a flag, an integer, a colour as rrggbb.
struct VelorinaKey
{
    using Value = std::variant<QString LoadedSettings::*, bool LoadedSettings::*,
        int LoadedSettings::*, Barva LoadedSettings::*>;

    SettingsKey key;
    Value value;
};

namespace SettingsKeys {

// The window's own settings, written by Uložit in this order; reading, writing and every
// default come from here. The window keys' defaults are the window's least outer size and
// the clock panel's least height.
inline constexpr std::array<VelorinaKey, 17> Velorina { {
    { { kVelorina, "HraCas"_L1, "30:00.0"_L1 }, &LoadedSettings::HraCas },
    { { kVelorina, "HraPozpatkuAN"_L1, "0"_L1 }, &LoadedSettings::HraPozpatkuAN },
    { { kVelorina, "TimeoutCas"_L1, "01:00.0"_L1 }, &LoadedSettings::TimeoutCas },
    { { kVelorina, "TimeoutPozpatkuAN"_L1, "0"_L1 }, &LoadedSettings::TimeoutPozpatkuAN },
    { { kVelorina, "PrestavkaCas"_L1, "15:00.0"_L1 }, &LoadedSettings::PrestavkaCas },
    { { kVelorina, "PrestavkaPozpatkuAN"_L1, "0"_L1 }, &LoadedSettings::PrestavkaPozpatkuAN },
    { { kVelorina, "OknoPoziceX"_L1, "30"_L1 }, &LoadedSettings::OknoPoziceX },
    { { kVelorina, "OknoPoziceY"_L1, "30"_L1 }, &LoadedSettings::OknoPoziceY },
    { { kVelorina, "OknoSirka"_L1, "926"_L1 }, &LoadedSettings::OknoSirka },
    { { kVelorina, "OknoVyska"_L1, "359"_L1 }, &LoadedSettings::OknoVyska },
    { { kVelorina, "OknoCasVyska"_L1, "110"_L1 }, &LoadedSettings::OknoCasVyska },
    { { kVelorina, "Velikost"_L1, "30"_L1 }, &LoadedSettings::Velikost },
    { { kVelorina, "BarvaCast"_L1, "80ffff"_L1 }, &LoadedSettings::BarvaCast }, // light cyan
    { { kVelorina, "BarvaCislice"_L1, "80ff80"_L1 }, &LoadedSettings::BarvaCislice }, // light green
    { { kVelorina, "BarvaTrestySety"_L1, "ff0000"_L1 }, &LoadedSettings::BarvaTrestySety }, // red
    { { kVelorina, "BarvaTimeouty"_L1, "ffff00"_L1 }, &LoadedSettings::BarvaTimeouty }, // yellow
    { { kVelorina, "BarvaPozadi"_L1, "000000"_L1 }, &LoadedSettings::BarvaPozadi }, // black
} };

// The key that a value holds, found at compile time: a value without a key does not build.
template <typename T> consteval const SettingsKey &keyOf(T LoadedSettings::*value)
{
    for (const VelorinaKey &row : Velorina) {
        // No std::get_if: the sanitizers' build cannot fold its null check at compile time.
        if (std::holds_alternative<T LoadedSettings::*>(row.value)
            && std::get<T LoadedSettings::*>(row.value) == value)
            return row.key;
    }
    throw "a value of LoadedSettings without its key in SettingsKeys::Velorina";
}

} // namespace SettingsKeys

// Reads every key of [Velorina], one by one in the table's order, each with its default.
LoadedSettings loadSettings(const IniFile &ini);

// Writes every key of [Velorina], one by one in the table's order, each in its form. A write
// that fails throws and the keys after it are not tried. `taken` takes each value just before
// its key is written: after a failure it holds the keys tried and keeps the rest as it had
// them.
void saveSettings(IniFile &ini, const LoadedSettings &values, LoadedSettings &taken);
