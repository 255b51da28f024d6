#include "report/match_csv.h"

#include "board/board_state.h"
#include "board/timed_penalties.h"
#include "report/event_texts.h"

#include <QStringList>

namespace {

QString field(const QString &text)
{
    static const QString special = QStringLiteral(",\"\r\n");
    for (const QChar c : text) {
        if (special.contains(c)) {
            QString quoted = text;
            quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            return QLatin1Char('"') + quoted + QLatin1Char('"');
        }
    }
    return text;
}

QString nameField(const QString &text)
{
    static const QString formula = QStringLiteral("=+-@\t\r");
    if (!text.isEmpty() && formula.contains(text.front()))
        return field(QLatin1Char('\'') + text);
    return field(text);
}

QString line(const QStringList &fields)
{
    return fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

bool counts(EventKind kind)
{
    return kind == EventKind::Score || kind == EventKind::PenaltyCount
        || kind == EventKind::Timeouts || kind == EventKind::Period;
}

bool penalty(EventKind kind)
{
    return kind == EventKind::PenaltyStarted || kind == EventKind::PenaltyEnded
        || kind == EventKind::PenaltyRemoved;
}

} // namespace

QByteArray matchCsv(const MatchRecord &record)
{
    const QString home = record.homeName.isEmpty() ? kHomeName : record.homeName;
    const QString guest = record.guestName.isEmpty() ? kGuestName : record.guestName;
    QString out
        = line({ QStringLiteral("Datum a čas"), QStringLiteral("Část"), QStringLiteral("Čas hry"),
            QStringLiteral("Událost"), QStringLiteral("Tým"), QStringLiteral("Hodnota"),
            QStringLiteral("Předchozí"), QStringLiteral("Oprava"), QStringLiteral("Trest"),
            QStringLiteral("Hráč"), QStringLiteral("Délka"), QStringLiteral("Text") });
    for (const MatchEvent &event : record.events) {
        QStringList fields;
        fields << event.wall.toString(Qt::ISODate) << QString::number(event.period)
               << field(event.clock) << eventName(event.kind);
        fields << (event.team ? nameField(*event.team == Team::Home ? home : guest) : QString());
        const bool numbers = counts(event.kind);
        fields << (numbers ? QString::number(event.value) : QString())
               << (numbers ? QString::number(event.previous) : QString())
               << (event.correction ? QStringLiteral("ano") : QString());
        const bool given = penalty(event.kind);
        fields << (given ? QString::number(event.penaltyId) : QString())
               << (given && event.player ? QString::number(event.player) : QString())
               << (given && event.length ? penaltyShortText(event.length) : QString());
        QString text;
        if (event.kind == EventKind::TeamName)
            text = nameField(event.text);
        else if (event.kind == EventKind::KindChanged)
            text = timeKindName(TimeKind(event.value));
        fields << text;
        out += line(fields);
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + out.toUtf8();
}
