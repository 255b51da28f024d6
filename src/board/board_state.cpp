#include "board/board_state.h"

bool BoardState::sameContent(const BoardState &other) const
{
    return home == other.home && guest == other.guest && period == other.period
        && periodShown == other.periodShown && penaltiesShown == other.penaltiesShown
        && clockText == other.clockText && clockFull == other.clockFull
        && running == other.running && kind == other.kind && countdown == other.countdown
        && stopText == other.stopText && periodColor == other.periodColor
        && digitsColor == other.digitsColor && penaltiesColor == other.penaltiesColor
        && timeoutsColor == other.timeoutsColor && backgroundColor == other.backgroundColor
        && digitSize == other.digitSize && panelHidden == other.panelHidden;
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
