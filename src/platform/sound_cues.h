#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <QUrl>

// What the hall heard and when ("cue horn" at info level), for whoever turns it on; off by
// default, as a cue that cannot sound is silent by design.
Q_DECLARE_LOGGING_CATEGORY(lcSound)

// Plays one of the cues ("ding", "chord", "tada", "chimes", "horn") in the background. A new
// cue cuts the one before it off; a cue that cannot be played is silently skipped. The horn
// is the hall's signal rather than the operator's: it sounds on beside the others, neither
// cutting them nor cut by them, and a horn while the horn sounds starts it again.
class SoundCues
{
public:
    virtual ~SoundCues() = default;
    virtual void play(const QString &name) = 0;
};

// Where the recording of a cue is, its name taken without regard to case; empty for a name
// that is not one of the cues.
QUrl soundCueSource(const QString &name);
// Every cue's name, in lower case.
QStringList soundCueNames();
// Whether the name, taken without regard to case, is the horn's.
bool isHornCue(const QString &name);

// The recordings carried in the program's resources, played through the sound device: by
// Qt Multimedia, or on Windows by the system's own sound calls.
class ResourceSoundCues final : public SoundCues
{
public:
    ResourceSoundCues();
    ~ResourceSoundCues() override;
    void play(const QString &name) override;
    // True once every recording has been read and decoded, or has failed to be.
    bool loaded() const;

private:
    struct Private;
    Private *d;
};
