#pragma once

#include "board/actions.h"
#include "board/board_state.h"

#include <QElapsedTimer>
#include <QList>
#include <QTcpSocket>
#include <QTest>

// Stands in for the main window: records every action and changes the board state the way
// the window would for the score, so that the feed's answers carry a new revision.
class RecordingTarget : public ActionTarget
{
public:
    explicit RecordingTarget(BoardPublisher &board)
        : m_board(board)
    { }

    void runAction(BoardAction action) override
    {
        actions.append(action);
        m_board.update([action](BoardState &state) {
            switch (action) {
            case BoardAction::HomeScoreUp:
                ++state.home.score;
                break;
            case BoardAction::HomeScoreDown:
                --state.home.score;
                break;
            case BoardAction::StartStop:
                state.running = !state.running;
                break;
            default:
                ++state.guest.timeouts; // any visible change
                break;
            }
        });
    }

    QList<BoardAction> actions;

private:
    BoardPublisher &m_board;
};

// Whether an answer in the buffer is whole by its Content-Length.
inline bool answerComplete(const QByteArray &answer)
{
    const qsizetype headEnd = answer.indexOf("\r\n\r\n");
    const qsizetype lengthAt = answer.indexOf("Content-Length: ");
    if (headEnd < 0 || lengthAt < 0 || lengthAt > headEnd)
        return false;
    const qsizetype lineEnd = answer.indexOf("\r\n", lengthAt);
    const int length = answer.mid(lengthAt + 16, lineEnd - lengthAt - 16).toInt();
    return answer.size() >= headEnd + 4 + length;
}

// Sends raw bytes to the server, which runs in this thread, and returns what it answers until
// the first answer is whole or the connection closes. The event loop keeps turning meanwhile.
inline QByteArray exchange(quint16 port, const QByteArray &request, int waitMs = 10000)
{
    QTcpSocket socket;
    QByteArray answer;
    socket.connectToHost(QHostAddress::LocalHost, port);
    QObject::connect(&socket, &QTcpSocket::connected, [&] { socket.write(request); });
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] { answer += socket.readAll(); });
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < waitMs && !answerComplete(answer)
        && socket.state() != QAbstractSocket::UnconnectedState)
        QTest::qWait(5);
    answer += socket.readAll();
    return answer;
}

inline int statusOf(const QByteArray &answer)
{
    if (!answer.startsWith("HTTP/1.1 "))
        return -1;
    return answer.mid(9, 3).toInt();
}

inline QByteArray bodyOf(const QByteArray &answer)
{
    return answer.mid(answer.indexOf("\r\n\r\n") + 4);
}
