/*
 * Drives a whole clock window through its three kinds of time (index 0 timeout, 1 game, 2 break)
 * and checks what its fields, title, big clock and stored records hold afterwards. Each test
 * builds its own fixture and form, so no clock state passes from one test or data row to the next.
 * Time moves only where a test calls tickAt, usually through runToTheEnd, which works out the tick
 * that ends the period on show. Other tests write or type malformed times and compare the
 * corrected text, the caret and the displays that follow the start field.
 */
#include "clock/clock_text.h"
#include "support/clock_form.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Kinds of time on the window and the repair of the two time fields.
class TestFormKinds : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsInTheGameWithTheDefaults();
    void theOperatorsPickSwitchesTheKind();
    // Qt Test calls the _data slot first, then runs the slot of the same name once per row, so the
    // two names must stay paired.
    void pickingTheShownKindAgain_data();
    void pickingTheShownKindAgain();
    void ctrlT_data();
    void ctrlT();
    void timeoutEndResumesTheGameAsItWasLeft();
    void gameEndShowsAFreshBreakAndBreakEndAFreshGame();
    void fieldsPassThroughTheEndedKindsFreshPeriod();
    void correctsWrittenTexts_data();
    void correctsWrittenTexts();
    void correctsTypedTexts_data();
    void correctsTypedTexts();
    void startFieldIsLeftAloneWhileRunning();
    void stopFieldTypedWhileRunning();
    void ctrlSpaceWhileTheGamesEndNoticeIsOpen();
};

namespace {

// Everything the operator sees of the kind shown.
QStringList shown(const THlavniForm &form)
{
    // The order is kind, start text, stop text, direction; the literal lists in the tests rely on
    // it.
    return { form.ComboBoxTypCasu->currentText(), form.MaskEditStartCas->fieldText(),
        form.MaskEditStopCas->fieldText(),
        form.Pozpatku->isChecked() ? QStringLiteral("down") : QStringLiteral("up") };
}

// Runs a started clock to its stop text and closes the notice.
void runToTheEnd(FormFixture &fixture)
{
    THlavniForm &form = *fixture.form;
    form.PStartStop();
    // Both texts are read before the tick, because the end of a period puts another kind's times
    // into these fields. The clock has already been started here, but no tick has moved it yet.
    const qint64 start = CasTextNaDesetiny(form.MaskEditStartCas->fieldText());
    const qint64 stop = CasTextNaDesetiny(form.MaskEditStopCas->fieldText());
    // The distance follows the direction. Down from 00:03.0 to 00:00.0 gives 30 - 0 = 30 tenths,
    // so the tick comes at 3000 ms; up from 00:00.0 to 01:00.0 gives 600 tenths, or 60000 ms.
    const qint64 tenths = form.Pozpatku->isChecked() ? start - stop : stop - start;
    tickAt(fixture, wrapIntoCycle(tenths) * 100);
}

} // namespace

void TestFormKinds::startsInTheGameWithTheDefaults()
{
    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);
    QCOMPARE(shown(form), (QStringList { "Hra", "00:00.0", "30:00.0", "up" }));
    QCOMPARE(form.AktualniTyp, 1);
    // A record holds start, stop, length and whether it runs down. Counting up, the start is zero
    // and the stop equals the length.
    QCOMPARE(form.ZaznamHra, (ZaznamTypu { "00:00.0", "30:00.0", "30:00.0", false }));
    QCOMPARE(form.ZaznamTimeout, (ZaznamTypu { "00:00.0", "01:00.0", "01:00.0", false }));
    QCOMPARE(form.ZaznamPrestavka, (ZaznamTypu { "00:00.0", "15:00.0", "15:00.0", false }));
    QCOMPARE(form.Cas->caption(), QStringLiteral("00:00.0"));
    QCOMPARE(form.applicationTitle(), QStringLiteral("00:00.0 - Velorina"));
}

void TestFormKinds::theOperatorsPickSwitchesTheKind()
{
    FormFixture fixture;
    ClockConfig config;
    // A break that runs down differs from the game in both fields and in direction, so a value
    // left over from the other kind would show.
    config.pauseDown = true;
    THlavniForm &form = createClockForm(fixture, config);
    form.MaskEditStartCas->setFieldText(QStringLiteral("12:34.5"));

    // The selector is picked from the keyboard as the operator would.
    QTest::keyClick(form.ComboBoxTypCasu, Qt::Key_Down);
    // One step down from index 1 reaches the break. As it runs down, its 15:00.0 length stands in
    // the start field and the stop is zero.
    QCOMPARE(shown(form), (QStringList { "Přestávka", "15:00.0", "00:00.0", "down" }));
    // Leaving a kind stores the edited start in its record; the switch back further down reads it
    // from there.
    QCOMPARE(form.ZaznamHra.Start, QStringLiteral("12:34.5"));
    // The big clock and the title follow the new start text, tenths included.
    QCOMPARE(form.Cas->caption(), QStringLiteral("15:00.0"));
    QCOMPARE(form.applicationTitle(), QStringLiteral("15:00.0 - Velorina"));

    QTest::keyClick(form.ComboBoxTypCasu, Qt::Key_Up);
    QCOMPARE(shown(form), (QStringList { "Hra", "12:34.5", "30:00.0", "up" }));
    QCOMPARE(form.ZaznamPrestavka.Delka, QStringLiteral("15:00.0"));
    QCOMPARE(form.Cas->caption(), QStringLiteral("12:34.5"));
}

void TestFormKinds::pickingTheShownKindAgain_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("start");
    QTest::newRow("timeout starts afresh") << 0 << "00:00.0";
    QTest::newRow("game stays") << 1 << "00:41.2";
    QTest::newRow("break starts afresh") << 2 << "00:00.0";
}

void TestFormKinds::pickingTheShownKindAgain()
{
    QFETCH(int, kind);
    QFETCH(QString, start);
    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);
    // Setting the index from code does not emit activated, so the change handler is called by
    // hand.
    form.ComboBoxTypCasu->setCurrentIndex(kind);
    form.ComboBoxTypCasuChange();
    // This text differs from every fresh start, which tells a restarted period from one left
    // alone.
    form.MaskEditStartCas->setFieldText(QStringLiteral("00:41.2"));

    // The index stays the same here, so only activated can report that the shown entry was picked
    // again.
    Q_EMIT form.ComboBoxTypCasu->activated(kind);
    QCOMPARE(form.MaskEditStartCas->fieldText(), start);
    QCOMPARE(form.ComboBoxTypCasu->currentIndex(), kind);
}

void TestFormKinds::ctrlT_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("switches");
    QTest::newRow("stopped game") << 1 << false << true;
    QTest::newRow("stopped break") << 2 << false << true;
    QTest::newRow("running") << 1 << true << false;
    QTest::newRow("timeout already shown") << 0 << false << false;
}

void TestFormKinds::ctrlT()
{
    QFETCH(int, kind);
    QFETCH(bool, running);
    QFETCH(bool, switches);
    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);
    form.ComboBoxTypCasu->setCurrentIndex(kind);
    form.ComboBoxTypCasuChange();
    // A fresh timeout starts at 00:00.0, so in the row where the timeout is already shown this
    // text reveals an unwanted restart.
    form.MaskEditStartCas->setFieldText(QStringLiteral("00:12.3"));
    if (running)
        form.PStartStop();
    // Taken after the optional start, so the comparison covers only what the switch itself does.
    const QStringList before = shown(form);

    form.PrepnoutNaTimeout();
    if (switches) {
        QCOMPARE(shown(form), (QStringList { "Timeout", "00:00.0", "01:00.0", "up" }));
        QCOMPARE(form.AktualniTyp, 0);
    } else {
        QCOMPARE(shown(form), before);
        QCOMPARE(form.AktualniTyp, kind);
    }
    // The switch neither starts nor stops the clock, whether it is carried out or refused.
    QCOMPARE(form.Timer1->isActive(), running);
}

void TestFormKinds::timeoutEndResumesTheGameAsItWasLeft()
{
    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);
    // Start, stop and direction all differ from the defaults, so a game that came back fresh
    // instead of restored would fail below.
    setClock(form, QStringLiteral("12:34.5"), QStringLiteral("40:00.0"), true);

    form.PrepnoutNaTimeout();
    QCOMPARE(shown(form), (QStringList { "Timeout", "00:00.0", "01:00.0", "up" }));
    runToTheEnd(fixture);
    QCOMPARE(fixture.messages.shown.last().text, QStringLiteral("KONEC TIMEOUTU"));

    QCOMPARE(shown(form), (QStringList { "Hra", "12:34.5", "40:00.0", "down" }));
    // The ended timeout is stored as a fresh period, ready for the next one.
    QCOMPARE(form.ZaznamTimeout, (ZaznamTypu { "00:00.0", "01:00.0", "01:00.0", false }));
    QCOMPARE(form.Cas->caption(), QStringLiteral("12:34.5"));
    QCOMPARE(form.applicationTitle(), QStringLiteral("12:34.5 - Velorina"));
}

void TestFormKinds::gameEndShowsAFreshBreakAndBreakEndAFreshGame()
{
    FormFixture fixture;
    ClockConfig config;
    config.game = QStringLiteral("00:03.0");
    config.pause = QStringLiteral("00:02.0");
    THlavniForm &form = createClockForm(fixture, config);

    // This game period runs down, though the game's stored direction is up.
    setClock(form, QStringLiteral("00:03.0"), QStringLiteral("00:00.0"), true);
    runToTheEnd(fixture);
    QCOMPARE(fixture.messages.shown.last().text, QStringLiteral("KONEC HRY"));
    QCOMPARE(shown(form), (QStringList { "Přestávka", "00:00.0", "00:02.0", "up" }));
    // The fresh game keeps the direction it was run in, not the configured one: three seconds
    // down, so the length is the start and the stop is zero.
    QCOMPARE(form.ZaznamHra, (ZaznamTypu { "00:03.0", "00:00.0", "00:03.0", true }));

    runToTheEnd(fixture);
    QCOMPARE(fixture.messages.shown.last().text, QStringLiteral("KONEC PŘESTÁVKY"));
    QCOMPARE(shown(form), (QStringList { "Hra", "00:03.0", "00:00.0", "down" }));
    QCOMPARE(form.ZaznamPrestavka, (ZaznamTypu { "00:00.0", "00:02.0", "00:02.0", false }));
    // Each of the two runs adds one ding and one tada, in that order.
    QCOMPARE(fixture.sounds.played, (QStringList { "ding", "tada", "ding", "tada" }));
}

void TestFormKinds::fieldsPassThroughTheEndedKindsFreshPeriod()
{
    FormFixture fixture;
    ClockConfig config;
    config.game = QStringLiteral("00:01.0");
    // Running down makes the fresh game start at 00:01.0 while the fresh break starts at 00:00.0,
    // so the two writes to the start field can be told apart.
    config.gameDown = true;
    THlavniForm &form = createClockForm(fixture, config);
    QStringList seen;
    // Connected after the form is built: Qt calls slots in connection order, so a handler the form
    // connected earlier has already updated the caption and title when they are read.
    QObject::connect(form.MaskEditStartCas, &TimeEdit::fieldTextChanged, &form,
        [&] { seen << form.Cas->caption() + QStringLiteral(" | ") + form.applicationTitle(); });
    // The tick may write the start field as well, so only the last two recorded entries are
    // compared.
    runToTheEnd(fixture);
    // The fresh game shows in the big clock and the title before the fresh break replaces it.
    QCOMPARE(seen.mid(seen.size() - 2),
        (QStringList { "00:01.0 | 00:01.0 - Velorina", "00:00.0 | 00:00.0 - Velorina" }));
    QCOMPARE(form.ZaznamHra.Start, QStringLiteral("00:01.0"));
    QCOMPARE(shown(form), (QStringList { "Přestávka", "00:00.0", "15:00.0", "up" }));
}

void TestFormKinds::correctsWrittenTexts_data()
{
    QTest::addColumn<bool>("startField");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selectionStart"); // -1: left alone

    for (const bool startField : { true, false }) {
        const char *field = startField ? "start: " : "stop: ";
        // Two characters are wrong: x becomes 0, and 7 is capped to 5 as the tens of seconds. The
        // last correction is at index 3, so the selection lands on index 4.
        QTest::addRow("%sx2:74.5", field) << startField << "x2:74.5"
                                          << "02:54.5" << 4;
        // Every digit is replaced, the last at index 6, which puts the caret at 7, behind the
        // text.
        QTest::addRow("%sab:cd.e", field) << startField << "ab:cd.e"
                                          << "00:00.0" << 7;
        // Minutes may reach 99; only the tens of seconds are capped, here from 9 to 5.
        QTest::addRow("%s99:99.9", field) << startField << "99:99.9"
                                          << "99:59.9" << 4;
        QTest::addRow("%s59:59.9", field) << startField << "59:59.9"
                                          << "59:59.9" << -1;
    }
}

void TestFormKinds::correctsWrittenTexts()
{
    QFETCH(bool, startField);
    QFETCH(QString, written);
    QFETCH(QString, text);
    QFETCH(int, selectionStart);
    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);
    TimeEdit *field = startField ? form.MaskEditStartCas : form.MaskEditStopCas;
    field->setSelection(0, 0);

    field->setFieldText(written);
    QCOMPARE(field->fieldText(), text);
    if (selectionStart == 7) {
        // Nothing follows the tenths: the caret stands at the end.
        QVERIFY(!field->hasSelectedText());
        QCOMPARE(field->cursorPosition(), 7);
    } else if (selectionStart >= 0) {
        // The one character after the last correction is selected, so the next key overwrites it.
        // Rows with -1 skip this check.
        QCOMPARE(field->selectionStart(), selectionStart);
        QCOMPARE(field->selectionLength(), 1);
    }
    // Only the start field shows a stopped clock's text elsewhere.
    const QString bigClock = startField ? text : QStringLiteral("00:00.0");
    QCOMPARE(form.Cas->caption(), bigClock);
    QCOMPARE(form.applicationTitle(), bigClock + QStringLiteral(" - Velorina"));
}

void TestFormKinds::correctsTypedTexts_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("after");

    // The caret column counts from 0, and -1 means the whole text is selected. A deleted digit
    // turns into 0 and the rest keeps its place.
    QTest::newRow("first digit deleted") << "12:34.5" << 0 << int(Qt::Key_Delete) << "02:34.5";
    // Caret 3 is the fourth character, the tens of seconds, where 8 is capped to 5.
    QTest::newRow("8 into position 4") << "00:00.0" << 3 << int(Qt::Key_8) << "00:50.0";
    QTest::newRow("tenths deleted") << "12:34.5" << 7 << int(Qt::Key_Backspace) << "12:34.0";
    QTest::newRow("whole field cleared") << "12:34.5" << -1 << int(Qt::Key_Delete) << "00:00.0";
}

void TestFormKinds::correctsTypedTexts()
{
    QFETCH(QString, before);
    QFETCH(int, caret);
    QFETCH(int, key);
    QFETCH(QString, after);
    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    for (TimeEdit *field : { form.MaskEditStartCas, form.MaskEditStopCas }) {
        field->setFieldText(before);
        field->setFocus();
        if (caret < 0)
            field->selectAll();
        else
            field->setCursorPosition(caret);
        QTest::keyClick(field, Qt::Key(key));
        QCOMPARE(field->fieldText(), after);
    }
    QCOMPARE(form.Cas->caption(), after);
    QCOMPARE(form.applicationTitle(), after + QStringLiteral(" - Velorina"));
}

void TestFormKinds::startFieldIsLeftAloneWhileRunning()
{
    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);
    form.PStartStop();
    tickAt(fixture, 1200);
    // A running clock shows whole seconds: 1200 ms reads 00:01, without tenths.
    QCOMPARE(form.Cas->caption(), QStringLiteral("00:01"));

    // Only the tick writes it while the clock runs; its handler stays out of the way.
    form.MaskEditStartCas->setFieldText(QStringLiteral("x2:74.5"));
    // On a stopped clock the same text would have become 02:54.5.
    QCOMPARE(form.MaskEditStartCas->fieldText(), QStringLiteral("x2:74.5"));
    QCOMPARE(form.Cas->caption(), QStringLiteral("00:01"));
    QCOMPARE(form.applicationTitle(), QStringLiteral("00:01 - Velorina"));

    // Typing into it is refused.
    form.MaskEditStartCas->setCursorPosition(0);
    QTest::keyClick(form.MaskEditStartCas, Qt::Key_5);
    QCOMPARE(form.MaskEditStartCas->fieldText(), QStringLiteral("x2:74.5"));
}

void TestFormKinds::stopFieldTypedWhileRunning()
{
    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.PStartStop();
    tickAt(fixture, 1200);

    form.MaskEditStopCas->setFieldText(QStringLiteral("00:00.0"));
    form.MaskEditStopCas->setFocus();
    form.MaskEditStopCas->setCursorPosition(3);
    QTest::keyClick(form.MaskEditStopCas, Qt::Key_9);
    // The typed 9 is capped to 5 here too, so correction of the stop field continues while the
    // clock runs.
    QCOMPARE(form.MaskEditStopCas->fieldText(), QStringLiteral("00:50.0"));
    QCOMPARE(form.Cas->caption(), QStringLiteral("00:01"));
    QCOMPARE(form.applicationTitle(), QStringLiteral("00:01 - Velorina"));
    QVERIFY(form.Timer1->isActive());

    // 50000 ms is 500 tenths, exactly the new stop of 00:50.0. The period ends there and not at
    // the default 30:00.0, so the running clock follows the edited stop.
    tickAt(fixture, 50000);
    QCOMPARE(fixture.messages.shown.size(), 1);
    QCOMPARE(fixture.messages.shown[0].text, QStringLiteral("KONEC HRY"));
}

void TestFormKinds::ctrlSpaceWhileTheGamesEndNoticeIsOpen()
{
    // Declared before the fixture so that it is destroyed after it; the directory outlives the
    // form that uses a path inside it.
    QTemporaryDir dir;
    FormFixture fixture(dir.filePath(QStringLiteral("velorina")));
    ClockConfig config;
    config.game = QStringLiteral("00:03.0");
    config.pause = QStringLiteral("00:02.0");
    config.pauseDown = true; // the break runs the other way than the game
    THlavniForm &form = createClockForm(fixture, config);

    // With KONEC HRY open the operator presses Ctrl+Space: the notice closes, the kinds
    // move on as on its OK, and the fresh break runs; no second notice.
    int opened = 0;
    fixture.messages.whileOpen = [&] {
        ++opened;
        fixture.hotkeys.press(1);
        // The key press only closes the notice at this point; the break starts once the notice has
        // returned.
        QVERIFY(!form.Timer1->isActive());
    };
    runToTheEnd(fixture);
    QCOMPARE(opened, 1);
    QCOMPARE(fixture.messages.closedByProgram, QList<int> { 1 });
    QCOMPARE(fixture.messages.shown[0].text, QStringLiteral("KONEC HRY"));
    QVERIFY(form.Timer1->isActive());

    // One fresh break shown, and every record holds its own kind.
    QCOMPARE(shown(form), (QStringList { "Přestávka", "00:02.0", "00:00.0", "down" }));
    QCOMPARE(form.AktualniTyp, 2);
    QCOMPARE(form.ZaznamHra, (ZaznamTypu { "00:00.0", "00:03.0", "00:03.0", false }));
    QCOMPARE(form.ZaznamPrestavka, (ZaznamTypu { "00:02.0", "00:00.0", "00:02.0", true }));
    QCOMPARE(form.ZaznamTimeout, (ZaznamTypu { "00:00.0", "01:00.0", "01:00.0", false }));

    // Saving is refused while the clock runs.
    form.PStartStop();
    // The callback is removed before saving, or the message boxes below would press the hotkey
    // again.
    fixture.messages.whileOpen = nullptr;
    // The answers are queued before the click, since the boxes open and take them in this order
    // during the call.
    fixture.messages.answers.enqueue(MessageBoxResult::Yes);
    fixture.messages.answers.enqueue(MessageBoxResult::Ok);
    form.BitBtnNastaveniUlozitClick();
    QCOMPARE(fixture.messages.shown.last().text,
        QStringLiteral("Uloženo do souboru: \"") + form.CestaINI + QLatin1Char('"'));
    QFile file(form.CestaINI);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Length and direction are saved for each kind. The break runs down to 00:00.0, yet its saved
    // time is the 00:02.0 length. A line may still end in a carriage return after the split, so
    // both forms are accepted.
    for (const char *line : { "HraCas=00:03.0", "HraPozpatkuAN=0", "TimeoutCas=01:00.0",
             "TimeoutPozpatkuAN=0", "PrestavkaCas=00:02.0", "PrestavkaPozpatkuAN=1" })
        QVERIFY2(lines.contains(line) || lines.contains(QByteArray(line) + '\r'), line);
}

// The Q_OBJECT class is defined in this source file, so its moc code must be included after it.
QTEST_MAIN(TestFormKinds)
#include "tst_form_kinds.moc"
