#include "ui/pictures.h"

#include <QPixmap>

namespace {

// Draws a picture from rows of characters: '#' is `ink`, anything else `paper`.
QImage fromRows(const char *const *rows, int width, int height, QRgb ink, QRgb paper)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, rows[y][x] == '#' ? ink : paper);
    }
    return image;
}

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

const char *const kCross[] = {
    ".......", //
    ".##.##.", //
    ".##.##.", //
    "..###..", //
    ".##.##.", //
    ".##.##.", //
    ".......", //
};

const char *const kRing[] = {
    ".......", //
    "..###..", //
    ".##.##.", //
    ".##.##.", //
    ".##.##.", //
    "..###..", //
    ".......", //
};

// The check mark as rows of 18: 'l' light green upper edge, 'g' green body, 'n' navy lower
// edge, '.' background.
const char *const kCheck[] = {
    "..................", //
    "..................", //
    "..................", //
    "..................", //
    "...............l..", //
    "..............lg..", //
    ".............lgg..", //
    "..l.........lggn..", //
    "..gl.......lggn...", //
    "..ggl.....lggn....", //
    "..nggl...lggn.....", //
    "...nggl.lggn......", //
    "....ngglggn.......", //
    ".....ngggn........", //
    "......ngn.........", //
    ".......n..........", //
    "..................", //
    "..................", //
};

const QRgb kOlive = qRgb(128, 128, 0);
const QRgb kLightGreen = qRgb(0, 255, 0);
const QRgb kGreen = qRgb(0, 128, 0);
const QRgb kNavy = qRgb(0, 0, 128);
const QRgb kGrey = qRgb(128, 128, 128);
const int kGlyph = 18;

// Seven segments a (top), b (top right), c (bottom right), d (bottom), e (bottom left),
// f (top left), g (middle) of a digit 11 wide and 22 high with strokes 3 thick.
void drawDigit(QImage &image, int left, int top, const char *segments, QRgb colour)
{
    const int w = 11, h = 22, t = 3;
    const int mid = top + (h - t) / 2;
    auto fill = [&](int x, int y, int width, int height) {
        for (int yy = y; yy < y + height; ++yy) {
            for (int xx = x; xx < x + width; ++xx)
                image.setPixel(xx, yy, colour);
        }
    };
    for (const char *s = segments; *s; ++s) {
        switch (*s) {
        case 'a':
            fill(left + 1, top, w - 2, t);
            break;
        case 'b':
            fill(left + w - t, top + 1, t, mid - top);
            break;
        case 'c':
            fill(left + w - t, mid + t, t, top + h - 1 - mid - t);
            break;
        case 'd':
            fill(left + 1, top + h - t, w - 2, t);
            break;
        case 'e':
            fill(left, mid + t, t, top + h - 1 - mid - t);
            break;
        case 'f':
            fill(left, top + 1, t, mid - top);
            break;
        case 'g':
            fill(left + 1, mid, w - 2, t);
            break;
        }
    }
}

} // namespace

QImage hidePicture()
{
    return fromRows(kCross, 7, 7, kBlack, kWhite);
}

QImage restorePicture()
{
    return fromRows(kRing, 7, 7, kBlack, kWhite);
}

QImage saveGlyphStrip()
{
    QImage strip(2 * kGlyph, kGlyph, QImage::Format_RGB32);
    strip.fill(kOlive);
    for (int y = 0; y < kGlyph; ++y) {
        for (int x = 0; x < kGlyph; ++x) {
            const char c = kCheck[y][x];
            if (c == '.')
                continue;
            strip.setPixel(x, y, c == 'l' ? kLightGreen : c == 'g' ? kGreen : kNavy);
            // The disabled twin: the mark in grey with a white shadow below and to the right,
            // as greyed pictures are drawn.
            if (x + 1 < kGlyph && y + 1 < kGlyph)
                strip.setPixel(kGlyph + x + 1, y + 1, kWhite);
        }
    }
    for (int y = 0; y < kGlyph; ++y) {
        for (int x = 0; x < kGlyph; ++x) {
            if (kCheck[y][x] != '.')
                strip.setPixel(kGlyph + x, y, kGrey);
        }
    }
    return strip;
}

QImage programIconImage()
{
    QImage icon(32, 32, QImage::Format_RGB32);
    icon.fill(kBlack);
    const QRgb green = qRgb(0, 224, 0);
    drawDigit(icon, 3, 5, "abcdg", green); // 3
    drawDigit(icon, 18, 5, "acdefg", green); // 6
    return icon;
}

QIcon programIcon()
{
    return QIcon(QPixmap::fromImage(programIconImage()));
}
