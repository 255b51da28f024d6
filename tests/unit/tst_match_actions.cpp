/*
 * Checks the actions of a match from two sides: applyMatchAction, which changes a BoardState, and
 * parseActionRequest, which turns a JSON body into such an action. The first answers with an empty
 * string on success or with a reason, and a refusal must leave the state as it was. The second
 * reports a fault, a reason and the parsed action. The same limits and reason texts are expected
 * from both, so a change to one side has to be made on the other. Lengths and clock times are
 * whole tenths of a second.
 */
#include "board/actions.h"
#include "board/board_state.h"
#include "feed/action_request.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

// Needed for the test data columns that hold a MatchAction. It stands at global scope because the
// macro cannot be used inside a namespace.
Q_DECLARE_METATYPE(MatchAction)

namespace {

// Takes a string and not a QChar, since a character beyond the BMP fills two UTF-16 units and does
// not fit in one QChar.
QString repeated(const QString &piece, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

} // namespace

// The match's own actions: what they change in the board state and how they arrive.
class TestMatchActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test feeds a slot from the one named the same with _data added, so the two names must
    // change together. The slots share no state, and those that apply actions begin with a new
    // BoardState.
    void teamNames_data();
    void teamNames();
    void penaltiesAreNumberedAndBeginAtTheGameTenths();
    void endingRemovesOnlyThatPenalty();
    void refusedActionsChangeNothing_data();
    void refusedActionsChangeNothing();
    void parsesGoodRequests_data();
    void parsesGoodRequests();
    void refusesBadValues_data();
    void refusesBadValues();
};

void TestMatchActions::teamNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("taken");

    QTest::newRow("plain") << "Sokol Brno" << true;
    QTest::newRow("Czech") << QString::fromUtf8("Šťastní Žďárští") << true;
    // An empty name is allowed and leaves the team with no name, the same value as before one is
    // given.
    QTest::newRow("empty") << "" << true;
    QTest::newRow("40 characters") << repeated(QStringLiteral("a"), 40) << true;
    QTest::newRow("41 characters") << repeated(QStringLiteral("a"), 41) << false;
    // Characters, not UTF-16 units: 40 of these are 80 units.
    QTest::newRow("40 beyond the BMP") << repeated(QString::fromUtf8("𝄞"), 40) << true;
    QTest::newRow("41 beyond the BMP") << repeated(QString::fromUtf8("𝄞"), 41) << false;
    QTest::newRow("emoji and CJK") << QString::fromUtf8("🏒 北京 ⚽") << true;
    QTest::newRow("right to left") << QString::fromUtf8("הפועל") << true;
    QTest::newRow("line feed") << "Sokol\nBrno" << false;
    QTest::newRow("tab") << "Sokol\tBrno" << false;
    // Built from a QChar, because a C string literal would end at the NUL and turn this row into
    // the empty name, which is taken.
    QTest::newRow("NUL") << QString(QChar(0)) << false;
    QTest::newRow("DEL") << QString(QChar(0x7f)) << false;
    QTest::newRow("C1 control") << QString(QChar(0x85)) << false;
    // This and the next are not control characters in Unicode but separators of their own
    // categories, so a test for controls alone would let them through.
    QTest::newRow("line separator") << QString(QChar(0x2028)) << false;
    QTest::newRow("paragraph separator") << QString(QChar(0x2029)) << false;
}

void TestMatchActions::teamNames()
{
    QFETCH(QString, name);
    QFETCH(bool, taken);
    // teamNameProblem gives the reason for a refusal, so an empty answer means that the name is
    // good.
    QCOMPARE(teamNameProblem(name).isEmpty(), taken);

    BoardState state;
    // No name until one is given: the views call the team by the side's word.
    QCOMPARE(state.homeTeam.name, QString());
    QCOMPARE(state.guestTeam.name, QString());
    QCOMPARE(applyMatchAction(state, TeamNameAction { Team::Guest, name }).isEmpty(), taken);
    // The guest is named and the home team is checked as well, so an action that reached the wrong
    // side would fail. A refused name leaves the old one, here empty.
    QCOMPARE(state.guestTeam.name, taken ? name : QString());
    QCOMPARE(state.homeTeam.name, QString());

    // The feed takes exactly what the window takes.
    const QByteArray body
        = QByteArrayLiteral("{\"action\":\"team-name\",\"team\":\"home\",\"name\":")
        + QJsonDocument(QJsonArray { name }).toJson(QJsonDocument::Compact).mid(1).chopped(1) + '}';
    // The name went into the body as a one-element JSON array with its brackets cut off: ["a"]
    // becomes "a". Qt thus does the escaping, so a line feed or a quote in a name cannot break the
    // JSON, and a refusal is about the name itself.
    const ActionRequest request = parseActionRequest(body);
    QCOMPARE(request.fault, taken ? ActionRequest::Fault::None : ActionRequest::Fault::BadValue);
    if (taken)
        QCOMPARE(request.match, MatchAction(TeamNameAction { Team::Home, name }));
}

void TestMatchActions::penaltiesAreNumberedAndBeginAtTheGameTenths()
{
    BoardState state;
    // The game time at which the first two penalties begin, 90 seconds in. It is raised to 1000
    // before the third, so the start must be read when the action is applied.
    state.gameTenths = 900;
    QVERIFY(applyMatchAction(state, PenaltyAction { Team::Home, 7, 1200 }).isEmpty());
    QVERIFY(applyMatchAction(state, PenaltyAction { Team::Guest, 0, 3000 }).isEmpty());
    state.gameTenths = 1000;
    // 59990 tenths are 99:59.0, as 99 * 60 + 59 = 5999 seconds. Together with player 99 this row
    // sits at the upper limits.
    QVERIFY(applyMatchAction(state, PenaltyAction { Team::Home, 99, 59990 }).isEmpty());
    // The parts are id, player, length and start. Both teams draw from one count: home gets 1 and
    // 3, the guest 2. Player 0 stands for no player given.
    QCOMPARE(state.homeTeam.timedPenalties,
        (QList<TimedPenalty> { { 1, 7, 1200, 900 }, { 3, 99, 59990, 1000 } }));
    QCOMPARE(state.guestTeam.timedPenalties, (QList<TimedPenalty> { { 2, 0, 3000, 900 } }));
    QCOMPARE(state.nextPenaltyId, 4);
    // The horn changes nothing in the state.
    const BoardState before = state;
    QVERIFY(applyMatchAction(state, HornAction {}).isEmpty());
    QVERIFY(state.sameContent(before));
}

void TestMatchActions::endingRemovesOnlyThatPenalty()
{
    BoardState state;
    // Gives id 1 to home, 2 to the guest and 3 to home. The ends below name an id without a team,
    // so the penalty has to be looked for on both sides.
    for (const Team team : { Team::Home, Team::Guest, Team::Home })
        QVERIFY(applyMatchAction(state, PenaltyAction { team, 0, 1200 }).isEmpty());
    QVERIFY(applyMatchAction(state, PenaltyEndAction { 2 }).isEmpty());
    QVERIFY(state.guestTeam.timedPenalties.isEmpty());
    QVERIFY(applyMatchAction(state, PenaltyEndAction { 1 }).isEmpty());
    QCOMPARE(state.homeTeam.timedPenalties.size(), 1);
    QCOMPARE(state.homeTeam.timedPenalties.first().id, 3);
    // Ids are not used again.
    QVERIFY(applyMatchAction(state, PenaltyAction { Team::Guest, 0, 1200 }).isEmpty());
    // Ids 1 and 2 are free by now, yet the next is 4. A late request to end penalty 2 therefore
    // cannot hit a newer one.
    QCOMPARE(state.guestTeam.timedPenalties.first().id, 4);
}

void TestMatchActions::refusedActionsChangeNothing_data()
{
    QTest::addColumn<MatchAction>("action");
    QTest::addColumn<QString>("reason");

    QTest::newRow("name too long")
        << MatchAction(TeamNameAction { Team::Home, repeated(QStringLiteral("x"), 41) })
        << "name longer than 40 characters";
    QTest::newRow("name with a control")
        << MatchAction(TeamNameAction { Team::Home, QStringLiteral("a\rb") })
        << "control character in name";
    QTest::newRow("player 100") << MatchAction(PenaltyAction { Team::Home, 100, 1200 })
                                << "player must be a number from 1 to 99, or null";
    // The guest's list is already full in this test, yet the expected reason is the player, so the
    // values are checked before the room.
    QTest::newRow("player -1") << MatchAction(PenaltyAction { Team::Guest, -1, 1200 })
                               << "player must be a number from 1 to 99, or null";
    QTest::newRow("length zero") << MatchAction(PenaltyAction {
        Team::Home, 0, 0 }) << "length must be MM:SS or MM:SS.T, more than zero, at most 99:59";
    // One tenth more than the longest length allowed, to test the limit itself.
    QTest::newRow("length past 99:59")
        << MatchAction(PenaltyAction { Team::Home, 0, kLongestPenalty + 1 })
        << "length must be MM:SS or MM:SS.T, more than zero, at most 99:59";
    // Valid in itself. It is refused because the test has already filled the guest's list with
    // kMostTimedPenalties entries.
    QTest::newRow("team full") << MatchAction(PenaltyAction { Team::Guest, 0, 1200 })
                               << "too many penalties";
    QTest::newRow("unknown id") << MatchAction(PenaltyEndAction { 999 })
                                << "no penalty with that id";
}

void TestMatchActions::refusedActionsChangeNothing()
{
    QFETCH(MatchAction, action);
    QFETCH(QString, reason);
    BoardState state;
    for (int i = 0; i < kMostTimedPenalties; ++i)
        QVERIFY(applyMatchAction(state, PenaltyAction { Team::Guest, 0, 600 }).isEmpty());
    // Taken after the filling, so the comparison covers the refused action alone. It would also
    // catch an id used up by a refusal.
    const BoardState before = state;
    QCOMPARE(applyMatchAction(state, action), reason);
    QVERIFY(state.sameContent(before));
    // The other team's list has room of its own.
    QVERIFY(applyMatchAction(state, PenaltyAction { Team::Home, 0, 600 }).isEmpty());
}

void TestMatchActions::parsesGoodRequests_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<MatchAction>("action");

    // The extra "pin" here, like the "token" of the horn below, is no part of the parsed action
    // and does not make the request faulty.
    QTest::newRow("team name") << QByteArray(
        "{\"action\":\"team-name\",\"team\":\"home\",\"name\":\"Sokol Brno\",\"pin\":\"1\"}")
                               << MatchAction(
                                      TeamNameAction { Team::Home, QStringLiteral("Sokol Brno") });
    QTest::newRow("escaped name") << QByteArray(
        "{\"action\":\"team-name\",\"team\":\"guest\",\"name\":\"\\u017dd\\u00e1r\"}")
                                  << MatchAction(
                                         TeamNameAction { Team::Guest, QString::fromUtf8("Ždár") });
    QTest::newRow("penalty with a player") << QByteArray(
        "{\"action\":\"penalty\",\"team\":\"guest\",\"player\":7,\"length\":\"02:00\"}")
                                           << MatchAction(PenaltyAction { Team::Guest, 7, 1200 });
    // A missing player becomes 0, as does null in the next row. The length may carry tenths:
    // 05:00.0 is 300 seconds, so 3000.
    QTest::newRow("penalty without a player")
        << QByteArray("{\"action\":\"penalty\",\"team\":\"home\",\"length\":\"05:00.0\"}")
        << MatchAction(PenaltyAction { Team::Home, 0, 3000 });
    QTest::newRow("player null") << QByteArray(
        "{\"action\":\"penalty\",\"team\":\"home\",\"player\":null,\"length\":\"10:00\"}")
                                 << MatchAction(PenaltyAction { Team::Home, 0, 6000 });
    // JSON does not tell 99.0 from 99, so a whole value is what counts. The length shows that one
    // digit of minutes is enough: 0:30.5 is 305 tenths.
    QTest::newRow("player 99 written as 99.0")
        << QByteArray(
               "{\"action\":\"penalty\",\"team\":\"home\",\"player\":99.0,\"length\":\"0:30.5\"}")
        << MatchAction(PenaltyAction { Team::Home, 99, 305 });
    QTest::newRow("penalty end") << QByteArray("{\"action\":\"penalty-end\",\"id\":3}")
                                 << MatchAction(PenaltyEndAction { 3 });
    QTest::newRow("horn") << QByteArray("{\"action\":\"horn\",\"token\":\"abc\"}")
                          << MatchAction(HornAction {});
}

void TestMatchActions::parsesGoodRequests()
{
    QFETCH(QByteArray, body);
    QFETCH(MatchAction, action);
    const ActionRequest request = parseActionRequest(body);
    QCOMPARE(request.fault, ActionRequest::Fault::None);
    // A request has two separate optional results. A match action fills match and must leave
    // action empty, so a caller can tell the two apart.
    QCOMPARE(request.action, std::nullopt);
    QCOMPARE(request.match, action);
}

void TestMatchActions::refusesBadValues_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("reason");

    // The full texts are compared, so rewording a reason in the parser means changing it here too.
    // The bodies below each break one rule, which ties the reason to that rule.
    const QString team = QStringLiteral("team must be \"home\" or \"guest\"");
    const QString player = QStringLiteral("player must be a number from 1 to 99, or null");
    const QString length
        = QStringLiteral("length must be MM:SS or MM:SS.T, more than zero, at most 99:59");
    const QString id = QStringLiteral("id must be a penalty's number");
    const QString name = QStringLiteral("name must be a string");

    QTest::newRow("name without a team")
        << QByteArray("{\"action\":\"team-name\",\"name\":\"A\"}") << team;
    QTest::newRow("team in capitals")
        << QByteArray("{\"action\":\"team-name\",\"team\":\"HOME\",\"name\":\"A\"}") << team;
    QTest::newRow("team a number")
        << QByteArray("{\"action\":\"team-name\",\"team\":0,\"name\":\"A\"}") << team;
    QTest::newRow("name missing") << QByteArray("{\"action\":\"team-name\",\"team\":\"home\"}")
                                  << name;
    QTest::newRow("name a number")
        << QByteArray("{\"action\":\"team-name\",\"team\":\"home\",\"name\":5}") << name;
    QTest::newRow("name null") << QByteArray(
        "{\"action\":\"team-name\",\"team\":\"home\",\"name\":null}")
                               << name;
    QTest::newRow("name with a line feed")
        << QByteArray("{\"action\":\"team-name\",\"team\":\"home\",\"name\":\"a\\nb\"}")
        << "control character in name";
    QTest::newRow("name too long")
        << QByteArray("{\"action\":\"team-name\",\"team\":\"home\",\"name\":\"")
            + QByteArray(41, 'x') + "\"}"
        << "name longer than 40 characters";
    QTest::newRow("penalty without a team")
        << QByteArray("{\"action\":\"penalty\",\"length\":\"02:00\"}") << team;
    // Although 0 means no player inside a PenaltyAction, a request may not send it: leaving the
    // player out or sending null are the ways to say so.
    QTest::newRow("player 0") << QByteArray(
        "{\"action\":\"penalty\",\"team\":\"home\",\"player\":0,\"length\":\"02:00\"}")
                              << player;
    QTest::newRow("player 100") << QByteArray(
        "{\"action\":\"penalty\",\"team\":\"home\",\"player\":100,\"length\":\"02:00\"}")
                                << player;
    QTest::newRow("player 7.5") << QByteArray(
        "{\"action\":\"penalty\",\"team\":\"home\",\"player\":7.5,\"length\":\"02:00\"}")
                                << player;
    QTest::newRow("player as text") << QByteArray(
        "{\"action\":\"penalty\",\"team\":\"home\",\"player\":\"7\",\"length\":\"02:00\"}")
                                    << player;
    QTest::newRow("player true") << QByteArray(
        "{\"action\":\"penalty\",\"team\":\"home\",\"player\":true,\"length\":\"02:00\"}")
                                 << player;
    QTest::newRow("length missing")
        << QByteArray("{\"action\":\"penalty\",\"team\":\"home\"}") << length;
    QTest::newRow("length a number")
        << QByteArray("{\"action\":\"penalty\",\"team\":\"home\",\"length\":120}") << length;
    QTest::newRow("length zero") << QByteArray(
        "{\"action\":\"penalty\",\"team\":\"home\",\"length\":\"00:00\"}")
                                 << length;
    // 99:59.5 would be 59995 tenths, five more than the 59990 that are still accepted. The tenths
    // count towards the limit.
    QTest::newRow("length past 99:59")
        << QByteArray("{\"action\":\"penalty\",\"team\":\"home\",\"length\":\"99:59.5\"}")
        << length;
    QTest::newRow("length in seconds")
        << QByteArray("{\"action\":\"penalty\",\"team\":\"home\",\"length\":\"120\"}") << length;
    QTest::newRow("end without an id") << QByteArray("{\"action\":\"penalty-end\"}") << id;
    QTest::newRow("id zero") << QByteArray("{\"action\":\"penalty-end\",\"id\":0}") << id;
    QTest::newRow("id negative") << QByteArray("{\"action\":\"penalty-end\",\"id\":-3}") << id;
    QTest::newRow("id as text") << QByteArray("{\"action\":\"penalty-end\",\"id\":\"3\"}") << id;
    // A valid JSON number that no int can hold. Its range has to be checked while it is still a
    // double, since converting it first is undefined in C++.
    QTest::newRow("id past int") << QByteArray("{\"action\":\"penalty-end\",\"id\":1e300}") << id;
}

void TestMatchActions::refusesBadValues()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, reason);
    const ActionRequest request = parseActionRequest(body);
    QCOMPARE(request.fault, ActionRequest::Fault::BadValue);
    QCOMPARE(request.reason, reason);
    // A refused request carries no action at all, so nothing half read can be applied by a caller.
    QCOMPARE(request.match, std::nullopt);
    QCOMPARE(request.action, std::nullopt);
}

// Runs without an application object: the calls tested here are plain functions on values and need
// no event loop.
QTEST_APPLESS_MAIN(TestMatchActions)
#include "tst_match_actions.moc"
