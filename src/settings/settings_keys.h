#pragma once

#include <QLatin1StringView>
#include <QString>

#include <QList>

#include <array>

class IniFile;

// Every key of the settings file: its section, its name and the value a missing key reads
// as, in the file's own text form. [Velorina]'s stand in settings_values.h beside the values
// that hold them, the other sections' here. The program reads each of them from there and
// writes only those of [Velorina] and [Zapas], on a save.
struct SettingsKey
{
    QLatin1StringView section;
    QLatin1StringView name;
    QLatin1StringView defaultText;

    QString sectionName() const { return section; }
    QString keyName() const { return name; }
    QString defaultValue() const { return defaultText; }
    // The default as an integer, for a key that holds one (0 for any other).
    int defaultInteger() const;
    // The same where it is needed at compile time: a plain decimal default.
    constexpr int defaultDecimal() const
    {
        int value = 0;
        for (const char digit : defaultText)
            value = value * 10 + (digit - '0');
        return value;
    }
};

namespace SettingsKeys {

using namespace Qt::StringLiterals;

// The window's own settings; its keys are in settings_values.h.
inline constexpr QLatin1StringView kVelorina = "Velorina"_L1;

// The board window; the program remembers the menu's choice apart, in the state folder.
inline constexpr QLatin1StringView kTabule = "Tabule"_L1;
inline constexpr SettingsKey TabuleMonitor { kTabule, "Monitor"_L1, ""_L1 };
inline constexpr SettingsKey TabuleZobrazit { kTabule, "Zobrazit"_L1, "0"_L1 };
inline constexpr std::array Tabule { &TabuleMonitor, &TabuleZobrazit };

// The live feed; without a PIN here the program uses its own, kept in the state folder.
inline constexpr QLatin1StringView kPrenos = "Prenos"_L1;
inline constexpr SettingsKey PrenosPort { kPrenos, "Port"_L1, "8036"_L1 };
inline constexpr SettingsKey PrenosAdresa { kPrenos, "Adresa"_L1, "127.0.0.1"_L1 };
inline constexpr SettingsKey PrenosZapnuto { kPrenos, "Zapnuto"_L1, "1"_L1 };
inline constexpr SettingsKey PrenosPin { kPrenos, "Pin"_L1, ""_L1 };
inline constexpr std::array Prenos { &PrenosPort, &PrenosAdresa, &PrenosZapnuto, &PrenosPin };

// The match window's place, as the main window's and under the same names: the frame's
// position and the client area's size. Written by Uložit.
inline constexpr QLatin1StringView kZapas = "Zapas"_L1;
struct PlaceKeys
{
    SettingsKey x;
    SettingsKey y;
    SettingsKey width;
    SettingsKey height;

    constexpr std::array<const SettingsKey *, 4> all() const { return { &x, &y, &width, &height }; }
};
inline constexpr PlaceKeys Zapas {
    .x { kZapas, "OknoPoziceX"_L1, "30"_L1 },
    .y { kZapas, "OknoPoziceY"_L1, "430"_L1 },
    .width { kZapas, "OknoSirka"_L1, "960"_L1 },
    .height { kZapas, "OknoVyska"_L1, "420"_L1 },
};

// The system-wide shortcuts, whose actions ui/hotkey_table names; Ctrl raises a counter and
// Ctrl+Alt lowers it on the same key. The first seventeen are the window's own; the keys
// added to them (the match's 2:00 penalties beside each team's penalty counter, the period,
// the horn and the match window) take function keys that common programs leave alone, never
// Ctrl with a letter, which editors use to save, undo, copy and the like. Defaults in Qt's
// portable text.
inline constexpr QLatin1StringView kKlavesy = "Klavesy"_L1;
inline constexpr SettingsKey CasStartStop { kKlavesy, "CasStartStop"_L1, "Ctrl+Space"_L1 };
inline constexpr SettingsKey SkoreDomaciPlus { kKlavesy, "SkoreDomaciPlus"_L1, "Ctrl+D"_L1 };
inline constexpr SettingsKey SkoreDomaciMinus { kKlavesy, "SkoreDomaciMinus"_L1, "Ctrl+Alt+D"_L1 };
inline constexpr SettingsKey SkoreHostePlus { kKlavesy, "SkoreHostePlus"_L1, "Ctrl+H"_L1 };
inline constexpr SettingsKey SkoreHosteMinus { kKlavesy, "SkoreHosteMinus"_L1, "Ctrl+Alt+H"_L1 };
inline constexpr SettingsKey TrestySetyDomaciPlus { kKlavesy, "TrestySetyDomaciPlus"_L1,
    "Ctrl+F5"_L1 };
inline constexpr SettingsKey TrestySetyDomaciMinus { kKlavesy, "TrestySetyDomaciMinus"_L1,
    "Ctrl+Alt+F5"_L1 };
inline constexpr SettingsKey TrestySetyHostePlus { kKlavesy, "TrestySetyHostePlus"_L1,
    "Ctrl+F8"_L1 };
inline constexpr SettingsKey TrestySetyHosteMinus { kKlavesy, "TrestySetyHosteMinus"_L1,
    "Ctrl+Alt+F8"_L1 };
inline constexpr SettingsKey TimeoutyDomaciPlus { kKlavesy, "TimeoutyDomaciPlus"_L1, "Ctrl+F1"_L1 };
inline constexpr SettingsKey TimeoutyDomaciMinus { kKlavesy, "TimeoutyDomaciMinus"_L1,
    "Ctrl+Alt+F1"_L1 };
inline constexpr SettingsKey TimeoutyHostePlus { kKlavesy, "TimeoutyHostePlus"_L1, "Ctrl+F12"_L1 };
inline constexpr SettingsKey TimeoutyHosteMinus { kKlavesy, "TimeoutyHosteMinus"_L1,
    "Ctrl+Alt+F12"_L1 };
inline constexpr SettingsKey PrepnoutNaTimeout { kKlavesy, "PrepnoutNaTimeout"_L1, "Ctrl+T"_L1 };
inline constexpr SettingsKey VelikostPlus { kKlavesy, "VelikostPlus"_L1, "Ctrl+Up"_L1 };
inline constexpr SettingsKey VelikostMinus { kKlavesy, "VelikostMinus"_L1, "Ctrl+Down"_L1 };
inline constexpr SettingsKey SchovatObnovit { kKlavesy, "SchovatObnovit"_L1, "Ctrl+Q"_L1 };
inline constexpr SettingsKey TrestNaCasDomaci { kKlavesy, "TrestNaCasDomaci"_L1, "Ctrl+F6"_L1 };
inline constexpr SettingsKey TrestNaCasHoste { kKlavesy, "TrestNaCasHoste"_L1, "Ctrl+F9"_L1 };
inline constexpr SettingsKey Sirena { kKlavesy, "Sirena"_L1, "Ctrl+F10"_L1 };
inline constexpr SettingsKey OknoZapasu { kKlavesy, "OknoZapasu"_L1, "Ctrl+F11"_L1 };
inline constexpr SettingsKey CastUtkaniPlus { kKlavesy, "CastUtkaniPlus"_L1, "Ctrl+F7"_L1 };
inline constexpr SettingsKey CastUtkaniMinus { kKlavesy, "CastUtkaniMinus"_L1, "Ctrl+Alt+F7"_L1 };
inline constexpr std::array<SettingsKey, 23> Klavesy { CasStartStop, SkoreDomaciPlus,
    SkoreDomaciMinus, SkoreHostePlus, SkoreHosteMinus, TrestySetyDomaciPlus, TrestySetyDomaciMinus,
    TrestySetyHostePlus, TrestySetyHosteMinus, TimeoutyDomaciPlus, TimeoutyDomaciMinus,
    TimeoutyHostePlus, TimeoutyHosteMinus, PrepnoutNaTimeout, VelikostPlus, VelikostMinus,
    SchovatObnovit, TrestNaCasDomaci, TrestNaCasHoste, Sirena, OknoZapasu, CastUtkaniPlus,
    CastUtkaniMinus };

// Every key above, for whoever lists or checks them all.
QList<SettingsKey> all();

} // namespace SettingsKeys

// A key's value in the file, or its default when the file, the section or the key is
// missing; as an integer, the default also where the value is none.
QString readKey(const IniFile &ini, const SettingsKey &key);
int readIntegerKey(const IniFile &ini, const SettingsKey &key);
