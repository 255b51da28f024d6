/*
 * Checks what a window reads from its settings file at start-up and what the save button writes
 * back. Each test makes a Setup with a temporary program folder, may put a file there, and then
 * creates a FormFixture whose window loads it; observe() turns the loaded state into text for
 * comparing. The saving tests queue the answers to the message boxes, call
 * BitBtnNastaveniUlozitClick, and compare the messages shown, the bytes of the file and the
 * window's own values. A Setup has to exist before its fixture and outlive it, because the
 * window's file lies in that folder.
 */
#include "support/fakes.h"
#include "ui/widgets/check_box.h"
#include "ui/widgets/label.h"
#include "ui/widgets/panel.h"
#include "ui/widgets/spin_edit.h"
#include "ui/widgets/splitter.h"
#include "ui/widgets/time_edit.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// Window titles and message captions are compared as this text plus a suffix, so a new version
// number needs no change in the tests.
const QString kVersion = QStringLiteral("Velorina " VELORINA_VERSION);

// Lines as a new file has them: the platform's own line end.
QByteArray newFileLines(QByteArray lines)
{
#ifdef Q_OS_WIN
    // The lines passed in must end in a bare \n; a \r\n already there would become \r\r\n.
    lines.replace("\n", "\r\n");
#endif
    return lines;
}

// What a freshly created file holds after saving the defaults of a window of 926 x 359.
QByteArray savedDefaults(const QByteArray &window, const QByteArray &clockHeight)
{
    // The order of the lines is part of what is tested. The window argument brings four whole
    // lines, from OknoPoziceX to OknoVyska, each with its own \n, while clockHeight is the bare
    // number: 6 + 4 + 1 + 1 + 5 makes the seventeen keys.
    const QByteArray lines = "[Velorina]\n"
                             "HraCas=30:00.0\n"
                             "HraPozpatkuAN=0\n"
                             "TimeoutCas=01:00.0\n"
                             "TimeoutPozpatkuAN=0\n"
                             "PrestavkaCas=15:00.0\n"
                             "PrestavkaPozpatkuAN=0\n"
        + window + "OknoCasVyska=" + clockHeight + "\n"
        + "Velikost=30\n"
          "BarvaCast=80ffff\n"
          "BarvaCislice=80ff80\n"
          "BarvaTrestySety=ff0000\n"
          "BarvaTimeouty=ffff00\n"
          "BarvaPozadi=000000\n";
    // Platform line ends are right for a new file only; the tests that save into an existing file
    // expect its own line ends to stay.
    return newFileLines(lines);
}

QString hexOf(const QColor &color)
{
    // Each channel is padded to two digits, so 0x02, 0, 0 gives "020000" and not "200". The digits
    // come out in lower case, which is why a file's A0B0C0 is expected as a0b0c0. Alpha is left
    // out.
    return QStringLiteral("%1%2%3")
        .arg(color.red(), 2, 16, QLatin1Char('0'))
        .arg(color.green(), 2, 16, QLatin1Char('0'))
        .arg(color.blue(), 2, 16, QLatin1Char('0'));
}

// One aspect of the loaded window, as text, so that a data table can name what it expects.
QString observe(THlavniForm &form, const QString &aspect)
{
    // Directions are written as 1 for counting down and 0 for counting up, the same digits a saved
    // file holds.
    const auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    // A record reads start, stop, length, direction. A game of 30 minutes counting up gives
    // "00:00.0|30:00.0|30:00.0|0"; counting down, the first two change places.
    const auto record = [&](const ZaznamTypu &z) {
        return z.Start + u'|' + z.Stop + u'|' + z.Delka + u'|' + flag(z.Pozpatku);
    };
    if (aspect == u"fields")
        return form.MaskEditStartCas->fieldText() + u'|' + form.MaskEditStopCas->fieldText() + u'|'
            + flag(form.Pozpatku->isChecked());
    // The configured value and the record made from it are joined in one text, so a load that
    // fills just one of the two fails the comparison.
    if (aspect == u"hra")
        return form.HraCas + u'|' + flag(form.HraPozpatkuAN) + u'|' + record(form.ZaznamHra);
    if (aspect == u"timeout")
        return form.TimeoutCas + u'|' + flag(form.TimeoutPozpatkuAN) + u'|'
            + record(form.ZaznamTimeout);
    if (aspect == u"prestavka")
        return form.PrestavkaCas + u'|' + flag(form.PrestavkaPozpatkuAN) + u'|'
            + record(form.ZaznamPrestavka);
    // Position and size are read from the window itself and not from any stored setting, so these
    // aspects show that the values were really applied.
    if (aspect == u"place")
        return QStringLiteral("%1,%2").arg(form.pos().x()).arg(form.pos().y());
    if (aspect == u"size")
        return QStringLiteral("%1x%2").arg(form.width()).arg(form.height());
    // The spin box and the clock's font are two places for one setting; "45 45pt" proves that the
    // number reached the display too.
    if (aspect == u"velikost")
        return QStringLiteral("%1 %2pt")
            .arg(form.SpinEditVelikost->value())
            .arg(form.Cas->fontSize());
    // The first colour is the one in the settings panel, the second the one on the display. Both
    // must follow the file, so a row expects the same colour twice.
    if (aspect == u"cast")
        return hexOf(form.PanelBarvaCastUtkani->color()) + u' '
            + hexOf(form.CastUtkani->fontColor());
    if (aspect == u"cislice")
        return hexOf(form.PanelBarvaCislice->color()) + u' ' + hexOf(form.Cas->fontColor());
    if (aspect == u"trestysety")
        return hexOf(form.PanelBarvaTrestySety->color()) + u' '
            + hexOf(form.TrestySetyHoste->fontColor());
    // This aspect looks at the settings panel alone, so its rows expect one colour where the other
    // colour aspects expect two.
    if (aspect == u"timeouty")
        return hexOf(form.PanelBarvaTimeouty->color());
    if (aspect == u"pozadi")
        return hexOf(form.PanelBarvaPozadi->color()) + u' ' + hexOf(form.PanelSkore->color());
    // A mistyped aspect in a data row ends here and fails the comparison with a text that names
    // it.
    return QStringLiteral("unknown aspect ") + aspect;
}

} // namespace

// Loading the settings file at start-up and saving it from the Uložit button.
class TestFormSettings : public QObject
{
    Q_OBJECT

private:
    // A program folder of its own for each test, with the settings file beside the program.
    struct Setup
    {
        // The folder and its content are deleted when the Setup goes out of scope. Tests declare
        // the Setup before the fixture, so the window is destroyed first.
        QTemporaryDir dir;
        // No program is ever put at this path. The fixture needs it because the settings file is
        // looked for in the folder it names.
        QString program() const { return dir.filePath(QStringLiteral("velorina")); }
        QString ini() const { return dir.filePath(QStringLiteral("velorina.ini")); }
        void write(const QByteArray &content, const QString &name = QStringLiteral("velorina.ini"))
        {
            QFile file(dir.filePath(name));
            // Truncate makes the content the whole file, whatever was there. A failed check
            // records the failure and leaves this helper, not the test that called it.
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(content);
        }
        QByteArray read(const QString &name = QStringLiteral("velorina.ini")) const
        {
            QFile file(dir.filePath(name));
            // The marker keeps a file that cannot be opened apart from one that is empty; an empty
            // result for both would let a comparison pass for the wrong reason.
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
        }
    };

    static void answerYes(FormFixture &fixture)
    {
        // The order matters: the first answer goes to the question whether to save, the second to
        // the message that reports the result. That second message appears after a failed write as
        // well, so the error tests use this helper too.
        fixture.messages.answers.enqueue(MessageBoxResult::Yes);
        fixture.messages.answers.enqueue(MessageBoxResult::Ok);
    }

private Q_SLOTS:
    // Test mode points QStandardPaths at separate test folders. Without it, the tests that remove
    // the user's settings folder would delete the real one of whoever runs them.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // --- Loading ------------------------------------------------------------------------
    void defaultsWithoutFile()
    {
        Setup setup;
        FormFixture fixture(setup.program());
        THlavniForm &form = fixture.create();

        // With no argument given, the path is the program's folder plus velorina.ini, even though
        // no such file exists yet.
        QCOMPARE(form.CestaINI, setup.ini());
        QCOMPARE(form.TitulekOkna, kVersion + QStringLiteral(" - velorina.ini (nenalezen)"));
        QCOMPARE(form.windowTitle(), form.TitulekOkna);
        // A game counting up starts at zero and stops at the configured 30:00.0, with the
        // direction box clear.
        QCOMPARE(observe(form, "fields"), QStringLiteral("00:00.0|30:00.0|0"));
        QCOMPARE(observe(form, "hra"), QStringLiteral("30:00.0|0|00:00.0|30:00.0|30:00.0|0"));
        QCOMPARE(observe(form, "timeout"), QStringLiteral("01:00.0|0|00:00.0|01:00.0|01:00.0|0"));
        QCOMPARE(observe(form, "prestavka"), QStringLiteral("15:00.0|0|00:00.0|15:00.0|15:00.0|0"));
        // The default place is 30 pixels in from the corner of the primary screen, which need not
        // lie at 0,0 on a desktop with several screens.
        QCOMPARE(
            form.pos(), QGuiApplication::primaryScreen()->geometry().topLeft() + QPoint(30, 30));
        QCOMPARE(form.size(), QSize(926, 359));
        QCOMPARE(observe(form, "velikost"), QStringLiteral("30 30pt"));
        QCOMPARE(observe(form, "cast"), QStringLiteral("80ffff 80ffff"));
        QCOMPARE(observe(form, "cislice"), QStringLiteral("80ff80 80ff80"));
        QCOMPARE(observe(form, "trestysety"), QStringLiteral("ff0000 ff0000"));
        QCOMPARE(observe(form, "timeouty"), QStringLiteral("ffff00"));
        QCOMPARE(observe(form, "pozadi"), QStringLiteral("000000 000000"));
        QVERIFY(!QFileInfo::exists(setup.ini())); // loading creates nothing
    }

    void caption_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("existing"); // relative to the program folder; "" for none
        QTest::addColumn<QString>("path"); // relative to the program folder
        QTest::addColumn<QString>("caption");

        // The caption column holds what follows the program's name and version. The last part,
        // "(nenalezen)", also tells caption() that the defaults are to be expected.
        QTest::newRow("beside the program") << QStringList() << "velorina.ini"
                                            << "velorina.ini"
                                            << " - velorina.ini";
        // The slash at the end makes caption() create a folder with the settings file's name.
        // Something exists at the path then, but it must not count as a file found.
        QTest::newRow("a folder is no file") << QStringList() << "velorina.ini/"
                                             << "velorina.ini"
                                             << " - velorina.ini (nenalezen)";
        // A name without a slash is looked for in the program's folder, and exactly as typed.
        QTest::newRow("bare name, no extension added") << QStringList { "turnaj" } << "turnaj"
                                                       << "turnaj"
                                                       << " - turnaj";
        // Only turnaj.ini exists here. Finding it for the argument "turnaj" would mean that an
        // extension had been added.
        QTest::newRow("bare name not found") << QStringList { "turnaj" } << "turnaj.ini"
                                             << "turnaj"
                                             << " - turnaj (nenalezen)";
        QTest::newRow("relative path shown whole")
            << QStringList { "conf/turnaj.ini" } << "conf/turnaj.ini"
            << "conf/turnaj.ini"
            << " - conf/turnaj.ini";
    }
    void caption()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, existing);
        QFETCH(QString, path);
        QFETCH(QString, caption);
        Setup setup;
        QVERIFY(QDir(setup.dir.path()).mkpath(QStringLiteral("conf")));
        // mkpath accepts the slash at the end, so the row's text can be passed on as it is.
        if (existing.endsWith(u'/'))
            QVERIFY(QDir(setup.dir.path()).mkpath(existing));
        else
            setup.write("[Velorina]\nHraCas=10:00.0\n", existing);
        // A relative path is taken from the working folder, which holds a file of the bare
        // name too: the bare name must still come from the program's folder.
        const QString before = QDir::currentPath();
        // The working folder belongs to the whole process, so it is changed just for the time the
        // window is created.
        QDir::setCurrent(setup.dir.path());
        FormFixture fixture(setup.program(), arguments);
        THlavniForm &form = fixture.create();
        // Put back before the first comparison, because a failing QCOMPARE returns at once and
        // would leave the later tests in a folder that is about to be deleted.
        QDir::setCurrent(before);

        QCOMPARE(form.windowTitle(), kVersion + caption);
        // A path with a slash is kept as it was typed, "conf/turnaj.ini"; a bare name becomes the
        // full path in the program's folder.
        const QString expectedPath = path.contains(u'/') ? path : setup.dir.filePath(path);
        QCOMPARE(form.CestaINI, expectedPath);
        const bool found = !caption.endsWith(QStringLiteral("(nenalezen)"));
        // The file written above says 10:00.0 and the default is 30:00.0, so the value shows
        // whether the file was really read, and not merely named in the caption.
        QCOMPARE(form.HraCas, found ? QStringLiteral("10:00.0") : QStringLiteral("30:00.0"));
    }

    // An installed program's folder is not the operator's to write: the file is looked for,
    // and saved, in the user's settings folder instead.
    void readOnlyProgramFolderUsesUserFolder()
    {
#ifndef Q_OS_UNIX
        QSKIP("a folder no one may write needs an access list; Wine keeps to Unix modes, which "
              "the superuser running these tests passes");
#else
        Setup setup;
        const QString userFolder
            = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        // A file left by an earlier run would be found and loaded, and the caption below would
        // lack its "(nenalezen)".
        QDir(userFolder).removeRecursively();
        // Mode 0555 lets the folder be read and entered but not written. It has to be set before
        // the window is created, because the path is already expected to be chosen by then.
        QCOMPARE(::chmod(QFile::encodeName(setup.dir.path()).constData(), 0555), 0);
        FormFixture fixture(setup.program());
        THlavniForm &form = fixture.create();
        QCOMPARE(form.CestaINI, userFolder + QStringLiteral("/velorina.ini"));
        QCOMPARE(form.windowTitle(), kVersion + QStringLiteral(" - velorina.ini (nenalezen)"));

        answerYes(fixture);
        form.BitBtnNastaveniUlozitClick();
        // Write permission comes back right after the save and before the comparisons. A failing
        // one returns early, and the temporary folder could not be emptied while it is
        // write-protected.
        QCOMPARE(::chmod(QFile::encodeName(setup.dir.path()).constData(), 0755), 0);
        QCOMPARE(fixture.messages.shown.size(), 2);
        QCOMPARE(fixture.messages.shown.last().text,
            QStringLiteral("Uloženo do souboru: \"") + form.CestaINI + u'"');
        // The save has to create the user's folder as well, since the test removed it at the
        // start.
        QVERIFY(QFileInfo(form.CestaINI).isFile());
        QCOMPARE(form.windowTitle(), kVersion + QStringLiteral(" - velorina.ini"));
        QDir(userFolder).removeRecursively();
#endif
    }

    // A prepared file beside the program counts even where the folder is write-protected:
    // it is read, and a save says that it could not write, leaving the file as it was.
    void fileBesideReadOnlyProgramFolderUsed()
    {
#ifndef Q_OS_UNIX
        QSKIP("a folder no one may write needs an access list; Wine keeps to Unix modes, which "
              "the superuser running these tests passes");
#else
        Setup setup;
        const QString userFolder
            = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        QDir(userFolder).removeRecursively();
        const QByteArray original = "[Velorina]\r\nHraCas=10:00.0\r\nVelikost=45\r\n";
        // The file must be in place before the folder loses its write permission, or this helper
        // could not create it.
        setup.write(original);
        QCOMPARE(::chmod(QFile::encodeName(setup.dir.path()).constData(), 0555), 0);
        FormFixture fixture(setup.program());
        THlavniForm &form = fixture.create();
        QCOMPARE(form.CestaINI, setup.ini());
        QCOMPARE(form.windowTitle(), kVersion + QStringLiteral(" - velorina.ini"));
        QCOMPARE(form.HraCas, QStringLiteral("10:00.0"));
        // Both values differ from the defaults, 30:00.0 and 30, so they can only come from the
        // file beside the program.
        QCOMPARE(form.SpinEditVelikost->value(), 45);

        answerYes(fixture);
        form.BitBtnNastaveniUlozitClick();
        QCOMPARE(::chmod(QFile::encodeName(setup.dir.path()).constData(), 0755), 0);
        QCOMPARE(fixture.messages.shown.size(), 2);
        // The message gives the kind of error, the reason and the path, each exactly as expected
        // here; a change in the wording of any part fails the test.
        QCOMPARE(fixture.messages.shown.last().text,
            QStringLiteral("Chyba při ukládání do souboru: \"") + setup.ini()
                + QStringLiteral("\"!\n\nChyba: EIniFileException Unable to write to ")
                + setup.ini());
        QCOMPARE(setup.read(), original);
        // The user's folder was removed above and must still be missing: a failed write beside the
        // program may not turn into a silent save elsewhere.
        QVERIFY(!QFileInfo::exists(userFolder));
#endif
    }

    void eachKey_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QString>("aspect");
        QTest::addColumn<QString>("expected");

        // One key sets four parts of the text: the configured time, the record's stop, its length
        // and, by the direction left at 0, the start of 00:00.0.
        QTest::newRow("HraCas") << QByteArray("HraCas=12:34.5") << "hra"
                                << "12:34.5|0|00:00.0|12:34.5|12:34.5|0";
        QTest::newRow("HraCas shown") << QByteArray("HraCas=12:34.5") << "fields"
                                      << "00:00.0|12:34.5|0";
        // Times are taken from the file as text. "ab" is neither refused nor replaced by the
        // default and ends up in the record too.
        QTest::newRow("HraCas untested") << QByteArray("HraCas=ab") << "hra"
                                         << "ab|0|00:00.0|ab|ab|0";
        // Counting down exchanges the ends: the game starts at its 30:00.0 and stops at 00:00.0.
        QTest::newRow("HraPozpatkuAN=1") << QByteArray("HraPozpatkuAN=1") << "fields"
                                         << "30:00.0|00:00.0|1";
        // A direction is read as a whole number, and this row and the next show that 2 and -1
        // count as down just as 1 does.
        QTest::newRow("HraPozpatkuAN=2") << QByteArray("HraPozpatkuAN=2") << "fields"
                                         << "30:00.0|00:00.0|1";
        QTest::newRow("HraPozpatkuAN=-1") << QByteArray("HraPozpatkuAN=-1") << "fields"
                                          << "30:00.0|00:00.0|1";
        // Words are no numbers, so "yes" here and "true" in the next row leave the default,
        // counting up.
        QTest::newRow("HraPozpatkuAN=yes") << QByteArray("HraPozpatkuAN=yes") << "fields"
                                           << "00:00.0|30:00.0|0";
        QTest::newRow("HraPozpatkuAN=true") << QByteArray("HraPozpatkuAN=true") << "hra"
                                            << "30:00.0|0|00:00.0|30:00.0|30:00.0|0";
        QTest::newRow("TimeoutCas") << QByteArray("TimeoutCas=00:30.0") << "timeout"
                                    << "00:30.0|0|00:00.0|00:30.0|00:30.0|0";
        QTest::newRow("TimeoutPozpatkuAN") << QByteArray("TimeoutPozpatkuAN=1") << "timeout"
                                           << "01:00.0|1|01:00.0|00:00.0|01:00.0|1";
        QTest::newRow("PrestavkaCas") << QByteArray("PrestavkaCas=10:00.0") << "prestavka"
                                      << "10:00.0|0|00:00.0|10:00.0|10:00.0|0";
        // The number may be written in hexadecimal, here with 0x and in the OknoPoziceY row with a
        // dollar sign, where $40 is 64.
        QTest::newRow("PrestavkaPozpatkuAN") << QByteArray("PrestavkaPozpatkuAN=0x1") << "prestavka"
                                             << "15:00.0|1|15:00.0|00:00.0|15:00.0|1";
        QTest::newRow("OknoPoziceX") << QByteArray("OknoPoziceX=100") << "place"
                                     << "100,30";
        QTest::newRow("OknoPoziceY hex") << QByteArray("OknoPoziceY=$40") << "place"
                                         << "30,64";
        // "1e3" is no whole number. It gives the default 30, neither 1000 nor the 1 it begins
        // with.
        QTest::newRow("OknoPoziceX bad") << QByteArray("OknoPoziceX=1e3") << "place"
                                         << "30,30";
        // Each size key stands alone: the height keeps its default of 359 when the file gives only
        // the width, and the other way round in the next row.
        QTest::newRow("OknoSirka") << QByteArray("OknoSirka=1000") << "size"
                                   << "1000x359";
        QTest::newRow("OknoVyska") << QByteArray("OknoVyska=500") << "size"
                                   << "926x500";
        // The window's own least size raises what is read.
        QTest::newRow("size below the minimum")
            << QByteArray("OknoSirka=300\nOknoVyska=100") << "size"
            << "minimum";
        QTest::newRow("OknoVyska bad") << QByteArray("OknoVyska=abc") << "size"
                                       << "926x359";
        QTest::newRow("Velikost") << QByteArray("Velikost=45") << "velikost"
                                  << "45 45pt";
        // The size is held between 10 and 300: 5 is raised to 10 and, in the next row, 1000 is
        // lowered to 300. The spin box and the font both show the limited value.
        QTest::newRow("Velikost=5") << QByteArray("Velikost=5") << "velikost"
                                    << "10 10pt";
        QTest::newRow("Velikost=1000") << QByteArray("Velikost=1000") << "velikost"
                                       << "300 300pt";
        // A key with nothing after the equals sign gives the default 30, not the lower limit of 10
        // that a zero would end at.
        QTest::newRow("Velikost bad") << QByteArray("Velikost=") << "velikost"
                                      << "30 30pt";
        QTest::newRow("BarvaCast") << QByteArray("BarvaCast=102030") << "cast"
                                   << "102030 102030";
        QTest::newRow("BarvaCislice upper case") << QByteArray("BarvaCislice=A0B0C0") << "cislice"
                                                 << "a0b0c0 a0b0c0";
        // Colours are read as three pairs from the left, so the # shifts them: "#8" is no number
        // and gives 00, then come "0f" and "f8", and the last 0 is left over. The result is
        // 000ff8.
        QTest::newRow("BarvaCislice with #") << QByteArray("BarvaCislice=#80ff80") << "cislice"
                                             << "000ff8 000ff8";
        QTest::newRow("BarvaTrestySety") << QByteArray("BarvaTrestySety=00ff00") << "trestysety"
                                         << "00ff00 00ff00";
        QTest::newRow("BarvaTimeouty") << QByteArray("BarvaTimeouty=0000ff") << "timeouty"
                                       << "0000ff";
        QTest::newRow("BarvaPozadi") << QByteArray("BarvaPozadi=203040") << "pozadi"
                                     << "203040 203040";
        // A short value is filled from the left: "2" is the red pair, read as 02, and the missing
        // green and blue are 00.
        QTest::newRow("BarvaPozadi short") << QByteArray("BarvaPozadi=2") << "pozadi"
                                           << "020000 020000";
        // eachKey() writes the row's lines after a [Velorina] header, so this header ends that
        // section. The colour below it belongs to another section, and the default black stays.
        QTest::newRow("other section ignored")
            << QByteArray("[Jine]\nBarvaPozadi=ffffff") << "pozadi"
            << "000000 000000";
    }
    void eachKey()
    {
        QFETCH(QByteArray, lines);
        QFETCH(QString, aspect);
        QFETCH(QString, expected);
        Setup setup;
        // The comment line and the \r\n ends make this look like a file typed by hand on Windows.
        // Rows with two keys join them with \n, which the replacement turns into the same line
        // end.
        setup.write("; written by hand\r\n[Velorina]\r\n" + lines.replace("\n", "\r\n") + "\r\n");
        FormFixture fixture(setup.program());
        THlavniForm &form = fixture.create();
        QCOMPARE(form.windowTitle(), kVersion + QStringLiteral(" - velorina.ini"));
        // The least size depends on fonts and style, so the row cannot name it and the word is
        // replaced by the window's own minimum. The check before that makes sure that 300 x 100
        // really is below it; otherwise the row would prove nothing.
        if (expected == u"minimum") {
            const QSize least = form.minimumSize();
            QVERIFY(least.width() > 300 && least.height() > 100);
            expected = QStringLiteral("%1x%2").arg(least.width()).arg(least.height());
        }
        QCOMPARE(observe(form, aspect), expected);
    }

    // The width read is a floor for the window from then on.
    void widthReadIsTheLeastWidth()
    {
        Setup setup;
        setup.write("[Velorina]\nOknoSirka=1200\n");
        FormFixture fixture(setup.program());
        THlavniForm &form = fixture.create();
        QCOMPARE(form.width(), 1200);
        // The splitter carries the floor: its least width is the width read minus 2, here 1200 - 2
        // = 1198.
        QCOMPARE(form.Splitter1->minimumBarWidth(), 1198);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The floor may reach the window through its size hint or its explicit minimum; either one
        // is enough.
        QVERIFY(form.minimumSizeHint().width() >= 1200 || form.minimumWidth() >= 1200);
        // 950 is more than the default width of 926, so the window would take it if the width read
        // were not its floor.
        form.resize(950, form.height());
        QTRY_COMPARE(form.width(), 1200);
    }

    // A stored clock band height is raised to its least height; the band fills what the
    // score band and the splitter leave, so the splitter keeps its place.
    void clockBandHeightKeepsTheSplitter_data()
    {
        // The values are bytes put into the file as they stand, so that "x", which is no number,
        // can be tested beside 500 and 20.
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("tall") << QByteArray("500");
        QTest::newRow("below the least height") << QByteArray("20");
        QTest::newRow("bad") << QByteArray("x");
    }
    void clockBandHeightKeepsTheSplitter()
    {
        QFETCH(QByteArray, value);
        // The reference window differs from the tested one in a single line, the missing
        // OknoCasVyska. Any difference in the layout must therefore come from that key.
        Setup plain;
        plain.write("[Velorina]\nOknoVyska=600\n");
        FormFixture reference(plain.program());
        THlavniForm &expected = reference.create();

        Setup setup;
        setup.write("[Velorina]\nOknoVyska=600\nOknoCasVyska=" + value + "\n");
        FormFixture fixture(setup.program());
        THlavniForm &form = fixture.create();
        // Both windows are shown before they are compared, so that each has been laid out at its
        // final size.
        for (THlavniForm *f : { &expected, &form }) {
            f->show();
            QVERIFY(QTest::qWaitForWindowExposed(f));
        }
        QCOMPARE(form.Splitter1->geometry(), expected.Splitter1->geometry());
        QCOMPARE(form.PanelCas->geometry(), expected.PanelCas->geometry());
        // 110 is the least height of the band. The row with 20 is below it, and the stored number
        // may not win.
        QVERIFY(form.PanelCas->height() >= 110);
    }

    // A place off every screen (a monitor since unplugged) opens at the default place on
    // the primary screen, with the size read.
    void placeOffEveryScreen_data()
    {
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<bool>("moved");
        // The virtual geometry is the rectangle around all screens of the desktop, so the rows fit
        // whatever screens the test runs on.
        const QRect all = QGuiApplication::primaryScreen()->virtualGeometry();
        // The window is 1000 wide, so 2000 to the left its right edge is still 1000 short of the
        // leftmost screen. In the "partly visible" row it starts 500 to the left, and half of it
        // can be seen.
        QTest::newRow("left of all") << QPoint(all.left() - 2000, 40) << true;
        QTest::newRow("below all") << QPoint(40, all.bottom() + 10) << true;
        QTest::newRow("partly visible") << QPoint(all.left() - 500, 40) << false;
        QTest::newRow("inside") << QPoint(all.left() + 50, all.top() + 60) << false;
    }
    void placeOffEveryScreen()
    {
        QFETCH(QPoint, place);
        QFETCH(bool, moved);
        Setup setup;
        // The places come from the desktop found at run time, so the file has to be put together
        // here and cannot be a fixed text.
        setup.write(QStringLiteral("[Velorina]\nOknoPoziceX=%1\nOknoPoziceY=%2\nOknoSirka=1000\n")
                        .arg(place.x())
                        .arg(place.y())
                        .toLatin1());
        FormFixture fixture(setup.program());
        THlavniForm &form = fixture.create();
        const QPoint primary
            = QGuiApplication::primaryScreen()->geometry().topLeft() + QPoint(30, 30);
        QCOMPARE(form.pos(), moved ? primary : place);
        // The size read is kept in all rows: moving the window back to the primary screen may not
        // reset the width of 1000 to the default.
        QCOMPARE(form.size(), QSize(1000, 359));
    }

    // --- Saving -------------------------------------------------------------------------
    void refusedWhileRunning()
    {
        Setup setup;
        setup.write("[Velorina]\r\nHraCas=10:00.0\r\n");
        // The time of the last change is kept as well as the content, so that rewriting the file
        // with the same bytes would also be noticed.
        const QDateTime before = QFileInfo(setup.ini()).lastModified();
        FormFixture fixture(setup.program());
        THlavniForm &form = fixture.create();
        // This is a copy of the record, not a reference, so it still holds the old values if the
        // save changes the window's own record.
        const ZaznamTypu hra = form.ZaznamHra;
        // An active Timer1 is what makes the clock count as running. Starting it directly avoids
        // the other effects of a real start.
        form.Timer1->start();
        // If the question whether to save were asked after all, it would be answered with Yes, and
        // the wrong save would show in the file.
        fixture.messages.defaultAnswer = MessageBoxResult::Yes;
        form.BitBtnNastaveniUlozitClick();
        form.Timer1->stop();

        // One message means the refusal alone: no question before it and no result after it.
        QCOMPARE(fixture.messages.shown.size(), 1);
        const auto &box = fixture.messages.shown.first();
        QCOMPARE(box.text,
            QStringLiteral("Uložit aktuální časové hodnoty (hra, timeout, přestávka) a nastavení "
                           "lze pouze při zastaveném čase!"));
        QCOMPARE(box.caption, kVersion + QStringLiteral(" - informace"));
        QCOMPARE(box.flags, 0x0030u);
        QCOMPARE(setup.read(), QByteArray("[Velorina]\r\nHraCas=10:00.0\r\n"));
        QCOMPARE(QFileInfo(setup.ini()).lastModified(), before);
        QCOMPARE(form.ZaznamHra, hra);
    }

    void noChangesNothing()
    {
        Setup setup;
        FormFixture fixture(setup.program());
        THlavniForm &form = fixture.create();
        // The field now differs from the record. Taking the fields over before the question is
        // answered would show in the comparison of ZaznamHra below.
        form.MaskEditStopCas->setFieldText(QStringLiteral("20:00.0"));
        const ZaznamTypu hra = form.ZaznamHra;
        // A single answer is enough, because after No there is no second message.
        fixture.messages.answers.enqueue(MessageBoxResult::No);
        form.BitBtnNastaveniUlozitClick();

        QCOMPARE(fixture.messages.shown.size(), 1);
        const auto &box = fixture.messages.shown.first();
        QCOMPARE(box.text,
            QStringLiteral("Chcete opravdu uložit aktuální časové hodnoty (hra, timeout, "
                           "přestávka) a nastavení?"));
        QCOMPARE(box.caption, kVersion + QStringLiteral(" - dotaz"));
        QCOMPARE(box.flags, 0x0024u);
        QVERIFY(!QFileInfo::exists(setup.ini()));
        QCOMPARE(form.ZaznamHra, hra);
        QCOMPARE(form.HraCas, QStringLiteral("30:00.0"));
        QCOMPARE(form.windowTitle(), kVersion + QStringLiteral(" - velorina.ini (nenalezen)"));
    }

    // Saving into a file that is not there creates it with the seventeen keys in save order.
    void yesCreatesTheFile()
    {
        Setup setup;
        FormFixture fixture(setup.program());
        THlavniForm &form = fixture.create();
        // The height of the clock band comes from the layout and differs with fonts and style, so
        // it is read from the window and not written down as a number.
        const int clockHeight = form.PanelCas->height();
        // It starts as false, so the test also fails if the hook below never runs. No override
        // cursor while a message is open means that the operator does not see a busy pointer when
        // asked to answer.
        bool cursorRestored = false;
        fixture.messages.whileOpen
            = [&] { cursorRestored = QGuiApplication::overrideCursor() == nullptr; };
        answerYes(fixture);
        form.BitBtnNastaveniUlozitClick();

        QVERIFY(cursorRestored);
        QCOMPARE(fixture.messages.shown.size(), 2);
        const auto &box = fixture.messages.shown.last();
        QCOMPARE(box.text, QStringLiteral("Uloženo do souboru: \"") + setup.ini() + u'"');
        QCOMPARE(box.caption, kVersion + QStringLiteral(" - informace"));
        QCOMPARE(box.flags, 0x0000u);
        // The position is taken from the window, since it depends on where the primary screen
        // lies, while the size is the fixed default.
        const QByteArray window = QStringLiteral("OknoPoziceX=%1\nOknoPoziceY=%2\n")
                                      .arg(form.pos().x())
                                      .arg(form.pos().y())
                                      .toLatin1()
            + "OknoSirka=926\nOknoVyska=359\n";
        QCOMPARE(setup.read(), savedDefaults(window, QByteArray::number(clockHeight)));
        // After the save the file exists, so "(nenalezen)" has to go from the title without the
        // window being created again.
        QCOMPARE(form.TitulekOkna, kVersion + QStringLiteral(" - velorina.ini"));
        QCOMPARE(form.windowTitle(), form.TitulekOkna);
    }

    // What the fields hold goes into the record of the kind shown, and from the records
    // into the file and the configured values.
    void currentKindTaken_data()
    {
        // The number is the index in ComboBoxTypCasu: 0 for the timeout, 1 for the game and 2 for
        // the break.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("down");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("stop");
        QTest::addColumn<QByteArray>("expected"); // the first six lines written

        // Counting down, the time saved is the one in the start field, so a game stopped on its
        // way is saved with its remaining 12:34.5 and not with the full 30:00.0.
        QTest::newRow("game counting down stopped at 12:34.5")
            << 1 << true << "12:34.5"
            << "00:00.0"
            << QByteArray("HraCas=12:34.5\nHraPozpatkuAN=1\nTimeoutCas=01:00.0\n"
                          "TimeoutPozpatkuAN=0\nPrestavkaCas=15:00.0\nPrestavkaPozpatkuAN=0\n");
        // Counting up, the stop field is saved. The 05:00.0 already reached has no key of its own
        // and does not appear in the file.
        QTest::newRow("game counting up saves its stop time")
            << 1 << false << "05:00.0"
            << "30:00.0"
            << QByteArray("HraCas=30:00.0\nHraPozpatkuAN=0\nTimeoutCas=01:00.0\n"
                          "TimeoutPozpatkuAN=0\nPrestavkaCas=15:00.0\nPrestavkaPozpatkuAN=0\n");
        // Only the kind shown takes its values from the fields; the lines of the game and the
        // break keep their defaults.
        QTest::newRow("timeout shown")
            << 0 << true << "00:45.0"
            << "00:00.0"
            << QByteArray("HraCas=30:00.0\nHraPozpatkuAN=0\nTimeoutCas=00:45.0\n"
                          "TimeoutPozpatkuAN=1\nPrestavkaCas=15:00.0\nPrestavkaPozpatkuAN=0\n");
        QTest::newRow("break shown")
            << 2 << false << "00:00.0"
            << "12:00.0"
            << QByteArray("HraCas=30:00.0\nHraPozpatkuAN=0\nTimeoutCas=01:00.0\n"
                          "TimeoutPozpatkuAN=0\nPrestavkaCas=12:00.0\nPrestavkaPozpatkuAN=0\n");
    }
    void currentKindTaken()
    {
        QFETCH(int, kind);
        QFETCH(bool, down);
        QFETCH(QString, start);
        QFETCH(QString, stop);
        QFETCH(QByteArray, expected);
        Setup setup;
        FormFixture fixture(setup.program());
        THlavniForm &form = fixture.create();
        // The window opens with the game, so the rows of kind 1 need no change. For the others the
        // change handler is called after the index is set, and before the fields are filled, so
        // that the values belong to the new kind.
        if (kind != form.ComboBoxTypCasu->currentIndex()) {
            form.ComboBoxTypCasu->setCurrentIndex(kind);
            form.ComboBoxTypCasuChange();
        }
        // The direction comes first and the times after it, so the row's times are the last thing
        // set, whatever the direction box does to the fields.
        form.Pozpatku->setChecked(down);
        form.MaskEditStopCas->setFieldText(stop);
        form.MaskEditStartCas->setFieldText(start);
        answerYes(fixture);
        form.BitBtnNastaveniUlozitClick();

        QVERIFY(setup.read().startsWith(newFileLines("[Velorina]\n" + expected)));
        // The order follows the index of the combo box, timeout first and game second. It is not
        // the order of the file, and the two arrays below must keep to it as well.
        ZaznamTypu *const records[]
            = { &form.ZaznamTimeout, &form.ZaznamHra, &form.ZaznamPrestavka };
        QCOMPARE(records[kind]->Delka, down ? start : stop);
        QCOMPARE(records[kind]->Pozpatku, down);
        // The configured values now are what was saved.
        const QString configured[] = { form.TimeoutCas, form.HraCas, form.PrestavkaCas };
        const bool directions[]
            = { form.TimeoutPozpatkuAN, form.HraPozpatkuAN, form.PrestavkaPozpatkuAN };
        QCOMPARE(configured[kind], down ? start : stop);
        QCOMPARE(directions[kind], down);
    }

    // Only the values change; every other byte of a hand-written file stays.
    void yesKeepsTheRestOfTheFile()
    {
        Setup setup;
        // The section and one key are in lower case, one value has spaces around it, and one byte
        // is not valid UTF-8, so a save that normalises or decodes the text would be caught. The
        // string is split after \x8e because the compiler would otherwise read the following "da"
        // as more digits of the escape.
        const QByteArray original = "; turnaj\r\n"
                                    "[Klub]\r\n"
                                    "Nazev=\x8e"
                                    "dar\r\n"
                                    "[velorina]\r\n"
                                    "Jazyk=en\r\n" // the language, written by hand only
                                    "velikost = 45 \r\n"
                                    "HraCas=20:00.0\r\n"
                                    "\r\n"
                                    "[Jine]\r\n"
                                    "X=1\r\n";
        setup.write(original);
        FormFixture fixture(setup.program());
        THlavniForm &form = fixture.create();
        // The new place and size give the four window keys values that neither the file nor the
        // defaults hold.
        form.move(100, 120);
        form.resize(1000, 400);
        answerYes(fixture);
        form.BitBtnNastaveniUlozitClick();
        // The keys found keep their place and spelling: "velikost = 45 " is matched in spite of
        // its case and is not written again as Velikost. The missing keys follow the section's
        // last key in save order, before the blank line that parts it from [Jine].
        const QByteArray expected = "; turnaj\r\n"
                                    "[Klub]\r\n"
                                    "Nazev=\x8e"
                                    "dar\r\n"
                                    "[velorina]\r\n"
                                    "Jazyk=en\r\n" // the language, written by hand only
                                    "velikost = 45 \r\n"
                                    "HraCas=20:00.0\r\n"
                                    "HraPozpatkuAN=0\r\n"
                                    "TimeoutCas=01:00.0\r\n"
                                    "TimeoutPozpatkuAN=0\r\n"
                                    "PrestavkaCas=15:00.0\r\n"
                                    "PrestavkaPozpatkuAN=0\r\n"
                                    "OknoPoziceX=100\r\n"
                                    "OknoPoziceY=120\r\n"
                                    "OknoSirka=1000\r\n"
                                    "OknoVyska=400\r\n"
                                    "OknoCasVyska="
            + QByteArray::number(form.PanelCas->height())
            + "\r\n"
              "BarvaCast=80ffff\r\n"
              "BarvaCislice=80ff80\r\n"
              "BarvaTrestySety=ff0000\r\n"
              "BarvaTimeouty=ffff00\r\n"
              "BarvaPozadi=000000\r\n"
              "\r\n"
              "[Jine]\r\n"
              "X=1\r\n";
        QCOMPARE(setup.read(), expected);
    }

    // A file saved by Windows tools with a byte-order mark loads its values, and a save
    // keeps its form: one [Velorina], the mark, and UTF-16 where it was UTF-16.
    void markedFileLoadsAndSaves_data()
    {
        QTest::addColumn<int>("encoding"); // QStringConverter::Encoding
        QTest::newRow("UTF-8 with mark") << int(QStringConverter::Utf8);
        QTest::newRow("UTF-16 LE") << int(QStringConverter::Utf16LE);
        QTest::newRow("UTF-16 BE") << int(QStringConverter::Utf16BE);
    }
    void markedFileLoadsAndSaves()
    {
        QFETCH(int, encoding);
        const auto as = QStringConverter::Encoding(encoding);
        // WriteBom makes the encoder put the mark in front, which it leaves out by default.
        QStringEncoder encode(as, QStringConverter::Flag::WriteBom);
        const QString original = QStringLiteral("[Velorina]\r\nHraCas=20:00.0\r\nVelikost=45\r\n"
                                                "[Klub]\r\nNazev=Žďár\r\n");
        Setup setup;
        setup.write(encode(original));
        FormFixture fixture(setup.program());
        THlavniForm &form = fixture.create();
        QCOMPARE(form.HraCas, QStringLiteral("20:00.0"));
        // The section header comes straight after the mark. If the mark were taken as part of that
        // line, the section would not be found and the default 30 would be here.
        QCOMPARE(form.SpinEditVelikost->value(), 45);

        answerYes(fixture);
        form.BitBtnNastaveniUlozitClick();
        QCOMPARE(fixture.messages.shown.last().text,
            QStringLiteral("Uloženo do souboru: \"") + setup.ini() + u'"');
        // Read back with the mark as a character, so that its loss would show.
        QStringDecoder decode(as, QStringConverter::Flag::ConvertInitialBom);
        const QString text = decode(setup.read());
        QVERIFY(!decode.hasError());
        // A header hidden by the mark would make the save add a second section, so exactly one
        // must remain.
        QCOMPARE(text.count(QStringLiteral("[Velorina]")), 1);
        // The two keys in the file stay first, and the missing ones begin after them with
        // HraPozpatkuAN.
        QVERIFY2(text.startsWith(QStringLiteral("\uFEFF[Velorina]\r\nHraCas=20:00.0\r\n"
                                                "Velikost=45\r\nHraPozpatkuAN=0\r\n")),
            qPrintable(text));
        // There is no blank line before [Klub] here, so the last new key stands directly above it.
        // The name with its accents shows that the rest of the text came through the encoding
        // unharmed.
        QVERIFY2(text.endsWith(QStringLiteral("BarvaPozadi=000000\r\n[Klub]\r\nNazev=Žďár\r\n")),
            qPrintable(text));
    }

    void readOnlyFileReported()
    {
        Setup setup;
        const QByteArray original = "[Velorina]\r\nHraCas=20:00.0\r\n";
        setup.write(original);
#ifdef Q_OS_UNIX
        // Only the file is protected and the folder stays writable. The refusal must therefore
        // come from the file's own mode, unlike in the tests with a write-protected folder.
        QCOMPARE(::chmod(QFile::encodeName(setup.ini()).constData(), 0444), 0);
#else
        QVERIFY(QFile::setPermissions(setup.ini(), QFileDevice::ReadOwner | QFileDevice::ReadUser));
#endif
        FormFixture fixture(setup.program());
        THlavniForm &form = fixture.create();
        const QString caption = form.windowTitle();
        // 25:00.0 differs from the 20:00.0 in the file and from the default, so it can be followed
        // into the record and the configured value below.
        form.MaskEditStopCas->setFieldText(QStringLiteral("25:00.0"));
        bool cursorRestored = false;
        fixture.messages.whileOpen
            = [&] { cursorRestored = QGuiApplication::overrideCursor() == nullptr; };
        // The second answer is used up by the error message here, which takes the place of the one
        // that reports success.
        answerYes(fixture);
        form.BitBtnNastaveniUlozitClick();

        QVERIFY(cursorRestored);
        QCOMPARE(fixture.messages.shown.size(), 2);
        const auto &box = fixture.messages.shown.last();
        QCOMPARE(box.text,
            QStringLiteral("Chyba při ukládání do souboru: \"") + setup.ini()
                + QStringLiteral("\"!\n\nChyba: EIniFileException Unable to write to ")
                + setup.ini());
        QCOMPARE(box.caption, kVersion + QStringLiteral(" - kritická chyba"));
        QCOMPARE(box.flags, 0x0010u);
        QCOMPARE(setup.read(), original);
        // A failed save leaves the title alone, since the file is still there under the same name.
        QCOMPARE(form.windowTitle(), caption);
        // The record and the first value were taken before the write failed.
        QCOMPARE(form.ZaznamHra.Delka, QStringLiteral("25:00.0"));
        // The values taken over before the write are not rolled back: the window goes on with
        // 25:00.0 while the file still says 20:00.0.
        QCOMPARE(form.HraCas, QStringLiteral("25:00.0"));
        QCOMPARE(form.HraPozpatkuAN, false);
    }

    void missingFolderReported()
    {
        Setup setup;
        // As typed: with backslashes on Windows, where the caption then keeps the name alone.
        const QString path
            = QDir::toNativeSeparators(setup.dir.filePath(QStringLiteral("no/such/turnaj.ini")));
#ifdef Q_OS_WIN
        const QString shown = QStringLiteral("turnaj.ini");
#else
        const QString shown = path;
#endif
        FormFixture fixture(setup.program(), { path });
        THlavniForm &form = fixture.create();
        answerYes(fixture);
        form.BitBtnNastaveniUlozitClick();
        // The message shows the path as it was typed, with the platform's own separators, even
        // where the title shortens it to the name.
        QCOMPARE(fixture.messages.shown.last().text,
            QStringLiteral("Chyba při ukládání do souboru: \"") + path
                + QStringLiteral("\"!\n\nChyba: EIniFileException Unable to write to ") + path);
        // Nothing was written, so the file still counts as not found after the save.
        QCOMPARE(form.windowTitle(),
            kVersion + QStringLiteral(" - ") + shown + QStringLiteral(" (nenalezen)"));
    }

    // Saved and loaded again, everything the file keeps comes back.
    void roundTrip()
    {
        Setup setup;
        // The window and the display, as the first window leaves them.
        const QStringList aspects { "place", "size", "velikost", "cast", "cislice", "trestysety",
            "timeouty", "pozadi" };
        QStringList saved;
        {
            // The inner scope destroys the first window before the second is created, so the
            // values can reach the second one only through the file.
            FormFixture fixture(setup.program());
            THlavniForm &form = fixture.create();
            form.move(140, 90);
            form.resize(1100, 450);
            form.SpinEditVelikost->setValue(55);
            // The channels differ from one another in each colour, so a mix-up of red, green and
            // blue or of two keys would show after loading.
            form.PBarvaCastUtkani(QColor(0x11, 0x22, 0x33));
            form.PBarvaCislice(QColor(0x44, 0x55, 0x66));
            form.PBarvaTrestySety(QColor(0x77, 0x88, 0x99));
            form.PBarvaTimeouty(QColor(0xaa, 0xbb, 0xcc));
            form.PBarvaPozadi(QColor(0xdd, 0xee, 0xff));
            // The timeout is set first and then left for the game. Its 00:40.0 and its direction
            // must survive that change in the timeout's own record, because at the time of the
            // save the fields show the game.
            form.ComboBoxTypCasu->setCurrentIndex(0);
            form.ComboBoxTypCasuChange();
            form.Pozpatku->setChecked(true);
            form.MaskEditStartCas->setFieldText(QStringLiteral("00:40.0"));
            form.ComboBoxTypCasu->setCurrentIndex(1);
            form.ComboBoxTypCasuChange();
            form.Pozpatku->setChecked(true);
            form.MaskEditStartCas->setFieldText(QStringLiteral("12:34.5"));
            answerYes(fixture);
            form.BitBtnNastaveniUlozitClick();
            // The question and the result; a save that was refused would have shown a single
            // message.
            QCOMPARE(fixture.messages.shown.size(), 2);
            for (const QString &aspect : aspects)
                saved.append(observe(form, aspect));
        }
        FormFixture again(setup.program());
        THlavniForm &form = again.create();
        // Only the length and the direction are in the file. Counting down, loading makes the
        // start 12:34.5 and the stop 00:00.0 from them.
        QCOMPARE(observe(form, "hra"), QStringLiteral("12:34.5|1|12:34.5|00:00.0|12:34.5|1"));
        QCOMPARE(observe(form, "timeout"), QStringLiteral("00:40.0|1|00:40.0|00:00.0|00:40.0|1"));
        QCOMPARE(observe(form, "fields"), QStringLiteral("12:34.5|00:00.0|1"));
        for (qsizetype i = 0; i < aspects.size(); ++i)
            QCOMPARE(observe(form, aspects[i]), saved[i]);
        // The comparison above would also pass if both windows had ignored a setting in the same
        // way, so the main values are checked once more against the numbers set.
        QCOMPARE(observe(form, "place"), QStringLiteral("140,90"));
        QCOMPARE(observe(form, "size"), QStringLiteral("1100x450"));
        QCOMPARE(observe(form, "velikost"), QStringLiteral("55 55pt"));
        QCOMPARE(observe(form, "pozadi"), QStringLiteral("ddeeff ddeeff"));
    }
};

// The test class with its Q_OBJECT is defined in this source file and not in a header, so the
// generated moc code has to be included below it.
QTEST_MAIN(TestFormSettings)
#include "tst_form_settings.moc"
