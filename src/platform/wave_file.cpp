/*
 * Walks the chunks in one pass and copies the first format and first sample block, so the result
 * outlives the caller's buffer.
 */
#include "platform/wave_file.h"

#include <QtEndian>

std::optional<WaveParts> waveParts(QByteArrayView file)
{
    constexpr qsizetype kHeader = 12;
    constexpr qsizetype kChunkHeader = 8;
    constexpr qsizetype kPcmFormat = 16;
    if (file.size() < kHeader || file.first(4) != "RIFF" || file.sliced(8, 4) != "WAVE")
        return std::nullopt;
    std::optional<QByteArray> format;
    std::optional<QByteArray> samples;
    qsizetype at = kHeader;
    // Signed arithmetic: a missing last pad byte puts the position one past the end, and the loop
    // stops.
    while (file.size() - at >= kChunkHeader && !(format && samples)) {
        const QByteArrayView id = file.sliced(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(file.data() + at + 4);
        at += kChunkHeader;
        // Checked before slicing, which needs a range inside the view: with 50 bytes and a body at
        // 44, size 7 is refused.
        if (size > quint64(file.size() - at))
            return std::nullopt;
        const QByteArrayView body = file.sliced(at, size);
        if (id == "fmt " && !format)
            format = body.toByteArray();
        else if (id == "data" && !samples)
            samples = body.toByteArray();
        // A chunk of odd size is followed by a pad byte.
        at += qsizetype(size) + (size & 1);
    }
    if (!format || !samples || format->size() < kPcmFormat)
        return std::nullopt;
    return WaveParts { *format, *samples };
}
