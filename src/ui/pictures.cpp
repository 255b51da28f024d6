#include "ui/pictures.h"

#include <QDir>
#include <QFileInfo>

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

// The build renders resources/icon/velorina.svg at each size of the desktop's icon theme
// and compiles the pictures in here, so the window and the desktop show the same mark.
QImage programIconImage()
{
    return QImage(QStringLiteral(":/icon/velorina-32.png")).convertToFormat(QImage::Format_RGB32);
}

QIcon programIcon()
{
    QIcon icon;
    const QFileInfoList pictures = QDir(QStringLiteral(":/icon")).entryInfoList(QDir::Files);
    for (const QFileInfo &picture : pictures)
        icon.addFile(picture.filePath());
    return icon;
}
