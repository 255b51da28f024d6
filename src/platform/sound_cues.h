#pragma once

#include <QString>
#include <QUrl>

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

// The recordings carried in the program's resources, played through the sound device.
class ResourceSoundCues final : public SoundCues
{
public:
    ResourceSoundCues();
    ~ResourceSoundCues() override;
    void play(const QString &name) override;
    // True once every recording has been decoded, or has failed to be.
    bool loaded() const;

private:
    struct Private;
    Private *d;
};
