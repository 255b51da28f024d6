#include "settings/settings_values.h"

#include "settings/ini_file.h"
#include "settings/text_forms.h"

namespace {

bool readFlag(const IniFile &ini, const SettingsKey &key)
{
    return flagFromText(readKey(ini, key));
}

Barva readColor(const IniFile &ini, const SettingsKey &key)
{
    return HexNaBarvu(readKey(ini, key));
}

} // namespace

LoadedSettings loadSettings(const IniFile &ini)
{
    using namespace SettingsKeys;
    LoadedSettings n;
    n.HraCas = readKey(ini, HraCas);
    n.HraPozpatkuAN = readFlag(ini, HraPozpatkuAN);
    n.TimeoutCas = readKey(ini, TimeoutCas);
    n.TimeoutPozpatkuAN = readFlag(ini, TimeoutPozpatkuAN);
    n.PrestavkaCas = readKey(ini, PrestavkaCas);
    n.PrestavkaPozpatkuAN = readFlag(ini, PrestavkaPozpatkuAN);
    n.OknoPoziceX = readIntegerKey(ini, OknoPoziceX);
    n.OknoPoziceY = readIntegerKey(ini, OknoPoziceY);
    n.OknoSirka = readIntegerKey(ini, OknoSirka);
    n.OknoVyska = readIntegerKey(ini, OknoVyska);
    n.OknoCasVyska = readIntegerKey(ini, OknoCasVyska);
    n.Velikost = readIntegerKey(ini, Velikost);
    n.BarvaCislice = readColor(ini, BarvaCislice);
    n.BarvaCast = readColor(ini, BarvaCast);
    n.BarvaTrestySety = readColor(ini, BarvaTrestySety);
    n.BarvaTimeouty = readColor(ini, BarvaTimeouty);
    n.BarvaPozadi = readColor(ini, BarvaPozadi);
    return n;
}
