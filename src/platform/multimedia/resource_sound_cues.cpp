#include "platform/sound_cues.h"

#include <QHash>
#include <QSoundEffect>

namespace {

// Without a sound device the multimedia backend warns once per effect and per play, in
// the default logging category that every other warning shares, so no filter rule can
// single them out. A cue that cannot sound is meant to pass quietly: these few texts are
// dropped here and everything else goes on to the handler that was there before.
QtMessageHandler previousHandler = nullptr;

bool isMissingDeviceWarning(QtMsgType type, const QString &message)
{
    static const QLatin1String prefixes[] = {
        QLatin1String("No audio device detected"),
        QLatin1String("PulseAudioService:"),
        QLatin1String("QAudioSink:"),
        QLatin1String("QSoundEffect(qaudio):"),
    };
    if (type != QtWarningMsg)
        return false;
    for (const QLatin1String prefix : prefixes) {
        if (message.startsWith(prefix))
            return true;
    }
    return false;
}

void dropMissingDeviceWarnings(
    QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (isMissingDeviceWarning(type, message))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

struct ResourceSoundCues::Private
{
    QHash<QString, QSoundEffect *> effects; // by lower-case name
    QSoundEffect *last = nullptr;
};

ResourceSoundCues::ResourceSoundCues()
    : d(new Private)
{
    previousHandler = qInstallMessageHandler(dropMissingDeviceWarnings);
    // Loaded up front so that the first cue starts without decoding delay.
    for (const QString &cue : soundCueNames()) {
        auto *effect = new QSoundEffect;
        effect->setSource(soundCueSource(cue));
        d->effects.insert(cue, effect);
    }
}

ResourceSoundCues::~ResourceSoundCues()
{
    qDeleteAll(d->effects);
    delete d;
    qInstallMessageHandler(previousHandler);
}

bool ResourceSoundCues::loaded() const
{
    for (const QSoundEffect *effect : std::as_const(d->effects)) {
        if (effect->status() != QSoundEffect::Ready && effect->status() != QSoundEffect::Error)
            return false;
    }
    return true;
}

void ResourceSoundCues::play(const QString &name)
{
    QSoundEffect *effect = d->effects.value(name.toLower());
    if (!effect) {
        qCWarning(lcSound) << "no such cue:" << name;
        return;
    }
    if (effect->status() == QSoundEffect::Error)
        qCWarning(lcSound) << "cue could not play:" << name << effect->source();
    // Cut the earlier cue off. Asking whether it still plays is no help: without a device
    // the answer can stay true forever.
    const bool horn = isHornCue(name);
    if (d->last && !horn)
        d->last->stop();
    effect->stop();
    effect->play();
    qCInfo(lcSound) << "cue" << qPrintable(name.toLower());
    if (!horn)
        d->last = effect;
}
