#include "settings/ini_file.h"
#include "support/fakes.h"
#include "ui/hotkey_table.h"
#include "ui/widgets/spin_edit.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The combinations the operator may give the seventeen actions in the settings file's
// [Klavesy] section, and what the window registers from them.
class TestHotkeySettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void namesAndDefaults();
    void readsTheSection_data();
    void readsTheSection();
    void windowRegistersWhatTheFileSays();
    void savingLeavesTheSectionAlone_data();
    void savingLeavesTheSectionAlone();
};

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeAll(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// "id=Ctrl+D" for every action that has a combination, in the order of the ids.
QStringList bindingTexts(const HotkeyBindings &keys)
{
    QStringList texts;
    for (const HotkeyBinding &binding : keys.bindings)
        texts << QStringLiteral("%1=%2").arg(binding.id).arg(combinationText(binding.combination));
    return texts;
}

} // namespace

void TestHotkeySettings::namesAndDefaults()
{
    QStringList table;
    for (const HotkeyAction &action : hotkeyActions()) {
        table << QStringLiteral("%1 %2=%3")
                     .arg(action.id)
                     .arg(action.name, combinationText(action.defaultCombination));
    }
    QCOMPARE(table,
        (QStringList { "1 CasStartStop=Ctrl+Space", "2 SkoreDomaciPlus=Ctrl+D",
            "3 SkoreDomaciMinus=Ctrl+Alt+D", "4 SkoreHostePlus=Ctrl+H",
            "5 SkoreHosteMinus=Ctrl+Alt+H", "6 TrestySetyDomaciPlus=Ctrl+F5",
            "7 TrestySetyDomaciMinus=Ctrl+Alt+F5", "8 TrestySetyHostePlus=Ctrl+F8",
            "9 TrestySetyHosteMinus=Ctrl+Alt+F8", "10 TimeoutyDomaciPlus=Ctrl+F1",
            "11 TimeoutyDomaciMinus=Ctrl+Alt+F1", "12 TimeoutyHostePlus=Ctrl+F12",
            "13 TimeoutyHosteMinus=Ctrl+Alt+F12", "14 PrepnoutNaTimeout=Ctrl+T",
            "15 VelikostPlus=Ctrl+Up", "16 VelikostMinus=Ctrl+Down", "17 SchovatObnovit=Ctrl+Q" }));
}

void TestHotkeySettings::readsTheSection_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("changed"); // "id=text" apart from the defaults, "id=" for none
    QTest::addColumn<QStringList>("problems");

    QTest::newRow("no section") << QByteArray("[Velorina]\r\nHraCas=20:00.0\r\n") << QStringList()
                                << QStringList();
    QTest::newRow("the defaults written out")
        << QByteArray("[Klavesy]\r\nSkoreDomaciMinus=Ctrl+Alt+D\r\nCasStartStop=Ctrl+Space\r\n")
        << QStringList() << QStringList();
    QTest::newRow("another combination")
        << QByteArray("[Klavesy]\r\nTimeoutyDomaciMinus=Ctrl+Shift+F1\r\n")
        << QStringList { "11=Ctrl+Shift+F1" } << QStringList();
    QTest::newRow("any case, order, blanks and quotes")
        << QByteArray("[klavesy]\r\n  skoredomaciminus = \"alt+ctrl+j\"  \r\n")
        << QStringList { "3=Ctrl+Alt+J" } << QStringList();
    QTest::newRow("keys of another section do not count")
        << QByteArray("[Velorina]\r\nCasStartStop=Ctrl+X\r\n[Klavesy]\r\n") << QStringList()
        << QStringList();
    QTest::newRow("no such key")
        << QByteArray("[Klavesy]\r\nSkoreHostePlus=Ctrl+Foo\r\n") << QStringList()
        << QStringList { "[Klavesy] SkoreHostePlus=Ctrl+Foo: nečitelná kombinace kláves, "
                         "platí výchozí Ctrl+H" };
    QTest::newRow("two combinations")
        << QByteArray("[Klavesy]\r\nSchovatObnovit=Ctrl+Q, Ctrl+W\r\n") << QStringList()
        << QStringList { "[Klavesy] SchovatObnovit=Ctrl+Q, Ctrl+W: nečitelná kombinace "
                         "kláves, platí výchozí Ctrl+Q" };
    QTest::newRow("modifiers without a key")
        << QByteArray("[Klavesy]\r\nVelikostPlus=Ctrl+Alt\r\n") << QStringList()
        << QStringList { "[Klavesy] VelikostPlus=Ctrl+Alt: nečitelná kombinace kláves, "
                         "platí výchozí Ctrl+Up" };
    QTest::newRow("empty") << QByteArray("[Klavesy]\r\nCasStartStop=\r\n") << QStringList()
                           << QStringList {
                                  "[Klavesy] CasStartStop=: nečitelná kombinace kláves, platí "
                                  "výchozí Ctrl+Space"
                              };
    QTest::newRow("given away from another action's default")
        << QByteArray("[Klavesy]\r\nCasStartStop=Ctrl+D\r\n") << QStringList { "1=Ctrl+D", "2=" }
        << QStringList { "[Klavesy] SkoreDomaciPlus: výchozí Ctrl+D má CasStartStop, akce "
                         "zůstává bez klávesy" };
    QTest::newRow("two actions swap")
        << QByteArray("[Klavesy]\r\nSkoreDomaciPlus=Ctrl+Alt+D\r\nSkoreDomaciMinus=Ctrl+D\r\n")
        << QStringList { "2=Ctrl+Alt+D", "3=Ctrl+D" } << QStringList();
    QTest::newRow("one combination for two actions")
        << QByteArray("[Klavesy]\r\nVelikostPlus=Ctrl+PgUp\r\nVelikostMinus=Ctrl+PgUp\r\n")
        << QStringList { "15=Ctrl+PgUp" }
        << QStringList { "[Klavesy] VelikostMinus=Ctrl+PgUp: kombinaci už má VelikostPlus, "
                         "platí výchozí Ctrl+Down" };
}

void TestHotkeySettings::readsTheSection()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, changed);
    QFETCH(QStringList, problems);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("velorina.ini"));
    writeAll(path, file);
    const HotkeyBindings keys = readHotkeyBindings(IniFile(path));

    QStringList expected;
    for (const HotkeyAction &action : hotkeyActions()) {
        QString text = QStringLiteral("%1=%2").arg(action.id).arg(
            combinationText(action.defaultCombination));
        for (const QString &change : changed) {
            if (change.section(QLatin1Char('='), 0, 0).toInt() == action.id)
                text = change;
        }
        if (!text.endsWith(QLatin1Char('=')))
            expected << text;
    }
    QCOMPARE(bindingTexts(keys), expected);
    QCOMPARE(keys.problems, problems);
    for (const HotkeyBinding &binding : keys.bindings) {
        const bool isDefault
            = binding.combination == hotkeyActions()[binding.id - 1].defaultCombination;
        QCOMPARE(binding.configured, !isDefault);
    }
}

void TestHotkeySettings::windowRegistersWhatTheFileSays()
{
    QTemporaryDir dir;
    FormFixture fixture(dir.filePath(QStringLiteral("velorina")));
    writeAll(dir.filePath(QStringLiteral("velorina.ini")),
        "[Velorina]\r\nHraCas=20:00.0\r\n[Klavesy]\r\nSkoreDomaciMinus=Ctrl+Shift+D\r\n"
        "CasStartStop=Ctrl+Nic\r\n");
    THlavniForm &form = fixture.create();

    QCOMPARE(form.HraCas, QStringLiteral("20:00.0"));
    QCOMPARE(fixture.hotkeys.registered.value(3),
        qMakePair(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_D));
    QCOMPARE(fixture.hotkeys.registered.value(1),
        qMakePair(Qt::KeyboardModifiers(Qt::ControlModifier), Qt::Key_Space));
    QCOMPARE(fixture.hotkeys.attempted,
        QList<int>({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17 }));

    // The action stays the one of its id, whatever its combination.
    fixture.hotkeys.press(2);
    fixture.hotkeys.press(2);
    fixture.hotkeys.press(3);
    QCOMPARE(form.SpinEditSkoreDomaci->value(), 1);
}

void TestHotkeySettings::savingLeavesTheSectionAlone_data()
{
    QTest::addColumn<QByteArray>("file");

    QTest::newRow("without the section") << QByteArray("[Velorina]\r\nVelikost=100\r\n");
    QTest::newRow("with the section, unreadable value and all")
        << QByteArray("[Klavesy]\r\nCasStartStop = Ctrl+Nic\r\n; kept\r\n"
                      "SkoreDomaciMinus=Ctrl+Shift+D\r\n\r\n[Velorina]\r\nVelikost=100\r\n");
}

void TestHotkeySettings::savingLeavesTheSectionAlone()
{
    QFETCH(QByteArray, file);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("velorina.ini"));
    writeAll(path, file);
    FormFixture fixture(dir.filePath(QStringLiteral("velorina")));
    THlavniForm &form = fixture.create();
    fixture.messages.answers.enqueue(MessageBoxResult::Yes);
    fixture.messages.answers.enqueue(MessageBoxResult::Ok);
    form.BitBtnNastaveniUlozitClick();
    QCOMPARE(fixture.messages.shown.last().text,
        QStringLiteral("Uloženo do souboru: \"") + path + QLatin1Char('"'));

    const QByteArray saved = readAll(path);
    QVERIFY(saved.contains("HraPozpatkuAN=0"));
    // Exactly the section's lines as they were, and nothing added to it.
    const qsizetype from = file.indexOf("[Klavesy]");
    const QByteArray section
        = from < 0 ? QByteArray() : file.mid(from, file.indexOf("\r\n\r\n", from) + 4 - from);
    QCOMPARE(saved.count("[Klavesy]"), section.isEmpty() ? 0 : 1);
    QVERIFY(saved.contains(section));
    for (const HotkeyAction &action : hotkeyActions()) {
        const bool inFile = file.contains(action.name.toLatin1());
        QCOMPARE(saved.contains(action.name.toLatin1()), inFile);
    }
}

QTEST_MAIN(TestHotkeySettings)
#include "tst_hotkey_settings.moc"
