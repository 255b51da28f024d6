#pragma once

#include <QHash>
#include <QImage>
#include <QPointF>
#include <QString>

// Reads the icon's two seven-segment digits back from its pixels, at any size: each digit
// sits in a box 11 × 22 of the 32 px grid, and each segment is probed in the middle of its
// stroke, scaled to the picture. A pixel neither lit nor dark reads as no digit ('?').
inline QString readIconDigits(const QImage &picture)
{
    const double scale = picture.width() / 32.0;
    auto read = [&](int left, int top) {
        const std::pair<char, QPointF> probes[] = {
            { 'a', { 5.5, 1.5 } },
            { 'b', { 9.5, 5.5 } },
            { 'c', { 9.5, 16.5 } },
            { 'd', { 5.5, 20.5 } },
            { 'e', { 1.5, 16.5 } },
            { 'f', { 1.5, 5.5 } },
            { 'g', { 5.5, 10.5 } },
        };
        QString segments;
        for (const auto &[segment, at] : probes) {
            const QRgb pixel
                = picture.pixel(int((left + at.x()) * scale), int((top + at.y()) * scale));
            if (qGreen(pixel) > 128 && qRed(pixel) < 64 && qBlue(pixel) < 64)
                segments += QLatin1Char(segment);
            else if (qGreen(pixel) >= 64)
                segments += QLatin1Char('?');
        }
        const QHash<QString, QChar> digits = {
            { "abcdef", '0' },
            { "bc", '1' },
            { "abdeg", '2' },
            { "abcdg", '3' },
            { "bcfg", '4' },
            { "acdfg", '5' },
            { "acdefg", '6' },
            { "abc", '7' },
            { "abcdefg", '8' },
            { "abcdfg", '9' },
        };
        return digits.value(segments, QLatin1Char('?'));
    };
    return QString(read(3, 5)) + read(18, 5);
}
