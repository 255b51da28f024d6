/*
 * Checks how settings travel between text in an ini file and the values of LoadedSettings. The
 * first tests take the text forms alone: integers, flags and colours, in both directions. The
 * later ones go through real files in a temporary folder, calling loadSettings and saveSettings on
 * an IniFile and comparing whole sets of values, including a missing file, unreadable values and a
 * write that fails. SettingsKeys ties the two halves together, as it holds the name and default of
 * each key.
 */
#include "clock/error.h"
#include "settings/color_text.h"
#include "settings/ini_file.h"
#include "settings/settings_values.h"
#include "settings/text_forms.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

// Lets the optional serve as a column type in addColumn and QFETCH. The macro has to stand at
// global scope, ahead of the first use.
Q_DECLARE_METATYPE(std::optional<int>)

class TestSettingsForms : public QObject
{
    Q_OBJECT

private:
    // One folder serves the whole test object and is removed with it. Tests that write into it
    // share its names, so a file may be left over from an earlier test; missing.ini must therefore
    // not be created by any of them.
    QTemporaryDir m_dir;

    // Writes the bytes to forms.ini and returns its path, or a null string if the file cannot be
    // opened. Each call replaces the previous content, so a path from an earlier call then leads
    // to the new text. The QFile closes on return, which puts the bytes on disk before the caller
    // reads them.
    QString fileWith(const QByteArray &content)
    {
        const QString path = m_dir.filePath(QStringLiteral("forms.ini"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QString();
        file.write(content);
        return path;
    }
    static Barva rgb(int red, int green, int blue)
    {
        // Red sits in the lowest byte and blue in the third: rgb(0x12, 0x34, 0x56) is 0x563412.
        // That is the reverse of the order in the hex text, so the tests would catch a swap of red
        // and blue.
        return Barva(red + green * 256 + blue * 65536);
    }

private Q_SLOTS:
    void integerFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<int>>("value");
        // Rows must supply exactly the column's type, so failures use this typed empty optional
        // and successes wrap their number; a bare int would not match the column.
        const std::optional<int> none;
        QTest::newRow("decimal") << "42" << std::optional(42);
        QTest::newRow("zero") << "0" << std::optional(0);
        QTest::newRow("leading zeros") << "007" << std::optional(7);
        QTest::newRow("minus") << "-3" << std::optional(-3);
        QTest::newRow("plus") << "+4" << std::optional(4);
        QTest::newRow("blanks around") << " 7 " << std::optional(7);
        // Hex needs a prefix, $ or 0x, and either case of letter is accepted: 1F is 16 + 15 = 31.
        // A sign goes with decimal only, as the signed hex row shows.
        QTest::newRow("dollar hex") << "$1F" << std::optional(31);
        QTest::newRow("dollar hex lower") << "$1f" << std::optional(31);
        QTest::newRow("0x hex") << "0x1f" << std::optional(31);
        QTest::newRow("0X hex") << "0X1F" << std::optional(31);
        QTest::newRow("largest") << "2147483647" << std::optional(2147483647);
        // 2147483648 does not fit an int, so the literal is made a long long, negated and then
        // cast.
        QTest::newRow("smallest") << "-2147483648" << std::optional(int(-2147483648LL));
        QTest::newRow("largest hex") << "$7FFFFFFF" << std::optional(2147483647);
        QTest::newRow("empty") << "" << none;
        QTest::newRow("blanks only") << "   " << none;
        QTest::newRow("word") << "abc" << none;
        QTest::newRow("exponent") << "1e3" << none;
        QTest::newRow("trailing letters") << "12abc" << none;
        QTest::newRow("inner blank") << "1 2" << none;
        QTest::newRow("decimal point") << "1.0" << none;
        QTest::newRow("sign alone") << "-" << none;
        QTest::newRow("two signs") << "+-3" << none;
        QTest::newRow("dollar alone") << "$" << none;
        QTest::newRow("0x alone") << "0x" << none;
        QTest::newRow("signed hex") << "-$1F" << none;
        QTest::newRow("bad hex digit") << "$1G" << none;
        QTest::newRow("hex without prefix") << "1F" << none;
        QTest::newRow("too large") << "2147483648" << none;
        QTest::newRow("too small") << "-2147483649" << none;
        // Hex is held to the same range as decimal: $80000000 is 2147483648, one above the largest
        // int, and is refused instead of wrapping to a negative number.
        QTest::newRow("hex too large") << "$80000000" << none;
        QTest::newRow("far too large") << "99999999999999999999999" << none;
        // U+0663 is an Arabic-Indic digit. Unicode counts it as a digit, but the form takes ASCII
        // digits only.
        QTest::newRow("non-latin digit") << QString(QChar(0x0663)) << none;
    }
    void integerFromText()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<int>, value);
        // The leading :: is needed because this method has the same name as the function and hides
        // it inside the class.
        QCOMPARE(::integerFromText(text), value);
    }

    void flagFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("flag");
        // A flag is on when its text reads as an integer other than zero, so -1 and $10 count as
        // on. Words are not integers and give off, even "true"; so does 1.5.
        QTest::newRow("1") << "1" << true;
        QTest::newRow("2") << "2" << true;
        QTest::newRow("-1") << "-1" << true;
        QTest::newRow("hex") << "$10" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("hex zero") << "0x0" << false;
        QTest::newRow("yes") << "yes" << false;
        QTest::newRow("true") << "true" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("1.5") << "1.5" << false;
    }
    void flagFromText()
    {
        QFETCH(QString, text);
        QFETCH(bool, flag);
        QCOMPARE(::flagFromText(text), flag);
    }

    void writtenForms_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("expected");
        // The function under test runs here, while the table is built; the test method then
        // compares two finished texts.
        QTest::newRow("positive") << integerText(1234) << "1234";
        QTest::newRow("zero") << integerText(0) << "0";
        QTest::newRow("negative") << integerText(-56) << "-56";
        QTest::newRow("smallest") << integerText(int(-2147483648LL)) << "-2147483648";
        QTest::newRow("true") << flagText(true) << "1";
        QTest::newRow("false") << flagText(false) << "0";
    }
    void writtenForms()
    {
        QFETCH(QString, written);
        QFETCH(QString, expected);
        QCOMPARE(written, expected);
        // What is written reads back as itself.
        QCOMPARE(integerText(*::integerFromText(written)), expected);
    }

    void hexNaBarvu_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Barva>("barva");
        // The text is cut into pairs of characters from the left, for red, green and blue. A pair
        // that is not hex counts as 0 without spoiling the others.
        QTest::newRow("light green") << "80ff80" << rgb(0x80, 0xff, 0x80);
        QTest::newRow("red first") << "ff0000" << rgb(0xff, 0, 0);
        QTest::newRow("blue last") << "0000ff" << rgb(0, 0, 0xff);
        QTest::newRow("mixed") << "123456" << rgb(0x12, 0x34, 0x56);
        QTest::newRow("upper case") << "ABCDEF" << rgb(0xab, 0xcd, 0xef);
        QTest::newRow("mixed case") << "aBcDeF" << rgb(0xab, 0xcd, 0xef);
        // The hash takes a place of its own: the pairs become #8, 0f and f8, giving 0, 0x0f and
        // 0xf8, and the last 0 falls beyond six characters.
        QTest::newRow("hash shifts the pairs") << "#80ff80" << rgb(0, 0x0f, 0xf8);
        QTest::newRow("empty") << "" << rgb(0, 0, 0);
        QTest::newRow("one digit") << "8" << rgb(8, 0, 0);
        // A digit left over at the end is a value by itself, not the high half of a pair: 80f
        // gives green 0x0f, not 0xf0.
        QTest::newRow("three digits") << "80f" << rgb(0x80, 0x0f, 0);
        QTest::newRow("five digits") << "80ff8" << rgb(0x80, 0xff, 8);
        QTest::newRow("beyond six ignored") << "80ff80zz" << rgb(0x80, 0xff, 0x80);
        // A general number parser might take -1 or a blank before a digit. Here both characters
        // must be hex digits, so the pair -1 gives red 0, and in the next row the pair of blank
        // and 0 gives green 0.
        QTest::newRow("sign in a pair") << "-1ff00" << rgb(0, 0xff, 0);
        QTest::newRow("blank in a pair") << "ff 0ff" << rgb(0xff, 0, 0xff);
        QTest::newRow("0x prefix") << "0xff00" << rgb(0, 0xff, 0);
        QTest::newRow("letter beyond f") << "g0ff00" << rgb(0, 0xff, 0);
    }
    void hexNaBarvu()
    {
        QFETCH(QString, text);
        QFETCH(Barva, barva);
        QCOMPARE(HexNaBarvu(text), barva);
    }

    void barvaNaHex_data()
    {
        QTest::addColumn<Barva>("barva");
        QTest::addColumn<QString>("text");
        QTest::newRow("black") << Barva(0) << "000000";
        QTest::newRow("red") << Barva(0x0000ff) << "ff0000";
        QTest::newRow("blue") << Barva(0xff0000) << "0000ff";
        QTest::newRow("leading zeros, lower case") << Barva(0x0a0b0c) << "0c0b0a";
        // 0xff563412 holds 0x12, 0x34 and 0x56 from the lowest byte up, and the 0xff on top is
        // dropped.
        QTest::newRow("highest byte ignored") << Barva(0xff563412) << "123456";
        QTest::newRow("white") << Barva(0xffffff) << "ffffff";
    }
    void barvaNaHex()
    {
        QFETCH(Barva, barva);
        QFETCH(QString, text);
        QCOMPARE(BarvaNaHex(barva), text);
        // The mask is needed for the row with a highest byte set, as the text has no place for
        // that byte.
        QCOMPARE(HexNaBarvu(BarvaNaHex(barva)), barva & 0xffffff);
    }

    // One table names every key: no key twice in a section, each default in its key's own
    // form, and a file without the key reads as that default.
    void keyTable()
    {
        const QList<SettingsKey> keys = SettingsKeys::all();
        QSet<QString> seen;
        for (const SettingsKey &key : keys) {
            // Lower case on both parts makes names that differ only in case count as the same key.
            const QString where = key.sectionName().toLower() + u'/' + key.keyName().toLower();
            QVERIFY2(!seen.contains(where), qPrintable(where));
            seen.insert(where);
            // An IniFile on a path that does not exist is valid input and reads as having no keys.
            QCOMPARE(readKey(IniFile(m_dir.filePath("missing.ini")), key), key.defaultValue());
        }
        // The total is 50, the first 17 being the fields of LoadedSettings. A key added to the
        // table or taken from it has to be counted here too.
        QCOMPARE(keys.size(), 17 + 2 + 4 + 4 + 23);
        QCOMPARE(SettingsKeys::keyOf(&LoadedSettings::OknoSirka).defaultDecimal(), 926);
        QCOMPARE(SettingsKeys::PrenosPort.defaultInteger(), 8036);
    }

    void defaultsWithoutFile()
    {
        const LoadedSettings n = loadSettings(IniFile(m_dir.filePath("missing.ini")));
        // The defaults are spelled out instead of being compared with a fresh LoadedSettings, so a
        // default changed by accident fails here.
        QCOMPARE(n.HraCas, QStringLiteral("30:00.0"));
        QCOMPARE(n.HraPozpatkuAN, false);
        QCOMPARE(n.TimeoutCas, QStringLiteral("01:00.0"));
        QCOMPARE(n.TimeoutPozpatkuAN, false);
        QCOMPARE(n.PrestavkaCas, QStringLiteral("15:00.0"));
        QCOMPARE(n.PrestavkaPozpatkuAN, false);
        QCOMPARE(n.OknoPoziceX, 30);
        QCOMPARE(n.OknoPoziceY, 30);
        QCOMPARE(n.OknoSirka, 926);
        QCOMPARE(n.OknoVyska, 359);
        QCOMPARE(n.OknoCasVyska, 110);
        QCOMPARE(n.Velikost, 30);
        QCOMPARE(n.BarvaCislice, rgb(0x80, 0xff, 0x80));
        QCOMPARE(n.BarvaCast, rgb(0x80, 0xff, 0xff));
        QCOMPARE(n.BarvaTrestySety, rgb(0xff, 0, 0));
        QCOMPARE(n.BarvaTimeouty, rgb(0xff, 0xff, 0));
        QCOMPARE(n.BarvaPozadi, rgb(0, 0, 0));
    }

    void everyKeyRead()
    {
        // The section name is in capitals here and in mixed case in the next test, and both are
        // read, so its case does not matter. The CRLF line ends must not become part of a value.
        const QString path = fileWith("[VELORINA]\r\n"
                                      "HraCas=12:34.5\r\n"
                                      "HraPozpatkuAN=1\r\n"
                                      "TimeoutCas=00:30.0\r\n"
                                      "TimeoutPozpatkuAN=-1\r\n"
                                      "PrestavkaCas=xx\r\n"
                                      "PrestavkaPozpatkuAN=2\r\n"
                                      "OknoPoziceX=-20\r\n"
                                      "OknoPoziceY=$10\r\n"
                                      "OknoSirka=1200\r\n"
                                      "OknoVyska=0x200\r\n"
                                      "OknoCasVyska=150\r\n"
                                      "Velikost=1000\r\n"
                                      "BarvaCislice=010203\r\n"
                                      "BarvaCast=A0B0C0\r\n"
                                      "BarvaTrestySety=ffffff\r\n"
                                      "BarvaTimeouty=000001\r\n"
                                      "BarvaPozadi=102030\r\n");
        const LoadedSettings n = loadSettings(IniFile(path));
        QCOMPARE(n.HraCas, QStringLiteral("12:34.5"));
        QCOMPARE(n.HraPozpatkuAN, true);
        QCOMPARE(n.TimeoutCas, QStringLiteral("00:30.0"));
        QCOMPARE(n.TimeoutPozpatkuAN, true);
        QCOMPARE(n.PrestavkaCas, QStringLiteral("xx")); // times go on untested
        QCOMPARE(n.PrestavkaPozpatkuAN, true);
        QCOMPARE(n.OknoPoziceX, -20);
        // $10 is 16, and 0x200 further down is 512: the window keys accept the hex forms as well.
        QCOMPARE(n.OknoPoziceY, 16);
        QCOMPARE(n.OknoSirka, 1200);
        QCOMPARE(n.OknoVyska, 512);
        QCOMPARE(n.OknoCasVyska, 150);
        QCOMPARE(n.Velikost, 1000); // clamped where it is applied
        QCOMPARE(n.BarvaCislice, rgb(1, 2, 3));
        QCOMPARE(n.BarvaCast, rgb(0xa0, 0xb0, 0xc0));
        QCOMPARE(n.BarvaTrestySety, rgb(0xff, 0xff, 0xff));
        QCOMPARE(n.BarvaTimeouty, rgb(0, 0, 1));
        QCOMPARE(n.BarvaPozadi, rgb(0x10, 0x20, 0x30));
    }

    // A value that cannot be read in its kind's form gives the key's default; an empty
    // colour text is black, as HexNaBarvu reads it.
    void badValues()
    {
        const QString path = fileWith("[Velorina]\n"
                                      "HraCas=\n"
                                      "HraPozpatkuAN=yes\n"
                                      "TimeoutPozpatkuAN=true\n"
                                      "OknoPoziceX=abc\n"
                                      "OknoPoziceY=\n"
                                      "OknoSirka=1e3\n"
                                      "OknoVyska=12.5\n"
                                      "OknoCasVyska=-\n"
                                      "Velikost=0x\n"
                                      "BarvaPozadi=\n"
                                      "BarvaCislice=zzzzzz\n");
        const LoadedSettings n = loadSettings(IniFile(path));
        // Starts from the defaults and changes just the fields whose text does not fall back to
        // them, so the comparison at the end covers the other keys as well.
        LoadedSettings expected;
        expected.HraCas = QString(); // an empty time is a time text like any other
        expected.BarvaPozadi = 0;
        // Colours have no unreadable form: the three pairs zz each give 0, so the result is black
        // and not the light green default.
        expected.BarvaCislice = 0;
        QCOMPARE(n.HraCas, expected.HraCas);
        QCOMPARE(n.HraPozpatkuAN, false);
        QCOMPARE(n.TimeoutPozpatkuAN, false);
        QVERIFY(n == expected);
    }

    // Every value, none of them its default, is written in its form and read back as it was:
    // a value the table left out would come back as its default.
    void savedValuesReadBack()
    {
        // A field added to LoadedSettings needs a value here that differs from its default, or its
        // loss in saving would go unnoticed.
        LoadedSettings values;
        values.HraCas = QStringLiteral("12:34.5");
        values.HraPozpatkuAN = true;
        values.TimeoutCas = QStringLiteral("00:45.0");
        values.TimeoutPozpatkuAN = true;
        values.PrestavkaCas = QStringLiteral("05:00.0");
        values.PrestavkaPozpatkuAN = true;
        values.OknoPoziceX = -40;
        values.OknoPoziceY = 1200;
        values.OknoSirka = 1500;
        values.OknoVyska = 700;
        values.OknoCasVyska = 240;
        values.Velikost = 55;
        values.BarvaCast = rgb(1, 2, 3);
        values.BarvaCislice = rgb(4, 5, 6);
        values.BarvaTrestySety = rgb(7, 8, 9);
        values.BarvaTimeouty = rgb(0xa, 0xb, 0xc);
        values.BarvaPozadi = rgb(0xd, 0xe, 0xf);
        const QString path = m_dir.filePath(QStringLiteral("saved.ini"));
        IniFile ini(path);
        LoadedSettings taken;
        saveSettings(ini, values, taken);
        // saveSettings copies the values it handled into taken; after a full save the two are
        // equal.
        QVERIFY(taken == values);
        // A second IniFile reads the path afresh, so this compares what reached the disk, not what
        // the first object may hold in memory.
        QVERIFY(loadSettings(IniFile(path)) == values);
    }

    // A write that fails ends the save: the value of the key tried is taken, the rest stay
    // as they were.
    void failedSaveTakesWhatItTried()
    {
        // The folders no and such do not exist, so the file cannot be created and the first write
        // throws Error.
        IniFile ini(m_dir.filePath(QStringLiteral("no/such/folder.ini")));
        LoadedSettings values;
        values.HraCas = QStringLiteral("01:00.0");
        values.HraPozpatkuAN = true;
        LoadedSettings taken;
        QVERIFY_THROWS_EXCEPTION(Error, saveSettings(ini, values, taken));
        QCOMPARE(taken.HraCas, values.HraCas);
        // True was asked for, so false shows that the save stopped before this key. The check
        // relies on HraCas being tried ahead of HraPozpatkuAN.
        QCOMPARE(taken.HraPozpatkuAN, false);
        // A failed save must not create the missing folders either.
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("no"))));
    }
};

QTEST_GUILESS_MAIN(TestSettingsForms)
#include "tst_settings_forms.moc"
