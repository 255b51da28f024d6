#pragma once

#include "settings/settings_keys.h"
#include "settings/write_failure.h"

#include <QHostAddress>
#include <QString>
#include <QStringList>

class IniFile;
class StateFile;
struct CommandLine;

// A value of [Prenos] that cannot be used, or a PIN that cannot be kept; the view says it
// to the operator.
struct FeedSettingsProblem
{
    enum class Kind {
        NoPort, // Port= is no port from 1 to 65535: the default port holds
        NoAddress, // Adresa= is no address: the default address holds
        NoPin, // Pin= is no PIN of six digits: the program's own holds
        PinNotKept, // the program's new PIN cannot be kept: it holds for this run
    };
    Kind kind;
    QString written; // the value as the settings file has it; none for PinNotKept
    WriteFailure failure; // PinNotKept: why the PIN's file was not written

    bool operator==(const FeedSettingsProblem &) const = default;
};

// Where and whether the feed listens, and its PIN: the settings file's [Prenos] section,
// overridden by the command line.
struct FeedSettings
{
    static constexpr quint16 kDefaultPort = SettingsKeys::PrenosPort.defaultDecimal();

    bool enabled = SettingsKeys::PrenosZapnuto.defaultInteger() != 0;
    QHostAddress address = QHostAddress(SettingsKeys::PrenosAdresa.defaultValue());
    quint16 port = kDefaultPort;
    QString pin;
    QList<FeedSettingsProblem> problems; // one for each value that could not be used
};

// Reads [Prenos] Port=, Adresa=, Zapnuto= and Pin=; the program writes none of them. The PIN
// is the operator's Pin= when it is one, else the one the program keeps in `pinFile`, else a
// fresh random one, kept there for the owner's eyes only. A PIN that cannot be kept holds
// for this run. With the feed off nothing is made or kept.
FeedSettings readFeedSettings(
    const IniFile &ini, const StateFile &pinFile, const CommandLine &commandLine);

// The address a phone on the same network types: the listening address itself, or for a
// server on every interface the machine's first address that is not loopback.
QString remoteHost(const QHostAddress &listening);

// The remote's address for a phone on the same network.
QString remoteUrl(const FeedSettings &settings);

// The context menu's line about the feed.
QString feedMenuText(
    const FeedSettings &settings, bool listening, bool portTaken, const QString &error);
