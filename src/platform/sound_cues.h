#pragma once

#include <QString>

// Plays one of the four cues ("ding", "chord", "tada", "chimes") in the background. A new
// cue cuts the one before it off; a cue that cannot be played is silently skipped.
class SoundCues
{
public:
    virtual ~SoundCues() = default;
    virtual void play(const QString &name) = 0;
};

// The four recordings carried in the program's resources, played through the sound device.
class ResourceSoundCues final : public SoundCues
{
public:
    ResourceSoundCues();
    ~ResourceSoundCues() override;
    void play(const QString &name) override;

private:
    struct Private;
    Private *d;
};
