/*
 * Builds the whole CSV text in memory, one row for each event under a fixed header. A row has the
 * same twelve cells in the header's order whatever the event is, and cells that mean nothing for
 * its kind stay empty so that the columns line up. Names typed by the operator pass through
 * nameField, which marks them as text before field quotes them.
 */
#include "report/match_csv.h"

#include "board/board_state.h"
#include "board/timed_penalties.h"
#include "report/event_texts.h"

#include <QStringList>

namespace {

// Quotes inside are doubled: Sokol "A" is written as "Sokol ""A""".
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

// Whether a spreadsheet may take the text for a formula. Spreadsheets skip blanks before
// they look, and read the full-width and other compatibility forms of = + - @ as those;
// a tab or a line break at the start is dropped by some of them.
bool formulaLike(const QString &text)
{
    static const QString formula = QStringLiteral("=+-@");
    for (const QChar c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return true;
        if (c.isSpace())
            continue;
        // Compatibility normalization turns a full-width "＝" into "=", so one short list covers
        // the variants.
        const QString plain = QString(c).normalized(QString::NormalizationForm_KC);
        return !plain.isEmpty() && formula.contains(plain.front());
    }
    return false;
}

// A name is the operator's text: it is shown as typed, never computed.
QString nameField(const QString &text)
{
    // The apostrophe goes in before the quoting and so lands inside the quotes: =A,1 becomes
    // "'=A,1".
    return field(formulaLike(text) ? QLatin1Char('\'') + text : text);
}

QString line(const QStringList &fields)
{
    return fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

// Kinds whose value and previous value are printed as numbers. KindChanged uses its value as well,
// but as a word in the last column.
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
    // The team column takes its names from the record, so a team is called the same in all rows
    // even when it was renamed during the match. The rename itself stands in the text column.
    const QString home = shownTeamName(record.homeName, Team::Home);
    const QString guest = shownTeamName(record.guestName, Team::Guest);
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
        // A player or a length of 0 means none was given and leaves the cell empty.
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
    // The mark is added as raw bytes in front of the encoded text.
    return QByteArrayLiteral("\xEF\xBB\xBF") + out.toUtf8();
}
