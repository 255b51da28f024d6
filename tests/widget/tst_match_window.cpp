/*
 * Drives the clock form's match window with simulated keys and clicks, then compares the board
 * state, the window's own fields and, for the last test, the settings file. Each test builds its
 * own form from a FormFixture and takes the window from it, so no penalty or name carries over
 * from one test to the next. Tests with a _data function run once per row and read the row with
 * QFETCH. Keys go through alt() and type() to whichever widget has the focus, so showActive() has
 * to succeed first. What a mnemonic sets off may come a moment later, which is why such results
 * are polled with QTRY_ macros.
 */
#include "board/board_state.h"
#include "support/clock_form.h"
#include "ui/board_screens.h"
#include "ui/match_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The match window as the operator works it: from the keyboard alone, every change through
// the window's match actions, and its place kept in the settings file only at Uložit.
class TestMatchWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QTest runs this once before the first test. Test mode points QStandardPaths at separate
    // locations, so a run does not read or write the user's own settings and data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void addsPenaltyByKeyboard_data();
    void addsPenaltyByKeyboard();
    void refusedEntryKeepsItsFields_data();
    void refusedEntryKeepsItsFields();
    void nextEntryStartsAfresh_data();
    void nextEntryStartsAfresh();
    void endsPenaltiesByKeyboard();
    void listsRemainingTime();
    void namesGoTheActionsPath();
    void hornButton();
    void openedFromTheMenuEntry();
    void placeWrittenOnlyAtSave();
};

namespace {

// The window shown and active, as after the operator clicked into it.
bool showActive(THlavniForm &form)
{
    // The order matters: a window has to be shown before it can be activated. Until it is active
    // QApplication::focusWidget() may be null, and type() would then send keys to nothing, so
    // callers wrap this in QVERIFY and stop on false.
    form.showMatchWindow();
    form.matchWindow()->activateWindow();
    return QTest::qWaitForWindowActive(form.matchWindow());
}

// Alt and a letter, as the labels and buttons underline it, sent to whatever has the focus.
void alt(MatchWindow &window, Qt::Key key)
{
    // With no focus widget yet the key goes to the window itself, which still lets Qt match the
    // mnemonic. The focus or click that follows is not awaited here; callers poll for it before
    // they send the next key.
    QTest::keyClick(
        QApplication::focusWidget() ? QApplication::focusWidget() : &window, key, Qt::AltModifier);
}

// Replaces the content of the focused field. The caller must have made sure that a field has the
// focus, as the pointer is not checked. With an empty text no key follows Ctrl+A, so the old
// content is left selected, not erased; the rows without a player number rely on the field being
// empty already.
void type(const QString &text)
{
    QWidget *focused = QApplication::focusWidget();
    QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier); // all of it, to be replaced
    QTest::keyClicks(focused, text);
}

} // namespace

// The expected lengths are in tenths of a second: 2:00 is 120 s, so 1200, and 1:30 is 90 s, so
// 900. An expected player of 0 means that no number was given.
void TestMatchWindow::addsPenaltyByKeyboard_data()
{
    QTest::addColumn<Qt::Key>("team"); // the team's mnemonic
    QTest::addColumn<QString>("player");
    QTest::addColumn<Qt::Key>("preset"); // a length button's mnemonic, or Key_L to type one
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enter"); // Enter in the field, else Alt+P
    QTest::addColumn<bool>("guest");
    QTest::addColumn<int>("expectedPlayer");
    QTest::addColumn<qint64>("expectedLength");

    QTest::newRow("home 7, 2:00 preset, Enter")
        << Qt::Key_D << "7" << Qt::Key_2 << "" << true << false << 7 << qint64(1200);
    QTest::newRow("guest, no number, 5:00 preset, Alt+P")
        << Qt::Key_H << "" << Qt::Key_5 << "" << false << true << 0 << qint64(3000);
    QTest::newRow("guest 99, 10:00 preset")
        << Qt::Key_H << "99" << Qt::Key_0 << "" << false << true << 99 << qint64(6000);
    QTest::newRow("home 1, typed 1:30")
        << Qt::Key_D << "1" << Qt::Key_L << "1:30" << true << false << 1 << qint64(900);
    // The top of the accepted range: 99 * 60 + 59 = 5999 s, so 59990 tenths. One second more is
    // refused, as the "over 99:59" row of the refusal test shows.
    QTest::newRow("typed longest 99:59")
        << Qt::Key_D << "" << Qt::Key_L << "99:59" << true << false << 0 << qint64(59990);
    // The blank before the digit has to be ignored, giving player 4. The typed length here has a
    // leading zero, unlike 1:30 above; both forms are accepted.
    QTest::newRow("number with blanks")
        << Qt::Key_H << " 4" << Qt::Key_L << "02:00" << false << true << 4 << qint64(1200);
}

// Goes through one whole entry in the operator's order: team, number, length, confirm. After each
// mnemonic it waits for the visible effect, because the next key goes to whatever has the focus at
// that moment.
void TestMatchWindow::addsPenaltyByKeyboard()
{
    QFETCH(Qt::Key, team);
    QFETCH(QString, player);
    QFETCH(Qt::Key, preset);
    QFETCH(QString, typed);
    QFETCH(bool, enter);
    QFETCH(bool, guest);
    QFETCH(int, expectedPlayer);
    QFETCH(qint64, expectedLength);

    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);
    QVERIFY(showActive(form));
    MatchWindow &window = *form.matchWindow();
    // No preset gives 07:00, so the later wait for the preset's text cannot pass before the button
    // has really written the field.
    window.EditDelka->setText(QStringLiteral("07:00")); // left from an earlier entry

    alt(window, team);
    QTRY_VERIFY((guest ? window.RadioHoste : window.RadioDomaci)->isChecked());
    alt(window, Qt::Key_S);
    QTRY_COMPARE(QApplication::focusWidget(), window.EditHrac);
    type(player);
    alt(window, preset);
    // Key_L moves to the length field, to be typed into; the digit keys are preset buttons. Key_5
    // - Key_0 is 5, padded to two digits as 05:00, while Key_0 would give 0 and so is mapped to 10
    // by hand.
    if (preset == Qt::Key_L) {
        QTRY_COMPARE(QApplication::focusWidget(), window.EditDelka);
        type(typed);
    } else {
        // A button's mnemonic clicks it a moment later, as a pressed button shows.
        QTRY_COMPARE(window.EditDelka->text(),
            QStringLiteral("%1:00").arg(
                preset == Qt::Key_0 ? 10 : preset - Qt::Key_0, 2, 10, QLatin1Char('0')));
    }
    // Enter is tried from the player field, so the focus has to return there first; after a typed
    // length it is still in the length field. Alt+P works from wherever the focus is.
    if (enter) {
        alt(window, Qt::Key_S);
        QTRY_COMPARE(QApplication::focusWidget(), window.EditHrac);
        QTest::keyClick(window.EditHrac, Qt::Key_Return);
    } else {
        alt(window, Qt::Key_P);
    }

    // State and list are held by reference, so the polling below sees a penalty that Alt+P adds
    // only after this line. A copy taken here could stay empty until the wait ran out.
    const BoardState &state = form.board()->state();
    const QList<TimedPenalty> &added
        = guest ? state.guestTeam.timedPenalties : state.homeTeam.timedPenalties;
    QTRY_COMPARE(added.size(), 1);
    // The other team's list must stay empty, or a penalty entered for both sides would go
    // unnoticed.
    QVERIFY((guest ? state.homeTeam : state.guestTeam).timedPenalties.isEmpty());
    QCOMPARE(added.first().player, expectedPlayer);
    QCOMPARE(added.first().length, expectedLength);
    QVERIFY(window.LabelZprava->text().isEmpty());
    // Ready for the next one: no number, the usual length, the home team (none locked).
    QVERIFY(window.EditHrac->text().isEmpty());
    QCOMPARE(window.EditDelka->text(), QStringLiteral("02:00"));
    QVERIFY(window.RadioDomaci->isChecked());
    // The row carries the id of the penalty on the board, which is what ties a row's end button to
    // the right penalty.
    QCOMPARE(window.penaltyRows().size(), 1);
    QCOMPARE(window.penaltyRows().first().id, added.first().id);
}

// Each row breaks one rule, except the last, which breaks two to fix the order of the checks. The
// messages are compared in full, so a change of wording has to be made here too.
void TestMatchWindow::refusedEntryKeepsItsFields_data()
{
    QTest::addColumn<QString>("player");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("running"); // the home team's penalties before the entry
    QTest::addColumn<QString>("atFault"); // the control that gets the focus: player, length, team

    const QString number = QStringLiteral("Číslo hráče musí být 1 až 99, nebo žádné.");
    const QString length
        = QStringLiteral("Délka trestu se píše MM:SS (třeba 02:00), od 00:01 do 99:59.");
    const QString full = QStringLiteral("Tým už má 20 trestů na čas; nejdřív některý ukončete.");
    QTest::newRow("player 0") << "0"
                              << "02:00" << number << 0 << "player";
    QTest::newRow("player not a number") << "x7"
                                         << "02:00" << number << 0 << "player";
    QTest::newRow("player negative") << "-1"
                                     << "02:00" << number << 0 << "player";
    QTest::newRow("seconds 60") << "7"
                                << "2:60" << length << 0 << "length";
    // Well formed, but below the shortest length of 00:01, so it gets the same message as a badly
    // written one.
    QTest::newRow("zero length") << "7"
                                 << "00:00" << length << 0 << "length";
    QTest::newRow("over 99:59") << ""
                                << "100:00" << length << 0 << "length";
    QTest::newRow("empty length") << ""
                                  << "" << length << 0 << "length";
    QTest::newRow("words") << ""
                           << "dvě" << length << 0 << "length";
    // The 20 here and in the message must agree with kMostTimedPenalties, since the test compares
    // against that constant to decide whether to end a penalty before trying again.
    QTest::newRow("team full") << "7"
                               << "02:00" << full << 20 << "team";
    // Number 0 and a full team are both wrong; the number is reported first and its field gets the
    // focus.
    QTest::newRow("player before a full team") << "0"
                                               << "02:00" << number << 20 << "player";
}

// A refused entry must leave the board as it was and the typed text in place, so that the operator
// corrects it and does not start over. The second half shows that the same window then accepts a
// good entry.
void TestMatchWindow::refusedEntryKeepsItsFields()
{
    QFETCH(QString, player);
    QFETCH(QString, length);
    QFETCH(QString, message);
    QFETCH(int, running);
    QFETCH(QString, atFault);

    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);
    // Fills the home team before the window is shown. runMatchAction returns the reason for a
    // refusal, so an empty string means the penalty was taken.
    for (int i = 0; i < running; ++i)
        QVERIFY(form.runMatchAction(PenaltyAction { Team::Home, 0, 1200 }).isEmpty());
    QVERIFY(showActive(form));
    MatchWindow &window = *form.matchWindow();
    // Taken after the penalties above, so an equal revision later proves that the refused entry
    // changed nothing on the board, not just that the list kept its size.
    const quint64 revision = form.board()->state().revision;
    window.EditHrac->setText(player);
    window.EditDelka->setText(length);
    window.EditDelka->setFocus();
    // Enter is pressed in the length field, so for a wrong number or a full team the focus really
    // has to move to reach the control expected below.
    QTest::keyClick(window.EditDelka, Qt::Key_Return);

    QCOMPARE(window.LabelZprava->text(), message);
    QCOMPARE(form.board()->state().revision, revision);
    QCOMPARE(window.EditHrac->text(), player);
    QCOMPARE(window.EditDelka->text(), length);
    // The field at fault has the focus, to be mended at once.
    const QMap<QString, QWidget *> controls { { QStringLiteral("player"), window.EditHrac },
        { QStringLiteral("length"), window.EditDelka },
        { QStringLiteral("team"), window.RadioDomaci } };
    // A name in atFault that is missing from the map gives a null pointer, so a misspelt row fails
    // here as long as some widget has the focus.
    QCOMPARE(QApplication::focusWidget(), controls.value(atFault));

    // Mended, it goes in and the reason goes away.
    if (running == kMostTimedPenalties)
        QVERIFY(form.runMatchAction(PenaltyEndAction { 1 }).isEmpty());
    window.EditHrac->setText(QStringLiteral("8"));
    window.EditDelka->setText(QStringLiteral("05:00"));
    QTest::keyClick(window.EditDelka, Qt::Key_Return);
    QVERIFY(window.LabelZprava->text().isEmpty());
    // From an empty team the count goes 0 + 1 = 1. From a full one it goes 20 - 1 + 1 = 20, as one
    // penalty was ended to make room. qMax covers both.
    QCOMPARE(form.board()->state().homeTeam.timedPenalties.size(), qMax(running, 1));
}

// The four combinations of lock and team. Only "guests, locked" should send the second entry to
// the guests; the home rows guard against a lock that switches sides.
void TestMatchWindow::nextEntryStartsAfresh_data()
{
    QTest::addColumn<bool>("locked"); // Zamknout tým ticked before the first entry
    QTest::addColumn<bool>("guest"); // the first entry's team

    QTest::newRow("guests, not locked") << false << true;
    QTest::newRow("guests, locked") << true << true;
    QTest::newRow("home, not locked") << false << false;
    QTest::newRow("home, locked") << true << false;
}

// Makes one entry that differs from the defaults in number and length, then a second with just a
// number, and checks what the second one took over from the first: the team if locked, and never
// the length.
void TestMatchWindow::nextEntryStartsAfresh()
{
    QFETCH(bool, locked);
    QFETCH(bool, guest);

    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);
    QVERIFY(showActive(form));
    MatchWindow &window = *form.matchWindow();
    if (locked) {
        alt(window, Qt::Key_A);
        QTRY_VERIFY(window.CheckZamknoutTym->isChecked());
    }
    // A 10:00 for number 12.
    alt(window, guest ? Qt::Key_H : Qt::Key_D);
    QTRY_VERIFY((guest ? window.RadioHoste : window.RadioDomaci)->isChecked());
    alt(window, Qt::Key_S);
    QTRY_COMPARE(QApplication::focusWidget(), window.EditHrac);
    type(QStringLiteral("12"));
    alt(window, Qt::Key_0);
    QTRY_COMPARE(window.EditDelka->text(), QStringLiteral("10:00"));
    alt(window, Qt::Key_S);
    QTRY_COMPARE(QApplication::focusWidget(), window.EditHrac);
    QTest::keyClick(window.EditHrac, Qt::Key_Return);

    // Then only a number and Enter: a 2:00, for the locked team or else the home team.
    const BoardState &state = form.board()->state();
    // Adds up both teams, so the wait ends whichever side received the penalty; the side itself is
    // checked further down.
    QTRY_COMPARE(state.homeTeam.timedPenalties.size() + state.guestTeam.timedPenalties.size(), 1);
    // The focus is already in the number field without a mnemonic, which is what lets the next
    // entry be a number and Enter.
    QCOMPARE(QApplication::focusWidget(), window.EditHrac);
    type(QStringLiteral("5"));
    QTest::keyClick(window.EditHrac, Qt::Key_Return);
    QTRY_COMPARE(state.homeTeam.timedPenalties.size() + state.guestTeam.timedPenalties.size(), 2);
    // With guests unlocked this is false and the two penalties are in different lists. In the
    // other three rows both are in one list, so first() must be number 12 and last() number 5.
    const bool nextGuest = locked && guest;
    const TimedPenalty first = (guest ? state.guestTeam : state.homeTeam).timedPenalties.first();
    const TimedPenalty next = (nextGuest ? state.guestTeam : state.homeTeam).timedPenalties.last();
    QCOMPARE(first.player, 12);
    QCOMPARE(first.length, qint64(6000));
    QCOMPARE(next.player, 5);
    QCOMPARE(next.length, qint64(1200));
    QCOMPARE(window.RadioHoste->isChecked(), nextGuest);
    QCOMPARE(window.CheckZamknoutTym->isChecked(), locked);
}

// The penalties are entered as home 7, guest, home 12, so that the order on screen (home 7, home
// 12, guest) differs from the order of entry. Ending the middle row then shows that the button
// ends its own penalty and not the one at the same place in the order of entry.
void TestMatchWindow::endsPenaltiesByKeyboard()
{
    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);
    QVERIFY(form.runMatchAction(PenaltyAction { Team::Home, 7, 1200 }).isEmpty());
    QVERIFY(form.runMatchAction(PenaltyAction { Team::Guest, 0, 3000 }).isEmpty());
    QVERIFY(form.runMatchAction(PenaltyAction { Team::Home, 12, 6000 }).isEmpty());
    QVERIFY(showActive(form));
    MatchWindow &window = *form.matchWindow();
    QCOMPARE(window.penaltyRows().size(), 3);
    const int second = window.penaltyRows().at(1).id; // home 12: home first, in entry order

    // From Přidat, Tab goes down the list.
    window.ButtonPridat->setFocus();
    QTest::keyClick(window.ButtonPridat, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window.penaltyRows().at(0).end);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window.penaltyRows().at(1).end);
    // Space presses the focused button, and unlike a mnemonic it takes effect at once, so plain
    // QCOMPARE is enough below.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);

    const BoardState &state = form.board()->state();
    QCOMPARE(state.homeTeam.timedPenalties.size(), 1);
    QCOMPARE(state.homeTeam.timedPenalties.first().player, 7);
    QCOMPARE(state.guestTeam.timedPenalties.size(), 1);
    QCOMPARE(window.penaltyRows().size(), 2);
    for (const MatchWindow::PenaltyRow &row : window.penaltyRows())
        QVERIFY(row.id != second);
    // The focus stays in the list, so the next one can be ended at once.
    QCOMPARE(QApplication::focusWidget(), window.penaltyRows().first().end);
    // Two rows are left, home 7 and the guest. The first Space ends one, and the second works only
    // if the focus has moved on to the other row's button by itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(form.board()->state().homeTeam.timedPenalties.isEmpty());
    QVERIFY(form.board()->state().guestTeam.timedPenalties.isEmpty());
    QVERIFY(window.penaltyRows().isEmpty());
    QVERIFY(window.LabelZadnyTrest->isVisible());
    // With no row left to hold the focus it returns to the add button, so the keyboard still has a
    // place to go on from.
    QCOMPARE(QApplication::focusWidget(), window.ButtonPridat);
}

// Checks the text of a row: team, number if there is one, full length and time left. No keys are
// sent, so the window only has to be shown, not active.
void TestMatchWindow::listsRemainingTime()
{
    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);
    form.showMatchWindow();
    MatchWindow &window = *form.matchWindow();
    QVERIFY(form.runMatchAction(TeamNameAction { Team::Guest, QStringLiteral("Sokol") }).isEmpty());
    QVERIFY(form.runMatchAction(PenaltyAction { Team::Guest, 7, 1200 }).isEmpty());
    QVERIFY(form.runMatchAction(PenaltyAction { Team::Home, 0, 3000 }).isEmpty());
    QCOMPARE(window.penaltyRows().size(), 2);
    // isHidden() asks about the label itself, whereas isVisible() would also be false if the
    // window around it were not showing.
    QVERIFY(window.LabelZadnyTrest->isHidden());
    // The guest penalty was entered first, yet the home row comes first. A team without a name is
    // listed under its default word, and a penalty without a number has no "č." part.
    QCOMPARE(window.penaltyRows().at(0).text->text(), QStringLiteral("DOMÁCÍ  05:00  zbývá 05:00"));
    QCOMPARE(
        window.penaltyRows().at(1).text->text(), QStringLiteral("Sokol  č. 7  02:00  zbývá 02:00"));

    // The game clock runs 12.3 s: both go down by as much, cut to the second as shown.
    form.StartStopClick();
    // The time is in milliseconds. 300 - 12.3 = 287.7 s shows as 04:47 and 120 - 12.3 = 107.7 s as
    // 01:47; rounding to the nearest second would give 04:48 and 01:48.
    tickAt(fixture, 12'300);
    QCOMPARE(window.penaltyRows().at(0).text->text(), QStringLiteral("DOMÁCÍ  05:00  zbývá 04:47"));
    QCOMPARE(
        window.penaltyRows().at(1).text->text(), QStringLiteral("Sokol  č. 7  02:00  zbývá 01:47"));
}

// Follows a name from the field to the board and back: taken by Enter, taken on leaving the field,
// refused when too long, and changed from outside the window.
void TestMatchWindow::namesGoTheActionsPath()
{
    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);
    QVERIFY(showActive(form));
    MatchWindow &window = *form.matchWindow();
    // No name yet: the fields are empty, and say which side's word the board shows.
    QCOMPARE(window.EditJmenoDomaci->text(), QString());
    QCOMPARE(window.EditJmenoHoste->text(), QString());
    QCOMPARE(window.EditJmenoDomaci->placeholderText(), QStringLiteral("DOMÁCÍ"));
    QCOMPARE(window.EditJmenoHoste->placeholderText(), QStringLiteral("HOSTÉ"));

    alt(window, Qt::Key_M);
    QTRY_COMPARE(QApplication::focusWidget(), window.EditJmenoDomaci);
    type(QStringLiteral("Sokol Brno"));
    QTest::keyClick(window.EditJmenoDomaci, Qt::Key_Return);
    QCOMPARE(form.board()->state().homeTeam.name, QStringLiteral("Sokol Brno"));

    // Leaving the field takes the name as Enter does.
    alt(window, Qt::Key_T);
    QTRY_COMPARE(QApplication::focusWidget(), window.EditJmenoHoste);
    type(QStringLiteral("Florbal Zdar"));
    // Tab moves the focus away, and that alone has to hand the name over; no Enter is sent.
    QTest::keyClick(window.EditJmenoHoste, Qt::Key_Tab);
    QCOMPARE(form.board()->state().guestTeam.name, QStringLiteral("Florbal Zdar"));
    // Any Unicode text, as the keyboard layout gives it.
    window.EditJmenoHoste->setFocus();
    // The text is set directly because QTest::keyClicks sends Latin-1 characters, and letters such
    // as ď and ř are not among them. Enter is still a real key press, so the name takes the usual
    // way to the board.
    window.EditJmenoHoste->setText(QStringLiteral("Žďár nad Sázavou"));
    QTest::keyClick(window.EditJmenoHoste, Qt::Key_Return);
    QCOMPARE(form.board()->state().guestTeam.name, QStringLiteral("Žďár nad Sázavou"));

    // Too long: refused with the reason, kept in the field, the board unchanged.
    const QString longName(41, QLatin1Char('x'));
    // 41 characters is one over the limit of 40 named in the message.
    window.EditJmenoHoste->setFocus();
    type(longName);
    QTest::keyClick(window.EditJmenoHoste, Qt::Key_Return);
    QCOMPARE(form.board()->state().guestTeam.name, QStringLiteral("Žďár nad Sázavou"));
    QCOMPARE(window.EditJmenoHoste->text(), longName);
    QCOMPARE(window.LabelZprava->text(),
        QStringLiteral("Jméno týmu může mít nejvýš 40 znaků a žádné řídicí znaky."));

    // A name set elsewhere (the API, a restore) shows in its field.
    QVERIFY(form.runMatchAction(TeamNameAction { Team::Home, QStringLiteral("Tatran") }).isEmpty());
    // Taking over the new home name must not refresh the other field as well: the refused guest
    // text is still there for the operator to shorten.
    QCOMPARE(window.EditJmenoDomaci->text(), QStringLiteral("Tatran"));
    QCOMPARE(window.EditJmenoHoste->text(), longName);
}

void TestMatchWindow::hornButton()
{
    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);
    QVERIFY(showActive(form));
    MatchWindow &window = *form.matchWindow();
    // Drops whatever was recorded while the form was being set up, so the list compared below
    // holds just the click and the mnemonic.
    fixture.sounds.played.clear();
    QTest::mouseClick(window.ButtonSirena, Qt::LeftButton);
    alt(window, Qt::Key_R);
    // The mouse click acts at once but Alt+R a moment later, so the list is polled until it has
    // both sounds.
    QTRY_COMPARE(fixture.sounds.played, QStringList({ "horn", "horn" }));
    QVERIFY(
        window.ButtonSirena->toolTip().startsWith(QStringLiteral("Siréna - kombinace kláves: ")));
}

// The window exists, hidden, as soon as the form does; the menu entry only brings it up. The entry
// is tried from each state it can meet here: never shown, closed and minimised.
void TestMatchWindow::openedFromTheMenuEntry()
{
    FormFixture fixture;
    THlavniForm &form = createClockForm(fixture);
    QVERIFY(!form.matchWindow()->isVisible());
    QVERIFY(form.matchWindowEntry()->text().startsWith(QStringLiteral("Okno zápasu")));
    // A menu draws the text after the tab in its shortcut column; it is a label and does not bind
    // the key.
    QVERIFY(form.matchWindowEntry()->text().endsWith(QStringLiteral("\tCTRL-F11")));

    // The display area's menu: the board's entries first, as they always stood, then this.
    QTemporaryDir state;
    BoardScreens boards(form.board(), form.CestaINI, state.path());
    // The extra entries have to be set before fillMenu() builds the menu.
    boards.setMenuEntries({ form.matchWindowEntry() });
    QMenu menu;
    boards.fillMenu(&menu);
    const QList<QAction *> entries = menu.actions();
    QCOMPARE(entries.at(0)->text(), QStringLiteral("Tabule na monitoru"));
    QCOMPARE(entries.at(1)->text(), QStringLiteral("Zavřít tabuli"));
    QVERIFY(entries.at(2)->isSeparator());
    // Compares pointers: the menu holds the form's own action, so triggering it here is the same
    // as triggering it from the form.
    QCOMPARE(entries.at(3), form.matchWindowEntry());
    entries.at(3)->trigger();
    QVERIFY(form.matchWindow()->isVisible());
    // Closed and opened again, it comes back; minimised, it comes up.
    form.matchWindow()->close();
    form.matchWindowEntry()->trigger();
    QVERIFY(form.matchWindow()->isVisible());
    form.matchWindow()->showMinimized();
    form.matchWindowEntry()->trigger();
    QVERIFY(!form.matchWindow()->isMinimized());
}

// Starts from a file with a known place, moves the window, and compares the file byte by byte
// before saving, then its section after saving, and last the place a second form opens at.
void TestMatchWindow::placeWrittenOnlyAtSave()
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("velorina.ini"));
    const QByteArray content = "[Velorina]\r\nHraCas=20:00.0\r\n[Zapas]\r\nOknoPoziceX=700\r\n"
                               "OknoPoziceY=500\r\nOknoSirka=600\r\nOknoVyska=450\r\n";
    {
        // The inner block closes the file, and so writes it out, before the form below reads it.
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // A file that cannot be opened gives an empty array, which matches neither comparison, so a
    // lost file fails the test.
    const auto read = [&ini] {
        QFile file(ini);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // The path is given without the ini suffix; the place checked next shows that velorina.ini is
    // what gets read.
    FormFixture fixture(dir.filePath(QStringLiteral("velorina")));
    THlavniForm &form = fixture.create();
    MatchWindow &window = *form.matchWindow();
    QCOMPARE(window.pos(), QPoint(700, 500));
    QCOMPARE(window.size(), QSize(600, 450));

    // Moved, resized, shown and closed: the file stays as the operator left it.
    form.showMatchWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // All four values differ from those in the file, so each key has to be rewritten for the check
    // after saving to pass.
    window.move(820, 610);
    window.resize(640, 470);
    window.close();
    QCOMPARE(read(), content);

    // The answers must be queued before the click, as saving asks for them in this order while the
    // click is being handled: Yes first, then Ok.
    fixture.messages.answers.enqueue(MessageBoxResult::Yes);
    fixture.messages.answers.enqueue(MessageBoxResult::Ok);
    form.BitBtnNastaveniUlozitClick();
    const QByteArray saved = read();
    // Looks for the section as one run of bytes, so the order of the keys and the CRLF line ends
    // count too, while other sections may change freely.
    QVERIFY2(saved.contains("[Zapas]\r\nOknoPoziceX=820\r\nOknoPoziceY=610\r\nOknoSirka=640\r\n"
                            "OknoVyska=470\r\n"),
        saved.constData());

    // And the next start opens it there.
    FormFixture next(dir.filePath(QStringLiteral("velorina")));
    THlavniForm &again = next.create();
    QCOMPARE(again.matchWindow()->pos(), QPoint(820, 610));
    QCOMPARE(again.matchWindow()->size(), QSize(640, 470));
}

// Supplies main() with a QApplication, which widgets need. The moc include after it must stay,
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestMatchWindow)
#include "tst_match_window.moc"
