/*
 * Gives the words for event kinds and time kinds in the language the caller asks for, and a fixed
 * key for each team. The words are Czech source texts, looked up through translatedIn() at each
 * call, so nothing is stored between calls.
 */
#include "report/event_texts.h"

#include <QtGlobal>

// Not translated, and spelled as the match log spells its teams.
QString teamKey(Team team)
{
    return team == Team::Home ? QStringLiteral("home") : QStringLiteral("guest");
}

QString eventName(EventKind kind, Language language)
{
    const char *source = nullptr;
    // There is no default branch, so a compiler can warn of a kind left out; source then stays
    // null and the result is empty. QT_TRANSLATE_NOOP just marks a text and returns it unchanged.
    switch (kind) {
    case EventKind::Score:
        source = QT_TRANSLATE_NOOP("report", "skóre");
        break;
    case EventKind::PenaltyCount:
        source = QT_TRANSLATE_NOOP("report", "počet trestů");
        break;
    case EventKind::PenaltyStarted:
        source = QT_TRANSLATE_NOOP("report", "trest");
        break;
    case EventKind::PenaltyEnded:
        source = QT_TRANSLATE_NOOP("report", "konec trestu");
        break;
    case EventKind::PenaltyRemoved:
        source = QT_TRANSLATE_NOOP("report", "trest zrušen");
        break;
    case EventKind::Timeouts:
        source = QT_TRANSLATE_NOOP("report", "timeouty");
        break;
    case EventKind::Period:
        source = QT_TRANSLATE_NOOP("report", "část utkání");
        break;
    case EventKind::ClockStarted:
        //: The game clock was started
        source = QT_TRANSLATE_NOOP("report", "start");
        break;
    case EventKind::ClockStopped:
        //: The game clock was stopped
        source = QT_TRANSLATE_NOOP("report", "stop");
        break;
    case EventKind::KindChanged:
        //: The clock switched between game time, a timeout and a break
        source = QT_TRANSLATE_NOOP("report", "druh času");
        break;
    case EventKind::TeamName:
        source = QT_TRANSLATE_NOOP("report", "jméno týmu");
        break;
    }
    // The context must be the one in the marks above, or the translation is not found.
    return source ? translatedIn(language, "report", source) : QString();
}

QString timeKindWord(TimeKind kind, Language language)
{
    const char *source = nullptr;
    switch (kind) {
    case TimeKind::Timeout:
        source = QT_TRANSLATE_NOOP("report", "Timeout");
        break;
    case TimeKind::Game:
        //: The clock counts game time
        source = QT_TRANSLATE_NOOP("report", "Hra");
        break;
    case TimeKind::Break:
        source = QT_TRANSLATE_NOOP("report", "Přestávka");
        break;
    }
    // A value outside the three kinds gives an empty string, as in eventName().
    return source ? translatedIn(language, "report", source) : QString();
}
