#include "platform/sound_cues.h"
#include "platform/wave_file.h"

#include <QFile>
#include <QHash>

#include <qt_windows.h>

#include <mmsystem.h>

// PlaySound plays one sound of the process at a time and stops the one before, which is
// what the operator's cues want. The horn must sound beside them, so it has a wave output
// device of its own; its samples are written there whole.
struct ResourceSoundCues::Private
{
    QHash<QString, QByteArray> files; // whole WAVE files by lower-case name; PlaySound reads
                                      // them while it plays, so they live as long as this
    std::optional<WaveParts> horn;
    HWAVEOUT device = nullptr;
    WAVEHDR header {};
    bool prepared = false;

    bool openDevice();
    void stopHorn();
    void playHorn();
};

bool ResourceSoundCues::Private::openDevice()
{
    if (device)
        return true;
    if (!horn)
        return false;
    // The block is read as WAVEFORMATEX; a plain PCM one has no size field of its own for
    // extra bytes, which must then read as none.
    QByteArray format = horn->format;
    if (format.size() < qsizetype(sizeof(WAVEFORMATEX)))
        format.append(sizeof(WAVEFORMATEX) - format.size(), '\0');
    const auto *wave = reinterpret_cast<const WAVEFORMATEX *>(format.constData());
    const MMRESULT opened = waveOutOpen(&device, WAVE_MAPPER, wave, 0, 0, CALLBACK_NULL);
    if (opened != MMSYSERR_NOERROR) {
        device = nullptr;
        qCWarning(lcSound) << "no wave output for the horn, error" << opened;
        return false;
    }
    return true;
}

void ResourceSoundCues::Private::stopHorn()
{
    if (!device)
        return;
    // Marks the header done, so that it can be unprepared at once.
    waveOutReset(device);
    if (prepared)
        waveOutUnprepareHeader(device, &header, sizeof header);
    prepared = false;
}

void ResourceSoundCues::Private::playHorn()
{
    // A device plugged in after the start is found at the next horn.
    if (!openDevice())
        return;
    stopHorn();
    header = {};
    header.lpData = horn->samples.data();
    header.dwBufferLength = DWORD(horn->samples.size());
    if (waveOutPrepareHeader(device, &header, sizeof header) != MMSYSERR_NOERROR) {
        qCWarning(lcSound) << "horn could not be prepared";
        return;
    }
    prepared = true;
    if (const MMRESULT written = waveOutWrite(device, &header, sizeof header);
        written != MMSYSERR_NOERROR)
        qCWarning(lcSound) << "horn could not play, error" << written;
}

ResourceSoundCues::ResourceSoundCues()
    : d(new Private)
{
    // Read up front so that the first cue starts without delay.
    for (const QString &cue : soundCueNames()) {
        QFile file(QStringLiteral(":/sounds/%1.wav").arg(cue));
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(lcSound) << "cue missing:" << cue;
            continue;
        }
        if (isHornCue(cue)) {
            d->horn = waveParts(file.readAll());
            if (!d->horn)
                qCWarning(lcSound) << "horn is no WAVE file the device can take";
        } else {
            d->files.insert(cue, file.readAll());
        }
    }
    d->openDevice();
}

ResourceSoundCues::~ResourceSoundCues()
{
    // Nothing may go on reading the recordings once they are gone.
    PlaySoundW(nullptr, nullptr, 0);
    d->stopHorn();
    if (d->device)
        waveOutClose(d->device);
    delete d;
}

bool ResourceSoundCues::loaded() const
{
    // Everything is read by the constructor.
    return true;
}

void ResourceSoundCues::play(const QString &name)
{
    const QString key = name.toLower();
    if (isHornCue(key)) {
        d->playHorn();
    } else {
        const auto found = d->files.constFind(key);
        if (found == d->files.cend()) {
            qCWarning(lcSound) << "no such cue:" << name;
            return;
        }
        // SND_NODEFAULT: a cue that cannot play is silent, not the system's default sound.
        if (!PlaySoundW(reinterpret_cast<LPCWSTR>(found->constData()), nullptr,
                SND_MEMORY | SND_ASYNC | SND_NODEFAULT))
            qCWarning(lcSound) << "cue could not play:" << name;
    }
    qCInfo(lcSound) << "cue" << qPrintable(key);
}
