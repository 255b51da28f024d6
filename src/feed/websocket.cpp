/*
 * Builds WebSocket frames from payloads and turns client bytes back into events, without touching
 * a socket. Reading is a state machine: feed passes head bytes one at a time, the finished head
 * fixes the payload's length and mask, and the payload is unmasked into one buffer for control
 * frames or another for the message. That split lets a ping arrive between fragments without
 * disturbing the text around it. A close or a fault ends the reader for good.
 */
#include "feed/websocket.h"

#include <QCryptographicHash>

#include <utility>

namespace ws {

namespace {

// Appended to the client's key before hashing; fixed by the protocol.
constexpr char kAcceptGuid[] = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
constexpr qsizetype kKeyBytes = 16;

// The first byte, the mask bit and the length in its shortest form; no masking key. Room is
// made for the rest of the frame, so that it is written in one allocation.
QByteArray frameHead(quint8 firstByte, quint64 size, bool masked)
{
    const char maskBit = masked ? char(0x80) : char(0);
    QByteArray head;
    head.reserve(kMaxFrameHead + qsizetype(size));
    head.append(char(firstByte));
    // In the second byte 126 announces a 16-bit length and 127 a 64-bit one, high byte first. A
    // payload of 300 bytes, 0x012C, gives 126, 0x01, 0x2C.
    if (size < 126) {
        head.append(char(size) | maskBit);
    } else if (size <= 0xFFFF) {
        head.append(char(126) | maskBit);
        head.append(char(size >> 8));
        head.append(char(size & 0xFF));
    } else {
        head.append(char(127) | maskBit);
        for (int shift = 56; shift >= 0; shift -= 8)
            head.append(char((size >> shift) & 0xFF));
    }
    return head;
}

bool isControl(quint8 opcode)
{
    return (opcode & 0x8) != 0;
}

} // namespace

std::optional<QByteArray> acceptKey(const QByteArray &clientKey)
{
    // Only the canonical text is taken, so that one nonce has one spelling.
    const auto decoded
        = QByteArray::fromBase64Encoding(clientKey, QByteArray::AbortOnBase64DecodingErrors);
    // Sixteen bytes fill 21 characters of 6 bits and 2 bits of the 22nd. Encoding again writes
    // that character's other four bits as zero, so the comparison refuses a key that sets them.
    if (!decoded || decoded.decoded.size() != kKeyBytes || decoded.decoded.toBase64() != clientKey)
        return std::nullopt;
    return QCryptographicHash::hash(clientKey + kAcceptGuid, QCryptographicHash::Sha1).toBase64();
}

QByteArray handshakeResponse(const QByteArray &acceptKey)
{
    return "HTTP/1.1 101 Switching Protocols\r\n"
           "Upgrade: websocket\r\n"
           "Connection: Upgrade\r\n"
           "Sec-WebSocket-Accept: "
        + acceptKey + "\r\n\r\n";
}

QByteArray frame(Opcode op, const QByteArray &payload)
{
    QByteArray out = frameHead(0x80 | quint8(op), quint64(payload.size()), false);
    out.append(payload);
    return out;
}

QByteArray clientFrame(quint8 firstByte, const QByteArray &payload, quint32 maskKey)
{
    const char key[4]
        = { char(maskKey >> 24), char(maskKey >> 16), char(maskKey >> 8), char(maskKey) };
    QByteArray out = frameHead(firstByte, quint64(payload.size()), true);
    out.append(key, 4);
    const qsizetype start = out.size();
    out.append(payload);
    for (qsizetype i = 0; i < payload.size(); ++i)
        out[start + i] = char(out[start + i] ^ key[i & 3]);
    return out;
}

QByteArray closeFrame(quint16 code, const QByteArray &reason)
{
    constexpr qsizetype room = kMaxControlPayload - 2;
    qsizetype cut = reason.size();
    if (cut > room) {
        // Back off to the start of the character that would be split.
        cut = room;
        // reason[cut] is the first byte left out. With a two-byte character at 122 and 123, cut
        // starts at 123, meets a continuation byte and stops at 122, so the whole character is
        // dropped.
        while (cut > 0 && (quint8(reason[cut]) & 0xC0) == 0x80)
            --cut;
    }
    QByteArray payload;
    payload.append(char(code >> 8));
    payload.append(char(code & 0xFF));
    payload.append(reason.first(cut));
    return frame(Opcode::Close, payload);
}

bool isValidCloseCode(quint16 code)
{
    // 1004 to 1006 and 1015 are refused, so the 1005 that endClose reports for an empty close is
    // never a code the peer sent.
    return (code >= 1000 && code <= 1003) || (code >= 1007 && code <= 1014)
        || (code >= 3000 && code <= 4999);
}

// m_needed carries the state between calls: above 0 inside a character, 0 between characters, -1
// after a fault, which nothing here undoes. The euro sign, E2 82 AC, takes it to 2, 1 and 0.
bool Utf8Validator::feed(QByteArrayView bytes)
{
    for (const char c : bytes) {
        const auto byte = quint8(c);
        if (m_needed > 0) {
            if (byte < m_low || byte > m_high) {
                m_needed = -1;
                return false;
            }
            // A narrowed range holds for the byte right after the lead. ED sets m_high to 0x9F, so
            // ED A0, the start of a surrogate, fails at its second byte.
            m_low = 0x80;
            m_high = 0xBF;
            --m_needed;
            continue;
        }
        if (m_needed < 0)
            return false;
        if (byte < 0x80)
            continue;
        if (byte < 0xC2) { // a continuation byte, or the lead of an overlong two-byte form
            m_needed = -1;
            return false;
        }
        if (byte < 0xE0) {
            m_needed = 1;
        } else if (byte < 0xF0) {
            m_needed = 2;
            if (byte == 0xE0)
                m_low = 0xA0; // below: overlong
            else if (byte == 0xED)
                m_high = 0x9F; // above: surrogates
        } else if (byte < 0xF5) {
            m_needed = 3;
            if (byte == 0xF0)
                m_low = 0x90; // below: overlong
            else if (byte == 0xF4)
                m_high = 0x8F; // above: past U+10FFFF
        } else {
            m_needed = -1;
            return false;
        }
    }
    return m_needed >= 0;
}

// A negative limit becomes 0, because startPayload casts the room left to unsigned, where a
// negative number would turn huge.
FrameReader::FrameReader(qsizetype maxMessage)
    : m_maxMessage(qMax(maxMessage, qsizetype(0)))
{ }

QList<FrameReader::Event> FrameReader::feed(QByteArrayView bytes)
{
    QList<Event> events;
    qsizetype at = 0;
    while (at < bytes.size() && !m_finished) {
        if (m_inPayload) {
            // While m_inPayload is set at least one byte is due, so taken is at least 1 and the
            // loop moves on.
            const auto taken = qsizetype(qMin(m_remaining, quint64(bytes.size() - at)));
            readPayload(bytes.sliced(at, taken), events);
            at += taken;
        } else {
            readHeadByte(quint8(bytes[at]), events);
            ++at;
        }
    }
    return events;
}

qsizetype FrameReader::bufferedBytes() const
{
    return m_headSize + m_message.size() + m_control.size();
}

qsizetype FrameReader::maxBufferedBytes() const
{
    return m_maxMessage + kMaxFrameHead + kMaxControlPayload;
}

void FrameReader::readHeadByte(quint8 byte, QList<Event> &events)
{
    m_head[m_headSize++] = byte;
    if (m_headSize == 1) {
        const bool fin = byte & 0x80;
        const quint8 opcode = byte & 0x0F;
        if (byte & 0x70)
            return fail(1002, "reserved bits set", events);
        switch (Opcode(opcode)) {
        case Opcode::Continuation:
            if (!m_messageOpen)
                return fail(1002, "continuation without a message", events);
            break;
        case Opcode::Text:
        case Opcode::Binary:
            if (m_messageOpen)
                return fail(1002, "new message inside a fragmented one", events);
            break;
        case Opcode::Close:
        case Opcode::Ping:
        case Opcode::Pong:
            if (!fin)
                return fail(1002, "fragmented control frame", events);
            break;
        default:
            return fail(1002, "reserved opcode", events);
        }
        return;
    }
    if (m_headSize == 2) {
        if (!(byte & 0x80))
            return fail(1002, "frame not masked", events);
        const quint8 length = byte & 0x7F;
        if (isControl(m_head[0] & 0x0F) && length > kMaxControlPayload)
            return fail(1002, "control frame over 125 bytes", events);
        // Two fixed bytes, the extended length and the four of the mask: 126 makes 2 + 2 + 4 = 8,
        // and 127 makes 14, exactly the size of m_head.
        m_headNeeded = 2 + (length == 126 ? 2 : length == 127 ? 8 : 0) + 4;
    }
    if (m_headSize == m_headNeeded)
        startPayload(events);
}

void FrameReader::startPayload(QList<Event> &events)
{
    const bool fin = m_head[0] & 0x80;
    const quint8 opcode = m_head[0] & 0x0F;
    const quint8 length7 = m_head[1] & 0x7F;
    quint64 length = length7;
    if (length7 >= 126) {
        const int bytes = length7 == 126 ? 2 : 8;
        length = 0;
        for (int i = 0; i < bytes; ++i)
            length = (length << 8) | m_head[2 + i];
        if (length >> 63)
            return fail(1002, "length over 63 bits", events);
    }
    // The limit covers all fragments of a message together: with 1000 allowed and 900 held, a
    // fragment of 200 is over the 100 left. Subtracting avoids a sum with the client's length,
    // which could overflow.
    if (isControl(opcode)) {
        m_control.clear();
    } else {
        // Refused before any of its payload is held.
        if (length > quint64(m_maxMessage - m_message.size()))
            return fail(1009, "message too big", events);
        // A continuation keeps the type and the UTF-8 state of the first fragment, so a character
        // may span two frames.
        if (Opcode(opcode) != Opcode::Continuation) {
            m_messageText = Opcode(opcode) == Opcode::Text;
            m_utf8 = {};
            m_messageOpen = !fin;
        }
    }
    m_remaining = length;
    m_maskAt = 0;
    m_inPayload = true;
    // An empty frame has no payload byte to end it, and feed would keep taking 0 bytes without
    // moving on.
    if (m_remaining == 0)
        endFrame(events);
}

void FrameReader::readPayload(QByteArrayView bytes, QList<Event> &events)
{
    const quint8 opcode = m_head[0] & 0x0F;
    QByteArray &target = isControl(opcode) ? m_control : m_message;
    const quint8 *mask = m_head + m_headSize - 4;
    const qsizetype start = target.size();
    target.resize(start + bytes.size());
    char *out = target.data() + start;
    // m_maskAt keeps the place in the mask between pieces: after a first piece of 3 bytes the next
    // begins with mask[3], then mask[0].
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = char(quint8(bytes[i]) ^ mask[(m_maskAt + i) & 3]);
    m_maskAt = (m_maskAt + bytes.size()) & 3;
    m_remaining -= quint64(bytes.size());
    // Control bytes stay out of m_utf8, since a ping may come while a character is split between
    // two text fragments.
    if (!isControl(opcode) && m_messageText && !m_utf8.feed(QByteArrayView(out, bytes.size()))) {
        return fail(1007, "text not valid UTF-8", events);
    }
    if (m_remaining == 0)
        endFrame(events);
}

void FrameReader::endFrame(QList<Event> &events)
{
    const bool fin = m_head[0] & 0x80;
    const auto opcode = Opcode(m_head[0] & 0x0F);
    m_headSize = 0;
    m_headNeeded = 2;
    m_inPayload = false;
    // Control frames return from here and leave the open message as it was. Taking the payload
    // with exchange empties the buffer, so bufferedBytes drops too.
    switch (opcode) {
    case Opcode::Ping:
        events.append({ Event::Ping, std::exchange(m_control, {}) });
        return;
    case Opcode::Pong:
        events.append({ Event::Pong, std::exchange(m_control, {}) });
        return;
    case Opcode::Close:
        return endClose(events);
    default:
        break;
    }
    if (!fin)
        return;
    // Asked at the final fragment, since an earlier one may end inside a character.
    if (m_messageText && !m_utf8.complete())
        return fail(1007, "text ends inside a character", events);
    m_messageOpen = false;
    events.append({ m_messageText ? Event::Text : Event::Binary, std::exchange(m_message, {}) });
}

void FrameReader::endClose(QList<Event> &events)
{
    const QByteArray payload = std::exchange(m_control, {});
    if (payload.isEmpty()) {
        events.append({ Event::Close, {}, 1005 });
    } else if (payload.size() == 1) {
        return fail(1002, "close payload of one byte", events);
    } else {
        // 03 E8 gives 1000. Without the casts a signed char would make E8 negative and spoil the
        // high byte.
        const auto code = quint16((quint8(payload[0]) << 8) | quint8(payload[1]));
        if (!isValidCloseCode(code))
            return fail(1002, "invalid close code", events);
        const QByteArray reason = payload.sliced(2);
        Utf8Validator utf8;
        if (!utf8.feed(reason) || !utf8.complete())
            return fail(1007, "close reason not valid UTF-8", events);
        events.append({ Event::Close, reason, code });
    }
    m_finished = true;
    m_message = QByteArray();
}

// Makes the Error the last event: m_finished ends feed's loop and the rest of the input is
// dropped. The buffers are emptied at once, so bufferedBytes gives 0 afterwards.
void FrameReader::fail(quint16 code, const char *reason, QList<Event> &events)
{
    events.append({ Event::Error, QByteArray(reason), code });
    m_finished = true;
    m_message = QByteArray();
    m_control = QByteArray();
    m_headSize = 0;
    m_inPayload = false;
}

} // namespace ws
