/*
 * Decides which board the views get by passing the played board through or replacing it with a
 * held offer. Each change of the played board runs through follow(), which drops the offer once
 * the match content differs from the snapshot taken in offer().
 */
#include "board/shown_board.h"

namespace {

// How the board looks, as opposed to the match it shows.
BoardState withLookOf(BoardState match, const BoardState &look)
{
    match.periodColor = look.periodColor;
    match.digitsColor = look.digitsColor;
    match.penaltiesColor = look.penaltiesColor;
    match.timeoutsColor = look.timeoutsColor;
    match.backgroundColor = look.backgroundColor;
    match.digitSize = look.digitSize;
    match.panelHidden = look.panelHidden;
    return match;
}

} // namespace

ShownBoard::ShownBoard(const BoardPublisher *played, BoardPublisher *shown, QObject *parent)
    : QObject(parent)
    , m_played(played)
    , m_shown(shown)
{
    connect(m_played, &BoardPublisher::changed, this, &ShownBoard::follow);
    follow(m_played->state());
}

void ShownBoard::offer(const BoardState &offered)
{
    m_offered = offered;
    m_offered->recoveryOffered = true;
    // Must be taken before follow() runs, which would otherwise compare with an outdated snapshot
    // and could drop the new offer at once.
    m_playedAtOffer = m_played->state();
    follow(m_played->state());
}

void ShownBoard::answer(const std::function<void()> &apply)
{
    // Changes published while apply() runs are ignored by follow(), so intermediate states never
    // reach the views.
    m_answering = true;
    apply();
    m_answering = false;
    m_offered.reset();
    follow(m_played->state());
}

void ShownBoard::follow(const BoardState &played)
{
    if (m_answering)
        return;
    // Anything but the look changed: the operator plays, and the views show it.
    if (m_offered && !withLookOf(played, m_playedAtOffer).sameContent(m_playedAtOffer))
        m_offered.reset();
    m_shown->publish(m_offered ? withLookOf(*m_offered, played) : played);
}
