/*
 * Writes settings files with a [Klavesy] section and checks the way from there to the keyboard:
 * readHotkeyBindings() turns the lines into bindings and problems, the window registers the
 * bindings, its tooltips name them, and saving the settings leaves the section as it was. Some
 * tests call the reader alone, others make a whole window with fake services. The file and the
 * fakes' refusals or console switches must be in place before the window is made, since it reads
 * and registers at that point. Expected results are mostly given as differences from the defaults.
 */
#include "settings/ini_file.h"
#include "settings/settings_keys.h"
#include "support/fakes.h"
#include "ui/hotkey_table.h"
#include "ui/widgets/spin_edit.h"

#include <QFile>
#include <QKeySequence>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

// The combinations the operator may give the actions in the settings file's
// [Klavesy] section, and what the window registers from them.
class TestHotkeySettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Sends the standard paths to Qt's test locations, so a run doesn't touch the settings of the
    // user who starts it.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void namesAndDefaults();
    void addedDefaultsLeaveEditingAlone_data();
    void addedDefaultsLeaveEditingAlone();
    void everyBoardActionHasOneHotkey();
    void readsTheSection_data();
    void readsTheSection();
    void windowRegistersWhatTheFileSays();
    void hintsNameWhatIsBound_data();
    void hintsNameWhatIsBound();
    void consoleSwitchIsRefused_data();
    void consoleSwitchIsRefused();
    void savingLeavesTheSectionAlone_data();
    void savingLeavesTheSectionAlone();
};

namespace {

// A file that can't be opened gives a marker, which a comparison can tell from an empty file.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Opened without text mode, so the \r\n in the content reaches the file unchanged. A failed
// QVERIFY marks the test as failed and leaves this helper only; the caller goes on.
void writeAll(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// "id=Ctrl+D" for every action that has a combination, in the order of the ids.
QStringList bindingTexts(const HotkeyBindings &keys)
{
    // An action left without a combination has no binding, so it gives no line at all.
    QStringList texts;
    for (const HotkeyBinding &binding : keys.bindings)
        texts << QStringLiteral("%1=%2").arg(binding.id).arg(combinationText(binding.combination));
    return texts;
}

// Ctrl+Alt+F1..F12, which the usual X keymap makes console switches.
QList<QKeyCombination> consoleSwitches()
{
    QList<QKeyCombination> switches;
    // Relies on the function keys having consecutive values in Qt::Key.
    for (int key = Qt::Key_F1; key <= Qt::Key_F12; ++key)
        switches.append(Qt::ControlModifier | Qt::AltModifier | Qt::Key(key));
    return switches;
}

// The controls whose hints name shortcuts, with their hints.
QMap<QString, QString> shortcutHints(THlavniForm &form)
{
    QMap<QString, QString> hints;
    for (const char *name : { "SpeedButtonSchovatObnovit", "ComboBoxTypCasu", "StartStop",
             "SpinEditSkoreDomaci", "SpinEditTrestySetyDomaci", "SpinEditTimeoutyDomaci",
             "SpinEditSkoreHoste", "SpinEditTrestySetyHoste", "SpinEditTimeoutyHoste",
             "SpinEditVelikost", "SpinEditCastUtkani" }) {
        const QWidget *widget = form.findChild<QWidget *>(QLatin1String(name));
        hints.insert(QLatin1String(name), widget ? widget->toolTip() : QStringLiteral("<none>"));
    }
    return hints;
}

struct WindowWithKeys
{
    // Declared before the fixture, which needs its path, and so removed only after the window is
    // gone.
    QTemporaryDir dir;
    // A base path without an extension; the window's settings are then in velorina.ini beside it,
    // which create() writes.
    FormFixture fixture { dir.filePath(QStringLiteral("velorina")) };

    // A window on a settings file with these [Klavesy] lines.
    THlavniForm &create(const QByteArray &keys)
    {
        // Written first, since the window reads its combinations while it is being made.
        writeAll(dir.filePath(QStringLiteral("velorina.ini")), "[Klavesy]\r\n" + keys);
        return fixture.create();
    }
};

} // namespace

// Compares the whole table as text, one "id name=combination" per action, so a changed id, name,
// default or order shows up in the failure. The names are what operators have in their files, and
// a renamed one would no longer be found there.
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
            "15 VelikostPlus=Ctrl+Up", "16 VelikostMinus=Ctrl+Down", "17 SchovatObnovit=Ctrl+Q",
            "18 TrestNaCasDomaci=Ctrl+F6", "19 TrestNaCasHoste=Ctrl+F9", "20 Sirena=Ctrl+F10",
            "21 OknoZapasu=Ctrl+F11", "22 CastUtkaniPlus=Ctrl+F7",
            "23 CastUtkaniMinus=Ctrl+Alt+F7" }));

    // The section's keys are the table's, each once.
    QStringList keys;
    for (const SettingsKey &key : SettingsKeys::Klavesy)
        keys << key.keyName();
    QStringList names;
    for (const HotkeyAction &action : hotkeyActions())
        names << action.name;
    // The two lists may be ordered differently, so both are sorted; a name missing on either side
    // or present twice still makes them differ.
    keys.sort();
    names.sort();
    QCOMPARE(names, keys);
}

// A default is taken from every program while this one runs: those added to the original
// seventeen must not be what editors save, undo, copy, find, print or close with.
void TestHotkeySettings::addedDefaultsLeaveEditingAlone_data()
{
    QTest::addColumn<QKeyCombination>("combination");
    const QStringList original { "CasStartStop", "SkoreDomaciPlus", "SkoreDomaciMinus",
        "SkoreHostePlus", "SkoreHosteMinus", "TrestySetyDomaciPlus", "TrestySetyDomaciMinus",
        "TrestySetyHostePlus", "TrestySetyHosteMinus", "TimeoutyDomaciPlus", "TimeoutyDomaciMinus",
        "TimeoutyHostePlus", "TimeoutyHosteMinus", "PrepnoutNaTimeout", "VelikostPlus",
        "VelikostMinus", "SchovatObnovit" };
    // Rows come from the table itself, so an action added later is checked without a change here.
    // At present these are the six with ids 18 to 23, for example Ctrl+F6 and Ctrl+Alt+F7.
    for (const HotkeyAction &action : hotkeyActions()) {
        if (!original.contains(action.name))
            QTest::newRow(qPrintable(action.name)) << action.defaultCombination;
    }
}

void TestHotkeySettings::addedDefaultsLeaveEditingAlone()
{
    QFETCH(QKeyCombination, combination);

    // What this platform's programs bind, and by hand what editors bind elsewhere too.
    QList<QKeyCombination> common;
    // The answer depends on the platform, and a key may have several bindings or none, which is
    // why a fixed list follows.
    for (const QKeySequence::StandardKey key :
        { QKeySequence::Save, QKeySequence::SaveAs, QKeySequence::Undo, QKeySequence::Redo,
            QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Find,
            QKeySequence::FindNext, QKeySequence::FindPrevious, QKeySequence::Replace,
            QKeySequence::Print, QKeySequence::Open, QKeySequence::New, QKeySequence::SelectAll,
            QKeySequence::Close, QKeySequence::Quit }) {
        // Only the first chord of a sequence counts, because a hotkey is a single chord.
        for (const QKeySequence &sequence : QKeySequence::keyBindings(key))
            common.append(sequence[0]);
    }
    for (const Qt::Key letter :
        { Qt::Key_S, Qt::Key_Z, Qt::Key_Y, Qt::Key_C, Qt::Key_X, Qt::Key_V, Qt::Key_F, Qt::Key_H,
            Qt::Key_P, Qt::Key_O, Qt::Key_N, Qt::Key_A, Qt::Key_W, Qt::Key_Q }) {
        // Each letter is blocked with Ctrl and with Ctrl+Shift, so S covers both Ctrl+S and
        // Ctrl+Shift+S.
        common.append(Qt::ControlModifier | letter);
        common.append(Qt::ControlModifier | Qt::ShiftModifier | letter);
    }
    for (const QKeyCombination closing :
        { Qt::ControlModifier | Qt::Key_F4, Qt::AltModifier | Qt::Key_F4,
            Qt::ControlModifier | Qt::Key_Insert, Qt::ShiftModifier | Qt::Key_Insert,
            Qt::ShiftModifier | Qt::Key_Delete, Qt::AltModifier | Qt::Key_Backspace })
        common.append(closing);
    // Shows that the list was really filled; with an empty one the check below would pass for any
    // combination.
    QVERIFY(common.contains(QKeyCombination(Qt::ControlModifier | Qt::Key_S)));

    QVERIFY2(!common.contains(combination), qPrintable(combinationText(combination)));
}

// Each action of the feed has its hotkey, and only one: both run the same path.
void TestHotkeySettings::everyBoardActionHasOneHotkey()
{
    for (const BoardAction action : allActions()) {
        const auto runs = std::count_if(hotkeyActions().begin(), hotkeyActions().end(),
            [action](const HotkeyAction &hotkey) { return hotkey.target == HotkeyTarget(action); });
        // A count of 0 means an action that no hotkey reaches, 2 or more an action with several;
        // both fail, and the message names the action.
        QVERIFY2(runs == 1, qPrintable(actionName(action)));
    }
}

// Each row is a file, the bindings that differ from the defaults, and the exact problem texts. Two
// rules run through them: a value that can't be used is reported and the action keeps its default,
// and a combination chosen in the file goes before another action's default.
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
    // Section, key and modifier names are read without regard to case, and the quotes and outer
    // blanks are dropped. The combination comes back in its usual order, Ctrl+Alt+J.
    QTest::newRow("any case, order, blanks and quotes")
        << QByteArray("[klavesy]\r\n  skoredomaciminus = \"alt+ctrl+j\"  \r\n")
        << QStringList { "3=Ctrl+Alt+J" } << QStringList();
    // The same key name under [Velorina] is ignored, so Ctrl+X is neither bound nor reported.
    QTest::newRow("keys of another section do not count")
        << QByteArray("[Velorina]\r\nCasStartStop=Ctrl+X\r\n[Klavesy]\r\n") << QStringList()
        << QStringList();
    QTest::newRow("no such key")
        << QByteArray("[Klavesy]\r\nSkoreHostePlus=Ctrl+Foo\r\n") << QStringList()
        << QStringList { "[Klavesy] SkoreHostePlus=Ctrl+Foo: nečitelná kombinace kláves, "
                         "platí výchozí Ctrl+H" };
    // A hotkey is one chord. The value is refused as a whole; its first half isn't taken on its
    // own, even though here it equals the default.
    QTest::newRow("two combinations")
        << QByteArray("[Klavesy]\r\nSchovatObnovit=Ctrl+Q, Ctrl+W\r\n") << QStringList()
        << QStringList { "[Klavesy] SchovatObnovit=Ctrl+Q, Ctrl+W: nečitelná kombinace "
                         "kláves, platí výchozí Ctrl+Q" };
    QTest::newRow("modifiers without a key")
        << QByteArray("[Klavesy]\r\nVelikostPlus=Ctrl+Alt\r\n") << QStringList()
        << QStringList { "[Klavesy] VelikostPlus=Ctrl+Alt: nečitelná kombinace kláves, "
                         "platí výchozí Ctrl+Up" };
    // An empty value counts as unreadable, not as a wish for no key, so the action keeps its
    // default.
    QTest::newRow("empty") << QByteArray("[Klavesy]\r\nCasStartStop=\r\n") << QStringList()
                           << QStringList {
                                  "[Klavesy] CasStartStop=: nečitelná kombinace kláves, platí "
                                  "výchozí Ctrl+Space"
                              };
    // The choice for id 1 takes Ctrl+D away from id 2, which ends without a key and is reported.
    // It isn't given the Ctrl+Space that became free.
    QTest::newRow("given away from another action's default")
        << QByteArray("[Klavesy]\r\nCasStartStop=Ctrl+D\r\n") << QStringList { "1=Ctrl+D", "2=" }
        << QStringList { "[Klavesy] SkoreDomaciPlus: výchozí Ctrl+D má CasStartStop, akce "
                         "zůstává bez klávesy" };
    // Clashes are judged on the final choices: each action takes the other's default, nothing is
    // held twice, and so there is no problem to report.
    QTest::newRow("two actions swap")
        << QByteArray("[Klavesy]\r\nSkoreDomaciPlus=Ctrl+Alt+D\r\nSkoreDomaciMinus=Ctrl+D\r\n")
        << QStringList { "2=Ctrl+Alt+D", "3=Ctrl+D" } << QStringList();
    // Only one action can have a combination. Here id 15 keeps Ctrl+PgUp and id 16 goes back to
    // its own default, Ctrl+Down.
    QTest::newRow("one combination for two actions")
        << QByteArray("[Klavesy]\r\nVelikostPlus=Ctrl+PgUp\r\nVelikostMinus=Ctrl+PgUp\r\n")
        << QStringList { "15=Ctrl+PgUp" }
        << QStringList { "[Klavesy] VelikostMinus=Ctrl+PgUp: kombinaci už má VelikostPlus, "
                         "platí výchozí Ctrl+Down" };
    // Only the combination that switches consoles is refused; Ctrl+Shift+F3 on the next line is an
    // ordinary one and stays.
    QTest::newRow("a console switch")
        << QByteArray("[Klavesy]\r\nCasStartStop=Ctrl+Alt+F3\r\nSchovatObnovit=Ctrl+Shift+F3\r\n")
        << QStringList { "17=Ctrl+Shift+F3" }
        << QStringList { "[Klavesy] CasStartStop=Ctrl+Alt+F3: kombinace přepíná na textovou "
                         "konzoli a žádný program ji nedostane, platí výchozí Ctrl+Space" };
    // Ctrl+Alt+F5 is the default of id 7, but the reason given is the console switch, not the
    // clash. The message quotes the value as it was typed, in lower case.
    QTest::newRow("a console switch that is another's default")
        << QByteArray("[Klavesy]\r\nVelikostPlus=ctrl+alt+f5\r\n") << QStringList()
        << QStringList { "[Klavesy] VelikostPlus=ctrl+alt+f5: kombinace přepíná na textovou "
                         "konzoli a žádný program ji nedostane, platí výchozí Ctrl+Up" };
    // A console switch is accepted where it is the action's own default, so writing the defaults
    // into the file changes nothing and reports nothing.
    QTest::newRow("console switches as the defaults are")
        << QByteArray("[Klavesy]\r\nTimeoutyDomaciMinus=Ctrl+Alt+F1\r\n"
                      "TimeoutyHosteMinus=Ctrl+Alt+F12\r\n")
        << QStringList() << QStringList();
}

// Runs the reader alone, without a window, with a function that says which combinations switch
// consoles.
void TestHotkeySettings::readsTheSection()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, changed);
    QFETCH(QStringList, problems);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("velorina.ini"));
    writeAll(path, file);
    // As on the usual X keymap.
    const HotkeyBindings keys = readHotkeyBindings(IniFile(path),
        [](QKeyCombination combination) { return consoleSwitches().contains(combination); });

    // Starts from the default of each action and lays the row's changes over it. With "1=Ctrl+D"
    // and "2=", the line for id 1 is replaced, id 2 drops out, and the other 21 keep their
    // defaults.
    QStringList expected;
    for (const HotkeyAction &action : hotkeyActions()) {
        QString text = QStringLiteral("%1=%2").arg(action.id).arg(
            combinationText(action.defaultCombination));
        for (const QString &change : changed) {
            // The part before the first "=" is the id.
            if (change.section(QLatin1Char('='), 0, 0).toInt() == action.id)
                text = change;
        }
        // A line that ends in "=" stands for an action without a key, which has no binding to
        // compare with.
        if (!text.endsWith(QLatin1Char('=')))
            expected << text;
    }
    QCOMPARE(bindingTexts(keys), expected);
    QCOMPARE(keys.problems, problems);
    for (const HotkeyBinding &binding : keys.bindings) {
        const bool isDefault = binding.combination == hotkeyAction(binding.id)->defaultCombination;
        // The flag is set just for a combination that differs from the default, so a default
        // written out in the file doesn't count as configured.
        QCOMPARE(binding.configured, !isDefault);
    }
}

void TestHotkeySettings::windowRegistersWhatTheFileSays()
{
    QTemporaryDir dir;
    FormFixture fixture(dir.filePath(QStringLiteral("velorina")));
    // One readable change, one unreadable value and a key of another section, so that the test
    // covers all three on the way into the window.
    writeAll(dir.filePath(QStringLiteral("velorina.ini")),
        "[Velorina]\r\nHraCas=20:00.0\r\n[Klavesy]\r\nSkoreDomaciMinus=Ctrl+Shift+D\r\n"
        "CasStartStop=Ctrl+Nic\r\n");
    THlavniForm &form = fixture.create();

    // The other settings are still read from the same file.
    QCOMPARE(form.HraCas, QStringLiteral("20:00.0"));
    QCOMPARE(fixture.hotkeys.registered.value(3),
        qMakePair(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_D));
    // "Ctrl+Nic" can't be read, so id 1 is registered with its default.
    QCOMPARE(fixture.hotkeys.registered.value(1),
        qMakePair(Qt::KeyboardModifiers(Qt::ControlModifier), Qt::Key_Space));
    QCOMPARE(fixture.hotkeys.attempted,
        QList<int>(
            { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23 }));

    // The action stays the one of its id, whatever its combination.
    fixture.hotkeys.press(2);
    fixture.hotkeys.press(2);
    fixture.hotkeys.press(3);
    // Two steps up by id 2 and one down by id 3, which now has Ctrl+Shift+D, leave 1.
    QCOMPARE(form.SpinEditSkoreDomaci->value(), 1);
}

// Each row lists only the tooltips that differ from a window with all defaults. Together they show
// that a tooltip names the combinations that work now, leaves out one the action lost, and drops
// the whole phrase when none is left.
void TestHotkeySettings::hintsNameWhatIsBound_data()
{
    QTest::addColumn<QByteArray>("keys"); // the lines of [Klavesy]
    QTest::addColumn<bool>("switches"); // Ctrl+Alt+F1..F12 switch consoles
    QTest::addColumn<QList<int>>("heldElsewhere"); // ids another program holds
    QTest::addColumn<QStringList>("changed"); // "control: hint" where it differs from the defaults

    const QString shifted[] = {
        "SpinEditTrestySetyDomaci: Přidat/Odebrat trest/set DOMÁCÍ - kombinace kláves: CTRL-F5 "
        "a CTRL-SHIFT-F5",
        "SpinEditTrestySetyHoste: Přidat/Odebrat trest/set HOSTÉ - kombinace kláves: CTRL-F8 a "
        "CTRL-SHIFT-F8",
        "SpinEditTimeoutyDomaci: Přidat/Odebrat timeout DOMÁCÍ - kombinace kláves: CTRL-F1 a "
        "CTRL-SHIFT-F1",
        "SpinEditTimeoutyHoste: Přidat/Odebrat timeout HOSTÉ - kombinace kláves: CTRL-F12 a "
        "CTRL-SHIFT-F12",
        "SpinEditCastUtkani: Část utkání (polovina, třetina, čtvrtina...) - kombinace kláves: "
        "CTRL-F7 a CTRL-SHIFT-F7",
    };

    QTest::newRow("the defaults") << QByteArray() << false << QList<int>() << QStringList();
    // The guest penalty takes Ctrl+D from the home score, so two tooltips change: one shows the
    // new combination, the other is left with its step down only.
    QTest::newRow("a guest penalty on Ctrl+D")
        << QByteArray("TrestySetyHostePlus=Ctrl+D\r\n") << false << QList<int>()
        << QStringList { "SpinEditSkoreDomaci: Přidat/Odebrat branku/bod DOMÁCÍ - kombinace "
                         "kláves: CTRL-ALT-D (přehraje zvuk)",
               "SpinEditTrestySetyHoste: Přidat/Odebrat trest/set HOSTÉ - kombinace kláves: "
               "CTRL-D a CTRL-ALT-F8" };
    QTest::newRow("console switches name their stand-ins")
        << QByteArray() << true << QList<int>()
        << QStringList { shifted[0], shifted[1], shifted[2], shifted[3], shifted[4] };
    QTest::newRow("a chosen console switch keeps the default")
        << QByteArray("CasStartStop=Ctrl+Alt+F3\r\n") << true << QList<int>()
        << QStringList { shifted[0], shifted[1], shifted[2], shifted[3], shifted[4] };
    QTest::newRow("Ctrl+Alt+F3 where it switches nothing")
        << QByteArray("CasStartStop=Ctrl+Alt+F3\r\n") << false << QList<int>()
        << QStringList { "StartStop: START/STOP - kombinace kláves: CTRL-ALT-F3 (přehraje zvuk)" };
    QTest::newRow("a stand-in chosen for another action")
        << QByteArray("VelikostPlus=Ctrl+Shift+F1\r\n") << true << QList<int>()
        << QStringList { shifted[0], shifted[1], shifted[3], shifted[4],
               "SpinEditTimeoutyDomaci: Přidat/Odebrat timeout DOMÁCÍ - kombinace kláves: CTRL-F1",
               "SpinEditVelikost: Zvětšit/Zmenšit velikost číslic - kombinace kláves: "
               "CTRL-SHIFT-F1/CTRL-[šipka dolů]" };
    // The tooltips have their own wording: Meta becomes WIN, the space bar and the arrows are
    // named in Czech, PgUp stays as on the keycap.
    QTest::newRow("keys named in Czech or as on the keycap")
        << QByteArray("CasStartStop=Ctrl+Alt+Space\r\nSchovatObnovit=Meta+Q\r\n"
                      "VelikostPlus=Ctrl+Left\r\nVelikostMinus=Shift+Right\r\n"
                      "PrepnoutNaTimeout=Ctrl+PgUp\r\nSkoreHosteMinus=Alt+Shift+1\r\n")
        << false << QList<int>()
        << QStringList { "SpeedButtonSchovatObnovit: Schovat/Obnovit panel ovládání - "
                         "kombinace kláves: WIN-Q",
               "ComboBoxTypCasu: Typ času - Timeout - kombinace kláves: CTRL-PgUp (při "
               "zastaveném čase lze měnit)",
               "StartStop: START/STOP - kombinace kláves: CTRL-ALT-mezerník (přehraje zvuk)",
               "SpinEditSkoreHoste: Přidat/Odebrat branku/bod HOSTÉ - kombinace kláves: "
               "CTRL-H a ALT-SHIFT-1 (přehraje zvuk)",
               "SpinEditVelikost: Zvětšit/Zmenšit velikost číslic - kombinace kláves: "
               "CTRL-[šipka vlevo]/SHIFT-[šipka vpravo]" };
    // Id 17 is the panel's only hotkey, so its tooltip loses the phrase about keys altogether; the
    // guest score loses id 4 but still names the step down.
    QTest::newRow("held by another program")
        << QByteArray() << false << QList<int> { 17, 4 }
        << QStringList { "SpeedButtonSchovatObnovit: Schovat/Obnovit panel ovládání",
               "SpinEditSkoreHoste: Přidat/Odebrat branku/bod HOSTÉ - kombinace kláves: "
               "CTRL-ALT-H (přehraje zvuk)" };
    // Ctrl+T goes to the guest score and the timeout action has no key left. The rest of its
    // tooltip, the remark in brackets, stays.
    QTest::newRow("a default given to another action")
        << QByteArray("SkoreHostePlus=Ctrl+T\r\n") << false << QList<int>()
        << QStringList { "ComboBoxTypCasu: Typ času - Timeout (při zastaveném čase lze měnit)",
               "SpinEditSkoreHoste: Přidat/Odebrat branku/bod HOSTÉ - kombinace kláves: "
               "CTRL-T a CTRL-ALT-H (přehraje zvuk)" };
}

// Makes one window with no keys in the file for the default tooltips and a second one with the
// row's settings. Every control is compared, so a tooltip that changed without being listed in the
// row fails too.
void TestHotkeySettings::hintsNameWhatIsBound()
{
    QFETCH(QByteArray, keys);
    QFETCH(bool, switches);
    QFETCH(QList<int>, heldElsewhere);
    QFETCH(QStringList, changed);

    WindowWithKeys plain;
    const QMap<QString, QString> defaults = shortcutHints(plain.create(QByteArray()));

    WindowWithKeys window;
    // Both lists must be set before window.create(), which registers the combinations and makes
    // the tooltips from the result.
    if (switches)
        window.fixture.hotkeys.consoleSwitches = consoleSwitches();
    window.fixture.hotkeys.refused = heldElsewhere;
    QMap<QString, QString> expected = defaults;
    // Splits at the first ": " only. The tooltip itself contains another, after "kombinace
    // kláves", and that one has to stay in the text.
    for (const QString &line : changed)
        expected.insert(
            line.section(QStringLiteral(": "), 0, 0), line.section(QStringLiteral(": "), 1));
    const QMap<QString, QString> shown = shortcutHints(window.create(keys));
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(shown.value(it.key()).toUtf8(), it.value().toUtf8());
}

// Each row follows one id: which combination is registered for it, and what the operator is told.
// The report is the full list, so a row without a text expects silence.
void TestHotkeySettings::consoleSwitchIsRefused_data()
{
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<bool>("switches");
    QTest::addColumn<int>("id");
    QTest::addColumn<QKeyCombination>("registered");
    QTest::addColumn<QStringList>("reported");

    const QKeyCombination ctrlAltF3 = Qt::ControlModifier | Qt::AltModifier | Qt::Key_F3;
    QTest::newRow("start and stop on a console switch")
        << QByteArray("CasStartStop=Ctrl+Alt+F3\r\n") << true << 1
        << QKeyCombination(Qt::ControlModifier | Qt::Key_Space)
        << QStringList { "[Klavesy] CasStartStop=Ctrl+Alt+F3: kombinace přepíná na textovou "
                         "konzoli a žádný program ji nedostane, platí výchozí Ctrl+Space" };
    // Ctrl+Alt+F1 is the default of id 11, yet the message is about the console switch. Id 3 goes
    // back to its own default, Ctrl+Alt+D.
    QTest::newRow("another action's default that switches consoles")
        << QByteArray("SkoreDomaciMinus=Ctrl+Alt+F1\r\n") << true << 3
        << QKeyCombination(Qt::ControlModifier | Qt::AltModifier | Qt::Key_D)
        << QStringList { "[Klavesy] SkoreDomaciMinus=Ctrl+Alt+F1: kombinace přepíná na "
                         "textovou konzoli a žádný program ji nedostane, platí výchozí "
                         "Ctrl+Alt+D" };
    // The action's own default is no mistake of the operator's, so nothing is reported, and id 11
    // is still registered under Ctrl+Alt+F1.
    QTest::newRow("the default written out")
        << QByteArray("TimeoutyDomaciMinus=Ctrl+Alt+F1\r\n") << true << 11
        << QKeyCombination(Qt::ControlModifier | Qt::AltModifier | Qt::Key_F1) << QStringList();
    QTest::newRow("no console switches")
        << QByteArray("CasStartStop=Ctrl+Alt+F3\r\n") << false << 1 << ctrlAltF3 << QStringList();
    // Id 12 takes Ctrl+Shift+F12, the combination that would stand in for id 13's Ctrl+Alt+F12.
    // The chosen one is honoured, and the report is about id 13, which is left without a key.
    QTest::newRow("no stand-in left")
        << QByteArray("TimeoutyHostePlus=Ctrl+Shift+F12\r\n") << true << 12
        << QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_F12)
        << QStringList { "[Klavesy] TimeoutyHosteMinus: výchozí Ctrl+Alt+F12 přepíná na "
                         "textovou konzoli a náhradu za ni nelze zaregistrovat, akce zůstává "
                         "bez klávesy" };
}

// Goes through a whole window: the problems found on reading and on registering arrive in the same
// list. The number of registered ids stays that of the table in every row, also where one has no
// usable key.
void TestHotkeySettings::consoleSwitchIsRefused()
{
    QFETCH(QByteArray, keys);
    QFETCH(bool, switches);
    QFETCH(int, id);
    QFETCH(QKeyCombination, registered);
    QFETCH(QStringList, reported);

    WindowWithKeys window;
    // Has to precede create(), as the window asks about console switches while it reads its file.
    if (switches)
        window.fixture.hotkeys.consoleSwitches = consoleSwitches();
    window.create(keys);
    QCOMPARE(window.fixture.problems.reported, reported);
    QCOMPARE(window.fixture.hotkeys.registered.value(id),
        qMakePair(registered.keyboardModifiers(), registered.key()));
    // The form still answers to its id, whatever combination brings it.
    QCOMPARE(window.fixture.hotkeys.registered.size(), int(hotkeyActions().size()));
}

void TestHotkeySettings::savingLeavesTheSectionAlone_data()
{
    QTest::addColumn<QByteArray>("file");

    QTest::newRow("without the section") << QByteArray("[Velorina]\r\nVelikost=100\r\n");
    // A comment line, blanks around "=" and a value that can't be read: a save that parsed the
    // section and wrote it out again would lose or alter at least one of them.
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
    // The save shows two boxes, answered in this order; the last one names the file that was
    // written.
    fixture.messages.answers.enqueue(MessageBoxResult::Yes);
    fixture.messages.answers.enqueue(MessageBoxResult::Ok);
    form.BitBtnNastaveniUlozitClick();
    QCOMPARE(fixture.messages.shown.last().text,
        QStringLiteral("Uloženo do souboru: \"") + path + QLatin1Char('"'));

    const QByteArray saved = readAll(path);
    // This key isn't in either input file, so finding it shows that the save really wrote the
    // settings.
    QVERIFY(saved.contains("HraPozpatkuAN=0"));
    // Exactly the section's lines as they were, and nothing added to it.
    const qsizetype from = file.indexOf("[Klavesy]");
    // From the heading to the blank line that ends the section, the four bytes of \r\n\r\n
    // included; subtracting the start turns the end position into a length.
    const QByteArray section
        = from < 0 ? QByteArray() : file.mid(from, file.indexOf("\r\n\r\n", from) + 4 - from);
    // An empty section is found in any file, so for the row without one it is this count of 0 that
    // shows none was added. For the other row, 1 rules out a second copy.
    QCOMPARE(saved.count("[Klavesy]"), section.isEmpty() ? 0 : 1);
    QVERIFY(saved.contains(section));
    for (const HotkeyAction &action : hotkeyActions()) {
        // An action's name may be in the saved file only if it was in the input, so the save must
        // not write out the defaults.
        const bool inFile = file.contains(action.name.toLatin1());
        QCOMPARE(saved.contains(action.name.toLatin1()), inFile);
    }
}

QTEST_MAIN(TestHotkeySettings)
#include "tst_hotkey_settings.moc"
