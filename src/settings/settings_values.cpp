#include "settings/settings_values.h"

#include "settings/ini_file.h"
#include "settings/text_forms.h"

namespace {

const QString kNoValue;

bool readFlag(const IniFile &ini, const QString &key)
{
    return flagFromText(ini.readString(Nastaveni::Sekce, key, kNoValue));
}

Barva readColor(const IniFile &ini, const QString &key, Barva defaultValue)
{
    return HexNaBarvu(ini.readString(Nastaveni::Sekce, key, BarvaNaHex(defaultValue)));
}

} // namespace

LoadedSettings loadSettings(const IniFile &ini)
{
    using namespace Nastaveni;
    const LoadedSettings d;
    LoadedSettings n;
    n.HraCas = ini.readString(Sekce, HraCas, d.HraCas);
    n.HraPozpatkuAN = readFlag(ini, HraPozpatkuAN);
    n.TimeoutCas = ini.readString(Sekce, TimeoutCas, d.TimeoutCas);
    n.TimeoutPozpatkuAN = readFlag(ini, TimeoutPozpatkuAN);
    n.PrestavkaCas = ini.readString(Sekce, PrestavkaCas, d.PrestavkaCas);
    n.PrestavkaPozpatkuAN = readFlag(ini, PrestavkaPozpatkuAN);
    n.OknoPoziceX = ini.readInteger(Sekce, OknoPoziceX, d.OknoPoziceX);
    n.OknoPoziceY = ini.readInteger(Sekce, OknoPoziceY, d.OknoPoziceY);
    n.OknoSirka = ini.readInteger(Sekce, OknoSirka, d.OknoSirka);
    n.OknoVyska = ini.readInteger(Sekce, OknoVyska, d.OknoVyska);
    n.OknoCasVyska = ini.readInteger(Sekce, OknoCasVyska, d.OknoCasVyska);
    n.Velikost = ini.readInteger(Sekce, Velikost, d.Velikost);
    n.BarvaCislice = readColor(ini, BarvaCislice, d.BarvaCislice);
    n.BarvaCast = readColor(ini, BarvaCast, d.BarvaCast);
    n.BarvaTrestySety = readColor(ini, BarvaTrestySety, d.BarvaTrestySety);
    n.BarvaTimeouty = readColor(ini, BarvaTimeouty, d.BarvaTimeouty);
    n.BarvaPozadi = readColor(ini, BarvaPozadi, d.BarvaPozadi);
    return n;
}
