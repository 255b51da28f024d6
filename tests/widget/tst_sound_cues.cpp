/*
 * Checks the recordings built in as Qt resources and the lookup that finds them by name. Most
 * tests follow one path: soundCueSource() turns a name into a qrc URL, resourceOf() reads the
 * bytes behind it, readWave() picks out format and samples, and the test measures those without
 * playing anything. A file that cannot be read comes through as an empty Wave, not as an error,
 * and recordingsHaveTheirFormat() then fails at its first comparison. Only the last test uses the
 * player itself.
 */
#include "platform/sound_cues.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSet>
#include <QtEndian>
#include <QtTest>

#include <cmath>

// The cues: which recording each name finds, and that every recording is the short
// 16-bit stereo 22050 Hz wave the player expects, with a sound of its own.
class TestSoundCues : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void findsRecordingByName_data();
    void findsRecordingByName();
    void recordingsHaveTheirFormat_data();
    void recordingsHaveTheirFormat();
    void recordingsDiffer();
    void hornIsFarLouder();
    void playsWithoutBlockingOrComplaining();
};

namespace {

// Fields stay zero or empty when their chunk is not found. The samples are the raw little-endian
// bytes, with the channels interleaved.
struct Wave
{
    quint16 format = 0;
    quint16 channels = 0;
    quint32 rate = 0;
    quint16 bits = 0;
    QByteArray samples;
};

// Reads the format and data chunks of a RIFF wave file.
Wave readWave(const QByteArray &bytes)
{
    Wave wave;
    // The header takes 12 bytes: "RIFF", a four-byte size that is not checked here, and "WAVE".
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return wave;
    qsizetype at = 12;
    // Each chunk starts with a four-byte name and a four-byte body size; fewer than 8 bytes left
    // cannot hold another. Chunks of other names are stepped over, and the two wanted may come in
    // either order.
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        const char *body = bytes.constData() + at + 8;
        // The fields sit at fixed offsets in the first 16 bytes; bytes 8 to 13, the byte rate and
        // block size, are not needed.
        if (id == "fmt " && size >= 16) {
            wave.format = qFromLittleEndian<quint16>(body);
            wave.channels = qFromLittleEndian<quint16>(body + 2);
            wave.rate = qFromLittleEndian<quint32>(body + 4);
            wave.bits = qFromLittleEndian<quint16>(body + 14);
        } else if (id == "data") {
            // mid() stops at the end of the bytes, so a size that claims too much yields only what
            // is there.
            wave.samples = bytes.mid(at + 8, size);
        }
        // Bodies are padded to an even length that the size does not count: a size of 5 moves on
        // by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return wave;
}

QByteArray resourceOf(const QUrl &source)
{
    // QFile knows resources by a leading colon, not by the qrc scheme: qrc:/sounds/ding.wav is
    // opened as :/sounds/ding.wav.
    QFile file(QLatin1Char(':') + source.path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A cue added here is covered by the comparing and playing tests; the two data tables list their
// names separately.
const char *const kNames[] = { "chimes", "chord", "ding", "tada", "horn" };

} // namespace

void TestSoundCues::findsRecordingByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("source");

    QTest::newRow("ding") << "ding"
                          << "qrc:/sounds/ding.wav";
    QTest::newRow("chord") << "chord"
                           << "qrc:/sounds/chord.wav";
    QTest::newRow("tada") << "tada"
                          << "qrc:/sounds/tada.wav";
    QTest::newRow("chimes") << "chimes"
                            << "qrc:/sounds/chimes.wav";
    // Resource paths are case-sensitive, so the lookup must lower the name, not just accept it.
    QTest::newRow("upper case") << "CHIMES"
                                << "qrc:/sounds/chimes.wav";
    QTest::newRow("horn") << "horn"
                          << "qrc:/sounds/horn.wav";
    QTest::newRow("mixed case") << "TaDa"
                                << "qrc:/sounds/tada.wav";
    QTest::newRow("unknown") << "bell"
                             << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("with extension") << "ding.wav"
                                    << "";
}

void TestSoundCues::findsRecordingByName()
{
    QFETCH(QString, name);
    QFETCH(QString, source);
    QCOMPARE(soundCueSource(name), QUrl(source));
}

void TestSoundCues::recordingsHaveTheirFormat_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("seconds");

    QTest::newRow("chimes") << "chimes" << 0.63;
    QTest::newRow("chord") << "chord" << 1.10;
    QTest::newRow("ding") << "ding" << 0.92;
    QTest::newRow("tada") << "tada" << 1.94;
    QTest::newRow("horn") << "horn" << 1.5;
}

void TestSoundCues::recordingsHaveTheirFormat()
{
    QFETCH(QString, name);
    QFETCH(double, seconds);

    const Wave wave = readWave(resourceOf(soundCueSource(name)));
    QCOMPARE(wave.format, quint16(1)); // PCM
    QCOMPARE(wave.channels, quint16(2));
    QCOMPARE(wave.rate, quint32(22050));
    QCOMPARE(wave.bits, quint16(16));
    // One second is 22050 frames of two channels with two bytes each, 88200 bytes. The 0.63 s of
    // chimes are thus about 55566 bytes, give or take 882.
    const double length = double(wave.samples.size()) / (22050 * 2 * 2);
    QVERIFY2(qAbs(length - seconds) < 0.01, qPrintable(QString::number(length)));

    // Audible: the loudest sample reaches at least half of full scale.
    int peak = 0;
    // Steps through both channels alike. Widening to int comes before qAbs() because -32768 has no
    // positive counterpart in 16 bits.
    for (qsizetype i = 0; i + 1 < wave.samples.size(); i += 2)
        peak = qMax(peak, qAbs(int(qFromLittleEndian<qint16>(wave.samples.constData() + i))));
    QVERIFY2(peak > 16384, qPrintable(QString::number(peak)));
}

void TestSoundCues::recordingsDiffer()
{
    QSet<QByteArray> digests;
    for (const char *name : kNames) {
        const QByteArray samples
            = readWave(resourceOf(soundCueSource(QLatin1String(name)))).samples;
        // The count below would not notice a single missing recording, as its empty samples have a
        // digest of their own.
        QVERIFY(!samples.isEmpty());
        digests.insert(QCryptographicHash::hash(samples, QCryptographicHash::Sha1));
    }
    // Equal digests merge in the set, so two names with the same samples make it smaller. Headers
    // are left out of the hash and cannot hide a copy.
    QCOMPARE(digests.size(), int(std::size(kNames)));
}

// Loudness as heard is the mean power, not the peak, which every cue shares.
void TestSoundCues::hornIsFarLouder()
{
    // Root of the mean square over both channels: samples 3 and -4 give sqrt((9 + 16) / 2), about
    // 3.54. No samples give 0 instead of a division by zero.
    const auto rms = [](const char *name) {
        const QByteArray samples
            = readWave(resourceOf(soundCueSource(QLatin1String(name)))).samples;
        double sum = 0;
        const qsizetype count = samples.size() / 2;
        for (qsizetype i = 0; i < count; ++i) {
            const double value = qFromLittleEndian<qint16>(samples.constData() + 2 * i);
            sum += value * value;
        }
        return count ? std::sqrt(sum / double(count)) : 0.0;
    };
    const double horn = rms("horn");
    for (const char *name : kNames) {
        // Twice the root mean square is four times the power. The horn is skipped, as it cannot be
        // louder than twice itself.
        if (qstrcmp(name, "horn") != 0)
            QVERIFY2(horn > 2 * rms(name), name);
    }
}

void TestSoundCues::playsWithoutBlockingOrComplaining()
{
    // The test machines have no sound device: loading, every cue, a quick succession of
    // them and an unknown name must all pass without a warning.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    // Made after failOnWarning(), so that a warning during loading fails the test too.
    ResourceSoundCues cues;
    // Keeps the event loop running while it waits, so that loading can finish before the first cue
    // is asked for.
    QTRY_VERIFY_WITH_TIMEOUT(cues.loaded(), 20000);
    for (const char *name : kNames)
        cues.play(QLatin1String(name));
    // The same cue twice in a row in two spellings, the second asked for without waiting for the
    // first to end.
    cues.play(QStringLiteral("CHIMES"));
    cues.play(QStringLiteral("chimes"));
    cues.play(QStringLiteral("horn"));
    cues.play(QStringLiteral("Horn"));
    cues.play(QStringLiteral("nothing"));
}

QTEST_MAIN(TestSoundCues)
#include "tst_sound_cues.moc"
