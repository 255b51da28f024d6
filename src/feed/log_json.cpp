/*
 * Writes the match record as JSON by joining byte arrays, with names and clock texts escaped by
 * jsonString. Each event gets the same leading keys and then those its kind needs. The log walks
 * the record from its end, spends a byte budget on events and reports how many older ones did not
 * fit.
 */
#include "feed/log_json.h"

#include "board/board_state.h"
#include "board/timed_penalties.h"
#include "feed/state_json.h"
#include "record/match_log_store.h"
#include "report/event_texts.h"

#include <QByteArrayList>

#include <algorithm>

namespace {

QByteArray number(qint64 value)
{
    return QByteArray::number(value);
}

QByteArray text(const QString &value)
{
    return jsonString(value);
}

QByteArray player(int value)
{
    // Number 0 stands for no player.
    return value ? number(value) : QByteArrayLiteral("null");
}

} // namespace

QByteArray eventJson(const MatchEvent &event)
{
    QByteArray out = "{\"period\":" + number(event.period) + ",\"clock\":" + text(event.clock)
        + ",\"wall\":" + text(event.wall.toString(Qt::ISODate))
        + ",\"game\":" + number(event.gameTenths) + ",\"kind\":" + text(eventKindName(event.kind));
    if (event.team)
        out += ",\"team\":" + text(teamKey(*event.team));
    switch (event.kind) {
    case EventKind::Score:
    case EventKind::PenaltyCount:
    case EventKind::Timeouts:
    case EventKind::Period:
        out += ",\"value\":" + number(event.value) + ",\"previous\":" + number(event.previous)
            + ",\"correction\":" + (event.correction ? "true" : "false");
        break;
    case EventKind::PenaltyStarted:
        out += ",\"id\":" + number(event.penaltyId) + ",\"player\":" + player(event.player)
            + ",\"length\":" + text(penaltyText(event.length));
        break;
    case EventKind::PenaltyEnded:
    case EventKind::PenaltyRemoved:
        out += ",\"id\":" + number(event.penaltyId) + ",\"player\":" + player(event.player);
        break;
    case EventKind::KindChanged:
        // For this kind the event's integer value holds a TimeKind.
        out += ",\"time\":\"" + QByteArray(timeKindKey(TimeKind(event.value))) + '"';
        break;
    case EventKind::TeamName:
        out += ",\"name\":" + text(event.text);
        break;
    case EventKind::ClockStarted:
    case EventKind::ClockStopped:
        break;
    }
    return out + '}';
}

QByteArray logJson(const MatchRecord &record, qsizetype maxBytes)
{
    QByteArray head = "{\"v\":1,\"home\":" + text(record.homeName) + ",\"guest\":"
        + text(record.guestName) + ",\"began\":" + text(record.began.toString(Qt::ISODate));
    // Newest first until the bound, then put back in order.
    QByteArrayList events;
    // The 64 bytes are set aside for what follows the loop: the two keys and the closing brackets
    // take 24, the rest leaves room for the count's digits.
    qsizetype size = head.size() + 64;
    for (qsizetype i = record.events.size() - 1; i >= 0; --i) {
        QByteArray one = eventJson(record.events[i]);
        // The extra byte is the comma. Stopping at the first event that does not fit, instead of
        // skipping it, keeps the given events an unbroken run up to the newest: when only the last
        // three of ten fit, "omitted" is 7. If even the newest is too long, the list is empty.
        if (size + one.size() + 1 > maxBytes)
            break;
        size += one.size() + 1;
        events.append(std::move(one));
    }
    std::reverse(events.begin(), events.end());
    head += ",\"omitted\":" + number(record.events.size() - events.size()) + ",\"events\":[";
    return head + events.join(',') + "]}";
}
