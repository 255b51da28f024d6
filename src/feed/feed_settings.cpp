#include "feed/feed_settings.h"

#include "feed/pin_guard.h"
#include "settings/command_line.h"
#include "settings/ini_file.h"
#include "settings/state_files.h"

#include <QNetworkInterface>

FeedSettings readFeedSettings(
    const IniFile &ini, const StateFile &pinFile, const CommandLine &commandLine)
{
    FeedSettings settings;
    using namespace SettingsKeys;
    settings.enabled = readIntegerKey(ini, PrenosZapnuto) != 0;

    const int port = readIntegerKey(ini, PrenosPort);
    if (port >= 1 && port <= 65535)
        settings.port = quint16(port);
    else
        settings.warnings << QStringLiteral("[Prenos] Port=%1 is no port; using %2")
                                 .arg(port)
                                 .arg(FeedSettings::kDefaultPort);

    const QString addressText = readKey(ini, PrenosAdresa);
    if (!addressText.isEmpty()) {
        const QHostAddress address(addressText);
        if (address.isNull())
            settings.warnings << QStringLiteral("[Prenos] Adresa=%1 is no address; using %2")
                                     .arg(addressText, PrenosAdresa.defaultValue());
        else
            settings.address = address;
    }

    if (commandLine.feedPort)
        settings.port = quint16(*commandLine.feedPort);
    if (commandLine.feedLan)
        settings.address = QHostAddress(QHostAddress::AnyIPv4);
    if (commandLine.feedOff)
        settings.enabled = false;

    if (!settings.enabled)
        return settings;
    const QString written = readKey(ini, PrenosPin);
    if (PinGuard::wellFormed(written)) {
        settings.pin = written;
        return settings;
    }
    if (!written.isEmpty())
        settings.warnings << QStringLiteral("[Prenos] Pin=%1 is no PIN of six digits; using the "
                                            "program's own")
                                 .arg(written);
    const std::optional<QByteArray> kept = pinFile.read();
    settings.pin = kept ? QString::fromLatin1(kept->trimmed()) : QString();
    if (PinGuard::wellFormed(settings.pin))
        return settings;
    settings.pin = PinGuard::randomPin();
    const QString failure = pinFile.write(settings.pin.toLatin1() + '\n', FileAccess::OwnerOnly);
    if (!failure.isEmpty())
        settings.warnings
            << QStringLiteral("%1: %2; the PIN holds for this run").arg(pinFile.path(), failure);
    return settings;
}

QString remoteHost(const QHostAddress &listening)
{
    if (listening != QHostAddress(QHostAddress::AnyIPv4)
        && listening != QHostAddress(QHostAddress::Any))
        return listening.toString();
    const QList<QHostAddress> addresses = QNetworkInterface::allAddresses();
    for (const QHostAddress &address : addresses) {
        if (!address.isLoopback() && address.protocol() == QAbstractSocket::IPv4Protocol)
            return address.toString();
    }
    return QStringLiteral("127.0.0.1");
}

QString feedMenuText(
    const FeedSettings &settings, bool listening, bool portTaken, const QString &error)
{
    if (listening)
        return QStringLiteral("Dálkové ovládání: http://%1:%2/remote, PIN %3")
            .arg(remoteHost(settings.address))
            .arg(settings.port)
            .arg(settings.pin);
    if (portTaken)
        return QStringLiteral("Přenos nedostupný: port %1 obsazen").arg(settings.port);
    return QStringLiteral("Přenos nedostupný: %1").arg(error);
}
