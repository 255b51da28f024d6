#include "settings/settings_keys.h"

#include "settings/ini_file.h"
#include "settings/text_forms.h"

int SettingsKey::defaultInteger() const
{
    return integerFromText(defaultValue()).value_or(0);
}

QList<SettingsKey> SettingsKeys::all()
{
    QList<SettingsKey> keys { HraCas, HraPozpatkuAN, TimeoutCas, TimeoutPozpatkuAN, PrestavkaCas,
        PrestavkaPozpatkuAN, OknoPoziceX, OknoPoziceY, OknoSirka, OknoVyska, OknoCasVyska, Velikost,
        BarvaCislice, BarvaCast, BarvaTrestySety, BarvaTimeouty, BarvaPozadi, TabuleMonitor,
        TabuleZobrazit, PrenosPort, PrenosAdresa, PrenosZapnuto, PrenosPin, ZapasPoziceX,
        ZapasPoziceY, ZapasSirka, ZapasVyska };
    keys.append(QList<SettingsKey>(Klavesy.begin(), Klavesy.end()));
    return keys;
}

QString readKey(const IniFile &ini, const SettingsKey &key)
{
    return ini.readString(key.sectionName(), key.keyName(), key.defaultValue());
}

int readIntegerKey(const IniFile &ini, const SettingsKey &key)
{
    return ini.readInteger(key.sectionName(), key.keyName(), key.defaultInteger());
}
