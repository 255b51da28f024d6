/*
 * Shows a match log as lines of text, the newest on top. Following a log writes out its whole
 * record and connects to its signals: a record that begins replaces the list, an appended event
 * adds one line. Both ways build the line with eventText, which takes the team names from the
 * record, not from the event.
 */
#include "ui/match_log_view.h"

#include "board/board_state.h"
#include "board/timed_penalties.h"
#include "record/match_log.h"

#include <QCoreApplication>

namespace {

QString teamText(const MatchEvent &event, const MatchRecord &record)
{
    if (!event.team)
        return {};
    const bool home = *event.team == Team::Home;
    return home ? shownTeamName(record.homeName, Team::Home)
                : shownTeamName(record.guestName, Team::Guest);
}

QString countText(const QString &what, const MatchEvent &event)
{
    // A correction also tells the earlier count: value 3 with previous 4 gives "skóre 3 (oprava,
    // bylo 4)".
    QString text = what + QLatin1Char(' ') + QString::number(event.value);
    if (event.correction)
        text += QCoreApplication::translate("MatchLogView", " (oprava, bylo %1)")
                    .arg(event.previous);
    return text;
}

QString penaltyText(const QString &what, const MatchEvent &event)
{
    QString text = what + QLatin1Char(' ') + penaltyShortText(event.length);
    // A player of 0 means the penalty has no number, so none is shown.
    if (event.player)
        text += QCoreApplication::translate("MatchLogView", ", hráč č. %1").arg(event.player);
    return text;
}

} // namespace

MatchLogView::MatchLogView(QWidget *parent)
    : QListWidget(parent)
{
    setObjectName(QStringLiteral("ListZaznam"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setToolTip(tr("Průběh zápasu, nejnovější nahoře"));
}

void MatchLogView::follow(const MatchLog *log)
{
    // Without this the old log would go on adding its lines, and following the same log twice
    // would show each new event twice.
    if (m_log)
        disconnect(m_log, nullptr, this, nullptr);
    m_log = log;
    if (!m_log) {
        clear();
        return;
    }
    connect(m_log, &MatchLog::begun, this, &MatchLogView::showRecord);
    connect(m_log, &MatchLog::appended, this, &MatchLogView::add);
    showRecord(m_log->record());
}

void MatchLogView::showRecord(const MatchRecord &record)
{
    clear();
    // The record holds its events oldest first; putting each at row 0 turns A, B, C into C, B, A.
    for (const MatchEvent &event : record.events)
        insertItem(0, eventText(event, record));
}

void MatchLogView::add(const MatchEvent &event)
{
    // Uses the team's name as the record has it now. Lines already in the list are plain text and
    // keep the older name until a whole record is shown again.
    insertItem(0, eventText(event, m_log->record()));
}

QString MatchLogView::eventText(const MatchEvent &event, const MatchRecord &record)
{
    const QString team = teamText(event, record);
    QString what;
    switch (event.kind) {
    case EventKind::Score:
        what = countText(tr("skóre"), event);
        break;
    case EventKind::PenaltyCount:
        what = countText(tr("tresty/sety"), event);
        break;
    case EventKind::PenaltyStarted:
        what = penaltyText(tr("trest na čas"), event);
        break;
    case EventKind::PenaltyEnded:
        what = penaltyText(tr("konec trestu"), event);
        break;
    case EventKind::PenaltyRemoved:
        what = penaltyText(tr("trest ukončen předčasně"), event);
        break;
    case EventKind::Timeouts:
        what = countText(tr("timeouty"), event);
        break;
    case EventKind::Period:
        what = countText(tr("Část utkání"), event);
        break;
    case EventKind::ClockStarted:
        what = tr("Start");
        break;
    case EventKind::ClockStopped:
        what = tr("Stop");
        break;
    case EventKind::KindChanged:
        what = tr("Druh času: ") + timeKindName(TimeKind(event.value));
        break;
    // Returns its own line, as the usual ending would put the team's name from the record in
    // front.
    case EventKind::TeamName:
        // Named by side: the name it had before is not in the event.
        return tr("%1  %2. část  %3 se jmenují %4")
            .arg(event.clock)
            .arg(event.period)
            .arg(event.team == Team::Home ? tr("Domácí") : tr("Hosté"), event.text);
    }
    const QString prefix = tr("%1  %2. část  ").arg(event.clock).arg(event.period);
    // An event without a team has no name and colon: "12:34.5  2. část  Start".
    return prefix + (team.isEmpty() ? what : team + QStringLiteral(": ") + what);
}
