/*
 * Turns successive board states into a record of match events. A change on the followed board
 * starts a zero-length timer, catchUp then reads the board, and take compares that state with
 * m_last through matchEvents, stamps the differences with the wall time, stores them and announces
 * them. begin or resume has to supply the first state to compare with; until then take ignores
 * what it is given.
 */
#include "record/match_log.h"

#include "board/timed_penalties.h"

#include <algorithm>
#include <tuple>

namespace {

// The pointer leads into the caller's list and holds only while that list is unchanged; null means
// that no penalty has this id.
const TimedPenalty *findPenalty(const QList<TimedPenalty> &penalties, int id)
{
    const auto found = std::find_if(
        penalties.cbegin(), penalties.cend(), [id](const TimedPenalty &p) { return p.id == id; });
    return found == penalties.cend() ? nullptr : &*found;
}

// Collects the events of one step and stamps each with the period and clock of the later state. It
// keeps a reference to that state, which must outlive it.
class EventList
{
public:
    explicit EventList(const BoardState &after)
        : m_after(after)
    { }

    // The reference returned is for filling in the event at once: the next add may move the list's
    // storage.
    MatchEvent &add(EventKind kind, std::optional<Team> team = std::nullopt)
    {
        MatchEvent event;
        event.kind = kind;
        event.team = team;
        event.period = m_after.period;
        event.clock = m_after.clockFull;
        event.gameTenths = m_after.gameTenths;
        m_events.append(event);
        return m_events.last();
    }

    // A counter that goes down takes back what went up before it.
    void count(EventKind kind, std::optional<Team> team, int before, int after)
    {
        if (before == after)
            return;
        // A score going from 3 to 2 gives value 2, previous 3 and correction true.
        MatchEvent &event = add(kind, team);
        event.value = after;
        event.previous = before;
        event.correction = after < before;
    }

    void penalty(EventKind kind, Team team, const TimedPenalty &p)
    {
        MatchEvent &event = add(kind, team);
        event.penaltyId = p.id;
        event.player = p.player;
        event.length = p.length;
    }

    // Empties the collector, so it comes last.
    QList<MatchEvent> take() { return std::move(m_events); }

private:
    const BoardState &m_after;
    QList<MatchEvent> m_events;
};

// A penalty ends when its time has run, wherever the board is: it may still show 00:00 for
// a moment, or already be gone in the same step. One that goes with time left was taken
// off by the operator.
void comparePenalties(EventList &events, Team team, const BoardState &before,
    const BoardState &after, const QList<TimedPenalty> &was, const QList<TimedPenalty> &is)
{
    // First the penalties that have gone. Those still listed are left to the second loop, and one
    // that had run out by the earlier state is skipped because its end belongs to an earlier step.
    for (const TimedPenalty &p : was) {
        if (findPenalty(is, p.id) || hasRunOut(p, before.gameTenths))
            continue;
        // The later state's game time decides, so a penalty that ran out and vanished within one
        // step still counts as ended.
        events.penalty(
            hasRunOut(p, after.gameTenths) ? EventKind::PenaltyEnded : EventKind::PenaltyRemoved,
            team, p);
    }
    for (const TimedPenalty &p : is) {
        const TimedPenalty *old = findPenalty(was, p.id);
        if (!old)
            events.penalty(EventKind::PenaltyStarted, team, p);
        else if (!hasRunOut(*old, before.gameTenths) && hasRunOut(p, after.gameTenths))
            events.penalty(EventKind::PenaltyEnded, team, p);
    }
}

} // namespace

// Uses nothing but its two arguments, and equal states give an empty list. The order within a step
// is fixed: names, clock, kind and period, then the home team's counters and penalties, then the
// guests'.
QList<MatchEvent> matchEvents(const BoardState &before, const BoardState &after)
{
    EventList events(after);
    for (const auto &[team, was, is] :
        { std::tuple { Team::Home, &before.homeTeam, &after.homeTeam },
            std::tuple { Team::Guest, &before.guestTeam, &after.guestTeam } }) {
        if (was->name != is->name)
            events.add(EventKind::TeamName, team).text = is->name;
    }
    if (before.running != after.running)
        events.add(after.running ? EventKind::ClockStarted : EventKind::ClockStopped);
    if (before.kind != after.kind) {
        MatchEvent &event = events.add(EventKind::KindChanged);
        event.value = int(after.kind);
        event.previous = int(before.kind);
    }
    events.count(EventKind::Period, std::nullopt, before.period, after.period);
    // Hands out pointers into the state it is given, so nothing is copied and the state has to
    // stay alive while they are used.
    const auto side = [](const BoardState &s, Team team) {
        return team == Team::Home ? std::pair { &s.home, &s.homeTeam }
                                  : std::pair { &s.guest, &s.guestTeam };
    };
    for (const Team team : { Team::Home, Team::Guest }) {
        const auto [was, wasTeam] = side(before, team);
        const auto [is, isTeam] = side(after, team);
        events.count(EventKind::Score, team, was->score, is->score);
        events.count(EventKind::PenaltyCount, team, was->penalties, is->penalties);
        comparePenalties(
            events, team, before, after, wasTeam->timedPenalties, isTeam->timedPenalties);
        events.count(EventKind::Timeouts, team, was->timeouts, is->timeouts);
    }
    return events.take();
}

MatchLog::MatchLog(QObject *parent)
    : QObject(parent)
{
    m_pending.setSingleShot(true);
    connect(&m_pending, &QTimer::timeout, this, &MatchLog::catchUp);
}

void MatchLog::follow(const BoardPublisher *board)
{
    if (m_board)
        disconnect(m_board, nullptr, this, nullptr);
    // A wait started by the previous board must not end in a reading of the new one.
    m_pending.stop();
    m_board = board;
    if (!m_board)
        return;
    // Once the handler has returned: the timer's zero wait ends when the event loop runs
    // again, whatever the handler published on its way.
    connect(m_board, &BoardPublisher::changed, this, [this] {
        // Later changes find the timer running and join the same reading: a score set to 2 and
        // then 3 in one handler, from 1, becomes a single event from 1 to 3.
        if (!m_pending.isActive())
            m_pending.start(0);
    });
}

void MatchLog::begin(const BoardState &state)
{
    m_pending.stop();
    m_record = MatchRecord {};
    m_record.homeName = state.homeTeam.name;
    m_record.guestName = state.guestTeam.name;
    m_record.began = now();
    // The starting state is only the base for comparison; what it already shows produces no
    // events.
    m_last = state;
    m_begun = true;
    emit begun(m_record);
}

void MatchLog::resume(const MatchRecord &record, const BoardState &state)
{
    m_pending.stop();
    m_record = record;
    // Comparison goes on from the state given, not from the record's last event, so a difference
    // between those two is not logged.
    m_last = state;
    m_begun = true;
    emit begun(m_record);
}

void MatchLog::take(const BoardState &state)
{
    if (!m_begun)
        return;
    BoardState seen = state;
    // A held score is replaced by the last one logged, so it causes no event while everything else
    // is still compared.
    if (m_scoreHeld[0])
        seen.home.score = m_last.home.score;
    if (m_scoreHeld[1])
        seen.guest.score = m_last.guest.score;
    const QList<MatchEvent> events = matchEvents(m_last, seen);
    // Keeps the masked state, not the real one, so the score from before the hold survives: held
    // at 5, moved to 7 and back to 6, it gives one event from 5 to 6 on release. It is stored
    // before any signal, so a listener that calls back in compares with the new state.
    m_last = seen;
    if (events.isEmpty())
        return;
    // Read once, so that all events of a step share the same moment.
    const QDateTime wall = now();
    for (MatchEvent event : events) {
        event.wall = wall;
        if (event.kind == EventKind::TeamName)
            (event.team == Team::Home ? m_record.homeName : m_record.guestName) = event.text;
        // Stored before it is announced, so the record already holds the event when listeners hear
        // of it.
        m_record.events.append(event);
        emit appended(event);
    }
}

void MatchLog::catchUp()
{
    // Also reached directly from holdScore, where a wait still running would only read the board a
    // second time.
    m_pending.stop();
    if (m_board)
        take(m_board->state());
}

void MatchLog::holdScore(Team team, bool held)
{
    bool &flag = m_scoreHeld[team == Team::Home ? 0 : 1];
    if (flag == held)
        return;
    // The flag has to change before catchUp, or take would still mask the score being released.
    flag = held;
    if (!held)
        catchUp();
}

QDateTime MatchLog::now() const
{
    // A clock supplied through m_now replaces the system's.
    if (m_now)
        return m_now();
    // With the offset written out, so that the time stays the same moment wherever it is read.
    const QDateTime local = QDateTime::currentDateTime();
    return local.toOffsetFromUtc(local.offsetFromUtc());
}
