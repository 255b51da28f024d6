#include "platform/sound_cues.h"

// Off by default: a cue that cannot sound (no device, a bad resource) is silent by design.
Q_LOGGING_CATEGORY(lcSound, "velorina.sound", QtCriticalMsg)

namespace {

const QLatin1String kHorn("horn");
const QLatin1String kCueNames[] = { QLatin1String("chimes"), QLatin1String("chord"),
    QLatin1String("ding"), QLatin1String("tada"), kHorn };

} // namespace

QUrl soundCueSource(const QString &name)
{
    const QString key = name.toLower();
    for (const QLatin1String cue : kCueNames) {
        if (key == cue)
            return QUrl(QStringLiteral("qrc:/sounds/%1.wav").arg(cue));
    }
    return {};
}

QStringList soundCueNames()
{
    QStringList names;
    for (const QLatin1String cue : kCueNames)
        names.append(cue);
    return names;
}

bool isHornCue(const QString &name)
{
    return name.compare(kHorn, Qt::CaseInsensitive) == 0;
}
