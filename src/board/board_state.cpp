#include "board/board_state.h"

bool BoardState::sameContent(const BoardState &other) const
{
    if (recoveryOffered != other.recoveryOffered)
        return false;
    return home == other.home && guest == other.guest && homeTeam == other.homeTeam
        && guestTeam == other.guestTeam && period == other.period
        && periodShown == other.periodShown && penaltiesShown == other.penaltiesShown
        && clockText == other.clockText && clockFull == other.clockFull && running == other.running
        && kind == other.kind && countdown == other.countdown && stopText == other.stopText
        && gameTenths == other.gameTenths && nextPenaltyId == other.nextPenaltyId
        && periodColor == other.periodColor && digitsColor == other.digitsColor
        && penaltiesColor == other.penaltiesColor && timeoutsColor == other.timeoutsColor
        && backgroundColor == other.backgroundColor && digitSize == other.digitSize
        && panelHidden == other.panelHidden;
}

QString timeKindName(TimeKind kind)
{
    switch (kind) {
    case TimeKind::Timeout:
        return QStringLiteral("Timeout");
    case TimeKind::Game:
        return QStringLiteral("Hra");
    case TimeKind::Break:
        return QStringLiteral("Přestávka");
    }
    return {};
}

QString teamNameProblem(const QString &name)
{
    const QList<uint> characters = name.toUcs4();
    if (characters.size() > kLongestTeamName)
        return QStringLiteral("name longer than 40 characters");
    for (const uint c : characters) {
        const QChar::Category category = QChar::category(char32_t(c));
        if (category == QChar::Other_Control || category == QChar::Separator_Line
            || category == QChar::Separator_Paragraph)
            return QStringLiteral("control character in name");
    }
    return {};
}

BoardPublisher::BoardPublisher(QObject *parent)
    : QObject(parent)
{
}

void BoardPublisher::publish(BoardState next)
{
    if (next.sameContent(m_state))
        return;
    next.revision = m_state.revision + 1;
    m_state = next;
    emit changed(m_state);
}
