/*
 * Moves values between LoadedSettings and the ini file by walking the Velorina table. Each row
 * pairs a key with a member pointer in a variant; visiting it gives the pointer's type, and that
 * type selects the text conversion at compile time. Construction, loading and saving share this
 * walk, so a new row of an existing kind needs no code here.
 */
#include "settings/settings_values.h"

#include "settings/ini_file.h"
#include "settings/text_forms.h"

#include <type_traits>

namespace {

// A value of each kind from its text in the file, and back. Integers go through the file's
// own integer reading and writing.
template <typename T> T fromText(const QString &text)
{
    // The integer branch serves only the defaults set by the constructor; read() takes integers
    // from the file by another way.
    if constexpr (std::is_same_v<T, QString>)
        return text;
    else if constexpr (std::is_same_v<T, bool>)
        return flagFromText(text);
    else if constexpr (std::is_same_v<T, int>)
        return integerFromText(text).value_or(0);
    else
        return HexNaBarvu(text);
}

template <typename T> QString toText(const T &value)
{
    if constexpr (std::is_same_v<T, QString>)
        return value;
    else if constexpr (std::is_same_v<T, bool>)
        return flagText(value);
    else
        return BarvaNaHex(value);
}

template <typename T> T read(const IniFile &ini, const SettingsKey &key)
{
    // An integer that does not parse falls back to its key's default, so OknoSirka=abc reads as
    // 926. A flag goes through fromText, where such text is false whatever the default.
    if constexpr (std::is_same_v<T, int>)
        return readIntegerKey(ini, key);
    else
        return fromText<T>(readKey(ini, key));
}

template <typename T> void write(IniFile &ini, const SettingsKey &key, const T &value)
{
    if constexpr (std::is_same_v<T, int>)
        ini.writeInteger(key.sectionName(), key.keyName(), value);
    else
        ini.writeString(key.sectionName(), key.keyName(), toText(value));
}

// The type of the value a member pointer of the table names.
template <typename Member> struct ValueType;
// Matches a plain member pointer only, giving int for an int LoadedSettings::*. The visitors
// therefore take their argument by value: a reference type would find just the undefined primary
// template.
template <typename T> struct ValueType<T LoadedSettings::*>
{
    using type = T;
};
template <typename Member> using ValueOf = typename ValueType<Member>::type;

} // namespace

LoadedSettings::LoadedSettings()
{
    for (const VelorinaKey &row : SettingsKeys::Velorina) {
        std::visit(
            [this, &row](auto value) {
                // `value` is the member pointer, not the setting itself; this->* reaches the field
                // it names.
                this->*value = fromText<ValueOf<decltype(value)>>(row.key.defaultValue());
            },
            row.value);
    }
}

LoadedSettings loadSettings(const IniFile &ini)
{
    LoadedSettings n;
    for (const VelorinaKey &row : SettingsKeys::Velorina) {
        std::visit([&](auto value) { n.*value = read<ValueOf<decltype(value)>>(ini, row.key); },
            row.value);
    }
    return n;
}

void saveSettings(IniFile &ini, const LoadedSettings &values, LoadedSettings &taken)
{
    for (const VelorinaKey &row : SettingsKeys::Velorina) {
        std::visit(
            [&](auto value) {
                taken.*value = values.*value;
                write(ini, row.key, values.*value);
            },
            row.value);
    }
}
