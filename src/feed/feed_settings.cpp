/*
 * Works out the feed's settings from the settings file and the command line, and builds the texts
 * that tell the operator how to reach the remote. Values that cannot be used are collected as
 * problems while reading goes on, so one bad key does not hide another. The finished settings then
 * feed remoteUrl() and the menu line.
 */
#include "feed/feed_settings.h"

#include "feed/pin_guard.h"
#include "settings/command_line.h"
#include "settings/ini_file.h"
#include "settings/state_files.h"

#include <QCoreApplication>
#include <QNetworkInterface>

FeedSettings readFeedSettings(
    const IniFile &ini, const StateFile &pinFile, const CommandLine &commandLine)
{
    FeedSettings settings;
    using namespace SettingsKeys;
    settings.enabled = readIntegerKey(ini, PrenosZapnuto) != 0;

    const int port = readIntegerKey(ini, PrenosPort);
    // Checked before the cast, which would wrap: 70000 would turn into port 4464.
    if (port >= 1 && port <= 65535)
        settings.port = quint16(port);
    else
        settings.problems.append(
            { FeedSettingsProblem::Kind::NoPort, readKey(ini, PrenosPort), {} });

    const QString addressText = readKey(ini, PrenosAdresa);
    // An empty value keeps the default address without a problem being reported.
    if (!addressText.isEmpty()) {
        const QHostAddress address(addressText);
        if (address.isNull())
            settings.problems.append({ FeedSettingsProblem::Kind::NoAddress, addressText, {} });
        else
            settings.address = address;
    }

    // The command line comes after the file, so it wins; problems already noted for the file's
    // values stay in the list.
    if (commandLine.feedPort)
        settings.port = quint16(*commandLine.feedPort);
    if (commandLine.feedLan)
        settings.address = QHostAddress(QHostAddress::AnyIPv4);
    if (commandLine.feedOff)
        settings.enabled = false;

    // Must follow the command line's say on enabled and precede the PIN, so that a feed switched
    // off neither reads nor writes the PIN file.
    if (!settings.enabled)
        return settings;
    const QString written = readKey(ini, PrenosPin);
    if (PinGuard::wellFormed(written)) {
        settings.pin = written;
        return settings;
    }
    if (!written.isEmpty())
        settings.problems.append({ FeedSettingsProblem::Kind::NoPin, written, {} });
    const std::optional<QByteArray> kept = pinFile.read();
    // Trimming takes off the newline that the write below adds.
    settings.pin = kept ? QString::fromLatin1(kept->trimmed()) : QString();
    if (PinGuard::wellFormed(settings.pin))
        return settings;
    // Reached when no usable PIN is kept; whatever the file held is replaced, so the next run
    // finds this one.
    settings.pin = PinGuard::randomPin();
    const std::optional<WriteFailure> failure
        = pinFile.write(settings.pin.toLatin1() + '\n', FileAccess::OwnerOnly);
    if (failure)
        settings.problems.append({ FeedSettingsProblem::Kind::PinNotKept, {}, *failure });
    return settings;
}

QString remoteHost(const QHostAddress &listening)
{
    // The two wildcard addresses mean every interface and cannot be dialled, so a concrete one is
    // looked up for them.
    if (listening != QHostAddress(QHostAddress::AnyIPv4)
        && listening != QHostAddress(QHostAddress::Any))
        return listening.toString();
    const QList<QHostAddress> addresses = QNetworkInterface::allAddresses();
    for (const QHostAddress &address : addresses) {
        if (!address.isLoopback() && address.protocol() == QAbstractSocket::IPv4Protocol)
            return address.toString();
    }
    // With no other IPv4 address the result works only on this machine.
    return QStringLiteral("127.0.0.1");
}

QString remoteUrl(const FeedSettings &settings)
{
    return QStringLiteral("http://%1:%2/remote")
        .arg(remoteHost(settings.address))
        .arg(settings.port);
}

QString feedMenuText(
    const FeedSettings &settings, bool listening, bool portTaken, const QString &error)
{
    if (listening)
        //: The menu's line: the remote's address and its PIN
        return QCoreApplication::translate("feed", "Dálkové ovládání: %1, PIN %2")
            .arg(remoteUrl(settings), settings.pin);
    // A taken port has its own wording, and `error` is then left out.
    if (portTaken)
        return QCoreApplication::translate("feed", "Přenos nedostupný: port %1 obsazen")
            .arg(settings.port);
    //: The live feed could not start: %1 says why
    return QCoreApplication::translate("feed", "Přenos nedostupný: %1").arg(error);
}
