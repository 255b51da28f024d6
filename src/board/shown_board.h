#pragma once

#include "board/board_state.h"

#include <QObject>

#include <functional>
#include <optional>

// What the views read (the feed, the hall's board): the match as played, change by change,
// except while a match found after a crash waits for the operator's answer. Then they show
// that match, marked, in the played match's appearance, so that the hall and the stream do
// not fall back to a fresh 0:0 meanwhile. Once the operator changes the played match (a goal,
// the clock started, a penalty) the views show what is played: a clock that runs in the
// window must run on the board too.
class ShownBoard : public QObject
{
    Q_OBJECT
public:
    ShownBoard(const BoardPublisher *played, BoardPublisher *shown, QObject *parent = nullptr);

    void offer(const BoardState &offered);
    bool showsOffer() const { return m_offered.has_value(); }
    // Runs the operator's answer on the played match while the views keep what they show,
    // then shows the played match: the views switch once, to the answer's outcome.
    void answer(const std::function<void()> &apply);

private:
    void follow(const BoardState &played);

    const BoardPublisher *m_played;
    BoardPublisher *m_shown;
    std::optional<BoardState> m_offered;
    BoardState m_playedAtOffer;
    bool m_answering = false;
};
