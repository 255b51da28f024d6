#pragma once

// The server side of the WebSocket protocol (RFC 6455): the opening handshake's answer, the
// frames the feed sends, and a reader of what clients send. It is ours rather than Qt
// WebSockets for two reasons. Qt WebSockets answers every ping with a queued pong and offers
// no bound on what it holds, so a client that pings and never reads grew the program by over
// a gigabyte. And its sources are not reachable from the package archive here, so a Windows
// build could not have it, while qtbase's Network is. Everything here is pure and bounded:
// no socket, no timer, no allocation beyond the limit the owner sets.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

namespace ws {

enum class Opcode : quint8 {
    Continuation = 0x0,
    Text = 0x1,
    Binary = 0x2,
    Close = 0x8,
    Ping = 0x9,
    Pong = 0xA
};

// The largest payload of a control frame (ping, pong, close).
inline constexpr qsizetype kMaxControlPayload = 125;
// The longest frame head: two bytes, a 64-bit length, a masking key.
inline constexpr qsizetype kMaxFrameHead = 14;

// Sec-WebSocket-Accept for a client's Sec-WebSocket-Key; nullopt unless the key is the
// canonical base64 of exactly 16 bytes (24 characters, padding included).
std::optional<QByteArray> acceptKey(const QByteArray &clientKey);
// The whole 101 response head (ends with an empty line).
QByteArray handshakeResponse(const QByteArray &acceptKey);
// One unmasked, final server frame (payload lengths 7/16/64-bit forms).
QByteArray frame(Opcode op, const QByteArray &payload);
// A frame as a client sends it, masked with the given key; the first byte (FIN, reserved bits,
// opcode) is taken as it is. For tests and tools that play the client.
QByteArray clientFrame(quint8 firstByte, const QByteArray &payload, quint32 maskKey);
// A close frame with a status code and an optional UTF-8 reason, truncated to fit 125 bytes
// without splitting a character.
QByteArray closeFrame(quint16 code, const QByteArray &reason = {});
// Whether a peer may send this code in a close frame: the ones defined for the protocol that
// an endpoint may set (1000-1003, 1007-1014) and those for libraries and applications
// (3000-4999).
bool isValidCloseCode(quint16 code);

// Checks UTF-8 as it arrives in pieces: refuses overlong forms, surrogates, code points over
// U+10FFFF and stray continuation bytes at the byte where they become certain.
class Utf8Validator
{
public:
    // False from the first invalid byte on.
    bool feed(QByteArrayView bytes);
    // Whether the text so far ends on a character boundary.
    bool complete() const { return m_needed == 0; }

private:
    int m_needed = 0; // continuation bytes still due
    quint8 m_low = 0x80; // range of the next continuation byte
    quint8 m_high = 0xBF;
};

// Reads client frames incrementally. Bounded: it never holds more than maxMessage bytes of
// message payload plus one frame head and one control payload; fragmented messages are
// assembled up to maxMessage; control frames may come between fragments; masking is
// required. Protocol faults give an Error event with the close code to send: 1002 for
// unmasked frames, reserved bits or opcodes, a control frame over 125 bytes or fragmented,
// a continuation without a message or a new message inside one, a length with its top bit
// set, a close payload of 1 byte or with an invalid code; 1007 for text or a close reason
// that is not valid UTF-8 (found at the first bad byte, across fragments); 1009 for a
// message over maxMessage (found from the frame's declared length, before its payload).
class FrameReader
{
public:
    struct Event
    {
        enum Kind { Text, Binary, Ping, Pong, Close, Error } kind = Error;
        QByteArray payload; // message, ping/pong data, close reason; Error: a short reason
        quint16 code = 0; // Close: the peer's code (1005 if none); Error: the close code to send

        friend bool operator==(const Event &, const Event &) = default;
    };

    explicit FrameReader(qsizetype maxMessage);
    // Consumes all of `bytes` (any split, even byte by byte) and returns the complete events.
    // After an Error event (or a Close) further input is ignored.
    QList<Event> feed(QByteArrayView bytes);
    // What it holds now, for tests of the bound.
    qsizetype bufferedBytes() const;
    // The most bufferedBytes() can ever be.
    qsizetype maxBufferedBytes() const;
    // Whether a Close or an Error has ended the input.
    bool finished() const { return m_finished; }

private:
    void readHeadByte(quint8 byte, QList<Event> &events);
    void startPayload(QList<Event> &events);
    void readPayload(QByteArrayView bytes, QList<Event> &events);
    void endFrame(QList<Event> &events);
    void endClose(QList<Event> &events);
    void fail(quint16 code, const char *reason, QList<Event> &events);

    qsizetype m_maxMessage;
    bool m_finished = false;

    // The frame being read.
    quint8 m_head[kMaxFrameHead] = {};
    qsizetype m_headSize = 0;
    qsizetype m_headNeeded = 2;
    bool m_inPayload = false;
    quint64 m_remaining = 0;
    qsizetype m_maskAt = 0;

    // The message being assembled, possibly over several frames.
    bool m_messageOpen = false; // a first fragment came, its final one not yet
    bool m_messageText = false;
    QByteArray m_message;
    Utf8Validator m_utf8;

    QByteArray m_control; // a ping, pong or close payload being read
};

} // namespace ws
