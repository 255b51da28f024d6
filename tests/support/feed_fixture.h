#pragma once

#include "board/actions.h"
#include "board/board_state.h"

#include <QElapsedTimer>
#include <QList>
#include <QTcpSocket>
#include <QTest>

#include <functional>
#include <vector>

// Stands in for the main window: records every action and changes the board state the way
// the window would for the score and the match's own actions, so that the feed's answers carry a
// new revision.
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

    // Applied as the window applies them, so that the answers tell what the window would.
    QString runMatchAction(const MatchAction &action) override
    {
        matchActions.push_back(action);
        BoardState next = m_board.state();
        const QString refused = applyMatchAction(next, action);
        if (refused.isEmpty())
            m_board.publish(next);
        return refused;
    }

    QList<BoardAction> actions;
    // A std::vector: QList's append copies a variant of Qt strings into a temporary first,
    // and GCC 12 at -O3 takes the temporary's inactive strings for uninitialised.
    std::vector<MatchAction> matchActions;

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
inline QByteArray exchange(quint16 port, const QByteArray &request, int waitMs = 10000,
    const QHostAddress &from = QHostAddress::LocalHost)
{
    QTcpSocket socket;
    QByteArray answer;
    if (from != QHostAddress::LocalHost)
        socket.bind(from);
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

// A live client that speaks WebSocket by hand: it masks what it sends as a client must, can
// come from any loopback address, can send anything at all and can stop reading.
class LiveClient
{
public:
    explicit LiveClient(quint16 port, const QByteArray &extraFields = {},
        const QHostAddress &from = QHostAddress::LocalHost)
    {
        if (from != QHostAddress::LocalHost)
            socket.bind(from);
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { take(); });
        const QByteArray request
            = "GET /api/live HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n"
              "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
              "Sec-WebSocket-Version: 13\r\n"
            + extraFields + "\r\n";
        QObject::connect(
            &socket, &QTcpSocket::connected, [this, request] { socket.write(request); });
        socket.connectToHost(QHostAddress::LocalHost, port);
    }

    bool upgraded() const { return head.startsWith("HTTP/1.1 101"); }
    bool closed() const { return socket.state() == QAbstractSocket::UnconnectedState; }

    void send(quint8 opcode, const QByteArray &payload, bool final = true)
    {
        QByteArray frame(1, char((final ? 0x80 : 0) | opcode));
        const qsizetype size = payload.size();
        if (size < 126) {
            frame += char(0x80 | size);
        } else {
            frame += char(0x80 | 126);
            frame += char(size >> 8);
            frame += char(size & 0xff);
        }
        const char mask[4] = { 0x12, 0x34, 0x56, 0x78 };
        frame += QByteArray(mask, 4);
        for (qsizetype i = 0; i < size; ++i)
            frame += char(payload.at(i) ^ mask[i % 4]);
        socket.write(frame);
    }
    void sendText(const QByteArray &text) { send(0x1, text); }

    // Stops taking what the server sends (the system's buffers fill), or starts again.
    void setReading(bool reading)
    {
        socket.setReadBufferSize(reading ? 0 : 1);
        if (reading)
            take();
    }

    QTcpSocket socket;
    QByteArray head; // the handshake's answer, whole or an HTTP refusal
    QList<QByteArray> messages; // text messages, unless onMessage takes them
    std::function<void(const QByteArray &)> onMessage;
    QList<QByteArray> pongs;
    QList<QByteArray> pings; // the server's, never answered
    QList<int> closeCodes;

private:
    void take()
    {
        if (socket.readBufferSize() == 1)
            return;
        m_buffer += socket.readAll();
        if (!head.endsWith("\r\n\r\n")) {
            const qsizetype end = m_buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            head = m_buffer.left(end + 4);
            m_buffer.remove(0, end + 4);
            if (!upgraded()) {
                head += m_buffer; // the refusal's body
                m_buffer.clear();
                return;
            }
        }
        while (m_buffer.size() >= 2) {
            const quint8 opcode = quint8(m_buffer.at(0)) & 0x0f;
            qint64 length = quint8(m_buffer.at(1)) & 0x7f;
            qsizetype start = 2;
            if (length >= 126) {
                const int extra = length == 126 ? 2 : 8;
                if (m_buffer.size() < 2 + extra)
                    return;
                length = 0;
                for (int i = 0; i < extra; ++i)
                    length = length << 8 | quint8(m_buffer.at(2 + i));
                start += extra;
            }
            if (m_buffer.size() < start + length)
                return;
            const QByteArray payload = m_buffer.mid(start, length);
            m_buffer.remove(0, start + length);
            if (opcode == 0x1 && onMessage)
                onMessage(payload);
            else if (opcode == 0x1)
                messages.append(payload);
            else if (opcode == 0xA)
                pongs.append(payload);
            else if (opcode == 0x9)
                pings.append(payload);
            else if (opcode == 0x8)
                closeCodes.append(payload.size() >= 2
                        ? quint8(payload.at(0)) << 8 | quint8(payload.at(1))
                        : 1005);
        }
    }

    QByteArray m_buffer;
};
