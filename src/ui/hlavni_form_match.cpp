/*
 * Carries out match actions on the board and takes finished timed penalties off it. An accepted
 * action goes from a copied state to the board, then through watchPenalties and into the log; a
 * refused one goes back to the caller as text. The penalty watch also runs by itself, from a timer
 * it sets for the next penalty due to leave.
 */
#include "board/board_state.h"
#include "platform/sound_cues.h"
#include "record/match_log.h"
#include "ui/hlavni_form.h"
#include "ui/match_window.h"

#include <QAction>
#include <QTimer>

#include <algorithm>

QString THlavniForm::runMatchAction(const MatchAction &action)
{
    if (std::holds_alternative<HornAction>(action)) {
        m_services.sounds->play(QStringLiteral("horn"));
        return {};
    }
    BoardState next = m_board->state();
    // Applied to a copy, so a refusal leaves the published state untouched.
    const QString refused = applyMatchAction(next, action);
    if (!refused.isEmpty())
        return refused;
    m_board->publish(next);
    watchPenalties();
    // Actions that come in a burst (a remote's, or hotkeys) are each an event of their own.
    m_log->catchUp();
    return {};
}

void THlavniForm::watchPenalties()
{
    const BoardState &state = m_board->state();
    const PenaltyWatch::Step step
        = m_penaltyWatch.step(state.homeTeam.timedPenalties + state.guestTeam.timedPenalties,
            state.gameTenths, timeBase.CasovacAkt());
    if (!step.ranOut.isEmpty())
        m_services.sounds->play(QStringLiteral("chimes"));
    if (!step.gone.isEmpty()) {
        m_board->update([&step](BoardState &s) {
            for (MatchTeam *team : { &s.homeTeam, &s.guestTeam }) {
                team->timedPenalties.removeIf(
                    [&step](const TimedPenalty &p) { return step.gone.contains(p.id); });
            }
        });
    }
    // While one lingers at 00:00 it must leave on time even when the clock stands.
    const std::optional<qint64> leave = m_penaltyWatch.nextLeaveMs();
    if (!leave) {
        if (m_penaltyLeave)
            m_penaltyLeave->stop();
        return;
    }
    if (!m_penaltyLeave) {
        m_penaltyLeave = new QTimer(this);
        m_penaltyLeave->setSingleShot(true);
        connect(m_penaltyLeave, &QTimer::timeout, this, &THlavniForm::watchPenalties);
    }
    // A deadline already past gives 0; one over a minute away wakes early and is set again by the
    // same method. Leaving at 5000 with the time at 4200 waits 800 ms.
    m_penaltyLeave->start(int(std::clamp<qint64>(*leave - timeBase.CasovacAkt(), 0, 60000)));
}

void THlavniForm::showMatchWindow()
{
    m_match->showWithoutFocus();
}
