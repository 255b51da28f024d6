/*
 * Builds small RIFF files in memory and checks what waveParts() makes of them: a good file gives
 * back its format and data bodies byte for byte, a damaged one gives an empty optional. chunk()
 * and riff() assemble the bytes, and the _data tables pair them with the expected outcome. The
 * last test runs the same parser over the sound cues stored as Qt resources, checking rules that
 * hold for any PCM recording.
 */
#include "platform/sound_cues.h"
#include "platform/wave_file.h"

#include <QFile>
#include <QtEndian>
#include <QtTest>

// The format block and the samples of a WAVE file, as Windows' wave output takes them for
// the horn.
namespace {

// Lays out one chunk: the id, a little-endian 32-bit size, then the body. A negative saidSize
// stands for the true body size; any other value is written as given, so a row can make the header
// disagree with the body.
QByteArray chunk(QByteArrayView id, QByteArrayView body, qint64 saidSize = -1)
{
    QByteArray bytes = id.toByteArray();
    char size[4];
    qToLittleEndian<quint32>(quint32(saidSize < 0 ? body.size() : saidSize), size);
    bytes.append(size, 4).append(body);
    // Chunks start on even offsets, so an odd body gets a zero byte that the size does not count:
    // "abc" says 3 and takes 4.
    if (body.size() % 2)
        bytes.append('\0');
    return bytes;
}

// The outer size covers the kind and all inner chunks: with kPcm and kSamples, 4 + 24 + 16 = 44,
// which makes a 52-byte file.
QByteArray riff(const QByteArray &chunks, QByteArrayView kind = "WAVE")
{
    return chunk("RIFF", kind.toByteArray() + chunks);
}

const QByteArray kPcm = QByteArray::fromHex("01000200225600008858010004001000");
const QByteArray kSamples("\x01\x02\x03\x04\x05\x06\x07\x08", 8);

} // namespace

class TestWaveFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void partsAreFound_data();
    void partsAreFound();
    void notAWaveIsRefused_data();
    void notAWaveIsRefused();
    void everyCueOfTheProgramReads();
};

void TestWaveFile::partsAreFound_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QByteArray>("samples");
    QTest::newRow("plain PCM") << riff(chunk("fmt ", kPcm) + chunk("data", kSamples)) << kPcm
                               << kSamples;
    QTest::newRow("other chunks around") << riff(chunk("LIST", "INFOISFT\x03\0\0\0abc")
        + chunk("fmt ", kPcm) + chunk("fact", "\x02\0\0\0") + chunk("data", kSamples)
        + chunk("id3 ", "x")) << kPcm << kSamples;
    // Two odd bodies: the reader has to step over the pad after "note" to find "data", and the
    // five samples must come back without their own pad.
    QTest::newRow("odd chunk padded")
        << riff(chunk("fmt ", kPcm) + chunk("note", "abc") + chunk("data", kSamples.first(5)))
        << kPcm << kSamples.first(5);
    QTest::newRow("data before format")
        << riff(chunk("data", kSamples) + chunk("fmt ", kPcm)) << kPcm << kSamples;
    // The length is given because a literal that begins with a zero byte would otherwise count as
    // an empty string.
    const QByteArray extended = kPcm + QByteArray("\x00\x00", 2);
    QTest::newRow("format with its extra size")
        << riff(chunk("fmt ", extended) + chunk("data", kSamples)) << extended << kSamples;
    // A data chunk of size zero still counts as found, unlike a file with no data chunk, which the
    // other table expects to be refused.
    QTest::newRow("no samples") << riff(chunk("fmt ", kPcm) + chunk("data", "")) << kPcm
                                << QByteArray();
}

void TestWaveFile::partsAreFound()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, samples);
    const std::optional<WaveParts> parts = waveParts(file);
    QVERIFY(parts.has_value());
    QCOMPARE(parts->format, format);
    QCOMPARE(parts->samples, samples);
}

void TestWaveFile::notAWaveIsRefused_data()
{
    QTest::addColumn<QByteArray>("file");
    const QByteArray whole = riff(chunk("fmt ", kPcm) + chunk("data", kSamples));
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("header only") << whole.first(12);
    QTest::newRow("not RIFF") << QByteArray("RIFX") + whole.sliced(4);
    QTest::newRow("not WAVE") << riff(chunk("fmt ", kPcm) + chunk("data", kSamples), "AVI ");
    QTest::newRow("no format") << riff(chunk("data", kSamples));
    QTest::newRow("no samples") << riff(chunk("fmt ", kPcm));
    QTest::newRow("format too short")
        << riff(chunk("fmt ", kPcm.first(14)) + chunk("data", kSamples));
    // The data chunk still says 8 bytes, but only 5 are left.
    QTest::newRow("cut short in the samples") << whole.first(whole.size() - 3);
    QTest::newRow("data says more than there is")
        << riff(chunk("fmt ", kPcm) + chunk("data", kSamples, 0x7fffffff));
    // As a signed 32-bit number this size would be -8, which a plain "fits in the file" comparison
    // would let through.
    QTest::newRow("size past 2 GiB")
        << riff(chunk("fmt ", kPcm) + chunk("data", kSamples, 0xfffffff8));
}

void TestWaveFile::notAWaveIsRefused()
{
    QFETCH(QByteArray, file);
    QVERIFY(!waveParts(file).has_value());
}

void TestWaveFile::everyCueOfTheProgramReads()
{
    // The recordings the program carries: PCM, and samples as long as the file says.
    for (const QString &cue : soundCueNames()) {
        QFile file(QStringLiteral(":/sounds/%1.wav").arg(cue));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(cue));
        const QByteArray bytes = file.readAll();
        const std::optional<WaveParts> parts = waveParts(bytes);
        QVERIFY2(parts.has_value(), qPrintable(cue));
        QCOMPARE(qFromLittleEndian<quint16>(parts->format.constData()), quint16(1));
        // Bytes 12 and 13 hold the size of one sample frame across all channels. It is checked
        // against zero before it serves as the divisor below.
        const quint16 blockAlign = qFromLittleEndian<quint16>(parts->format.constData() + 12);
        QVERIFY(blockAlign > 0);
        QVERIFY2(
            parts->samples.size() > 0 && parts->samples.size() % blockAlign == 0, qPrintable(cue));
        QVERIFY(bytes.contains(parts->samples));
    }
}

QTEST_MAIN(TestWaveFile)
#include "tst_wave_file.moc"
