/*
 * Turns a board state into one UTF-8 JSON object by appending text piece by piece. The helpers for
 * sides, colours and booleans each return a complete JSON value, quotes or brackets included, so
 * the caller adds only keys and commas. Names, clock texts and penalty lines go through
 * jsonString, which the match log and the web pages' texts use as well.
 */
#include "feed/state_json.h"

#include "board/board_state.h"

const char *timeKindKey(TimeKind kind)
{
    switch (kind) {
    case TimeKind::Timeout:
        return "timeout";
    case TimeKind::Break:
        return "break";
    case TimeKind::Game:
        break;
    }
    // Also the answer for a number outside the enum, which the match log could pass, since it
    // casts an event's value to TimeKind.
    return "game";
}

namespace {

QByteArray colorText(quint32 rgb)
{
    // The added 0x1000000 keeps leading zeros: 0x00ff00 becomes 0x100ff00, and dropping the first
    // of its seven digits leaves "00ff00". The mask removes the top byte, which would otherwise
    // change the digits.
    return "\"#" + QByteArray::number(0x1000000 | (rgb & 0xffffff), 16).mid(1) + '"';
}

QByteArray boolText(bool value)
{
    return value ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
}

QByteArray penaltyJson(const TimedPenalty &penalty, qint64 gameTenths)
{
    // Player 0 is written as null, as in the match log.
    return "{\"id\":" + QByteArray::number(penalty.id) + ",\"player\":"
        + (penalty.player ? QByteArray::number(penalty.player) : QByteArrayLiteral("null"))
        + ",\"length\":\"" + penaltyText(penalty.length).toLatin1() + "\",\"remaining\":\""
        + penaltyText(remainingTenths(penalty, gameTenths)).toLatin1() + "\"}";
}

// The name as the program shows it: a team without one is called by the side's word.
QByteArray sideJson(const BoardSide &side, const MatchTeam &team, Team which, qint64 gameTenths)
{
    QByteArray out = "{\"score\":" + QByteArray::number(side.score) + ",\"penalties\":"
        + QByteArray::number(side.penalties) + ",\"timeouts\":" + QByteArray::number(side.timeouts)
        + ",\"name\":" + jsonString(shownTeamName(team.name, which)) + ",\"timedPenalties\":[";
    for (const TimedPenalty &penalty : team.timedPenalties) {
        // A bracket at the end means the list is still empty. A written penalty ends in a brace,
        // so each later one gets its comma.
        if (out.back() != '[')
            out += ',';
        out += penaltyJson(penalty, gameTenths);
    }
    // What a view shows of them, by the board window's own rule, so that no page keeps a
    // copy of it.
    const PenaltyLines shown = penaltyLines(team.timedPenalties, gameTenths);
    out += "],\"shownPenalties\":{\"lines\":[";
    for (const QString &line : shown.lines) {
        // The same test holds here, even for a line whose text ends in a bracket, because
        // jsonString closes it with a quote.
        if (out.back() != '[')
            out += ',';
        out += jsonString(line);
    }
    return out + "],\"more\":" + jsonString(shown.more) + "}}";
}

} // namespace

QByteArray jsonString(const QString &text)
{
    QByteArray out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const char c : text.toUtf8()) {
        // Taken as unsigned, the bytes of a UTF-8 sequence, 0x80 and up, are not mistaken for
        // control characters and are copied as they are.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7f) {
            out += "\\u00" + QByteArray::number(0x100 | byte, 16).mid(1);
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

QByteArray stateJson(const BoardState &state)
{
    QByteArray out;
    // Only a starting size to spare regrowth; a longer state still fits.
    out.reserve(600);
    out += "{\"v\":1,\"rev\":" + QByteArray::number(state.revision);
    out += ",\"home\":" + sideJson(state.home, state.homeTeam, Team::Home, state.gameTenths);
    out += ",\"guest\":" + sideJson(state.guest, state.guestTeam, Team::Guest, state.gameTenths);
    out += ",\"period\":" + QByteArray::number(state.period);
    out += ",\"periodShown\":" + boolText(state.periodShown);
    out += ",\"penaltiesShown\":" + boolText(state.penaltiesShown);
    out += ",\"clock\":{\"text\":" + jsonString(state.clockText);
    // LiveBroadcaster compares this text, not the shorter key's, with the one last sent to tell a
    // new tenth from other changes.
    out += ",\"full\":" + jsonString(state.clockFull);
    out += ",\"running\":" + boolText(state.running);
    out += ",\"countdown\":" + boolText(state.countdown);
    out += ",\"kind\":\"" + QByteArray(timeKindKey(state.kind)) + '"';
    out += ",\"stop\":" + jsonString(state.stopText) + '}';
    out += ",\"colors\":{\"period\":" + colorText(state.periodColor);
    out += ",\"digits\":" + colorText(state.digitsColor);
    out += ",\"penalties\":" + colorText(state.penaltiesColor);
    out += ",\"timeouts\":" + colorText(state.timeoutsColor);
    out += ",\"background\":" + colorText(state.backgroundColor) + '}';
    out += ",\"size\":" + QByteArray::number(state.digitSize);
    out += ",\"panelHidden\":" + boolText(state.panelHidden);
    // Only while it is so: a reader that knows nothing of it reads the state as before.
    if (state.recoveryOffered)
        out += ",\"recovery\":\"offered\"";
    out += '}';
    return out;
}
