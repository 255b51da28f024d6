#pragma once

#include <QHostAddress>
#include <QString>
#include <QStringList>

class IniFile;
struct CommandLine;

// Where and whether the feed listens, and its PIN: the settings file's [Prenos] section,
// overridden by the command line.
struct FeedSettings
{
    static constexpr quint16 kDefaultPort = 8036;

    bool enabled = true;
    QHostAddress address = QHostAddress(QHostAddress::LocalHost);
    quint16 port = kDefaultPort;
    QString pin;
    QStringList warnings; // one line for each value that could not be used
};

// Reads [Prenos] Port=, Adresa=, Zapnuto= and Pin=. A missing or malformed PIN is replaced by
// a fresh random one, written back as Pin= (the only key the program writes there) when the
// feed is on and the settings file exists. A file that cannot be written, or none, keeps
// the new PIN for this run.
FeedSettings readFeedSettings(IniFile &ini, const CommandLine &commandLine);

// The address a phone on the same network types: the listening address itself, or for a
// server on every interface the machine's first address that is not loopback.
QString remoteHost(const QHostAddress &listening);

// The context menu's line about the feed.
QString feedMenuText(
    const FeedSettings &settings, bool listening, bool portTaken, const QString &error);
