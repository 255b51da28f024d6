#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The two parts of a RIFF WAVE file that a sound device takes: the format block (the "fmt "
// chunk, which begins as Windows' WAVEFORMATEX does) and the samples (the "data" chunk).
struct WaveParts
{
    QByteArray format;
    QByteArray samples;
};

// Finds both chunks, whatever other chunks lie around them. None for a file that is not
// RIFF WAVE, lacks either chunk, has a format block shorter than PCM's 16 bytes, or has a
// chunk that runs past the file's end; a "data" chunk that says more than the file holds
// is the common sign of a file cut short, and is refused rather than played in part.
std::optional<WaveParts> waveParts(QByteArrayView file);
