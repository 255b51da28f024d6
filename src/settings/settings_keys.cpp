/*
 * Lists the keys of all five sections in one copy and reads single keys from an ini file, handing
 * each key's own default along with the request.
 */
#include "settings/settings_keys.h"

#include "settings/ini_file.h"
#include "settings/settings_values.h"
#include "settings/text_forms.h"

int SettingsKey::defaultInteger() const
{
    return integerFromText(defaultValue()).value_or(0);
}

QList<SettingsKey> SettingsKeys::all()
{
    QList<SettingsKey> keys;
    for (const VelorinaKey &row : Velorina)
        keys.append(row.key);
    // These sections hold pointers to their keys, so each is dereferenced; Klavesy holds the keys
    // themselves and is copied as a range.
    const auto append = [&keys](const auto &section) {
        for (const SettingsKey *key : section)
            keys.append(*key);
    };
    append(Tabule);
    append(Prenos);
    append(Zapas.all());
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
