#pragma once

#include "settings/settings_keys.h"

#include <QHostAddress>
#include <QString>
#include <QStringList>

class IniFile;
class StateFile;
struct CommandLine;

// Where and whether the feed listens, and its PIN: the settings file's [Prenos] section,
// overridden by the command line.
struct FeedSettings
{
    static constexpr quint16 kDefaultPort = SettingsKeys::PrenosPort.defaultDecimal();

    bool enabled = SettingsKeys::PrenosZapnuto.defaultInteger() != 0;
    QHostAddress address = QHostAddress(SettingsKeys::PrenosAdresa.defaultValue());
    quint16 port = kDefaultPort;
    QString pin;
    QStringList warnings; // one line for each value that could not be used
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

// The context menu's line about the feed.
QString feedMenuText(
    const FeedSettings &settings, bool listening, bool portTaken, const QString &error);
