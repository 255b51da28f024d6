// The WebSocket frame reader on arbitrary bytes. The first byte picks the message limit and
// the mode, the second the way the input is cut into pieces.
// - Frames: the rest is what a client sends. Whole, byte by byte and in pieces it gives the
//   same events; it never holds more than its bound; only the last event ends the input;
//   what it hands on keeps its promises (text is UTF-8 as Qt's decoder sees it, control
//   payloads within 125 bytes, messages within the limit, close codes a peer may send).
// - Text: the rest is one text message, sent in up to three fragments; the reader takes it
//   exactly when Qt's decoder finds no error in it, and so does the validator alone.
#include "feed/websocket.h"

#include <QStringDecoder>

#include <cstdlib>

namespace {

using Event = ws::FrameReader::Event;

constexpr qsizetype kLimits[] = { 0, 1, 5, 125, 126, 300, 65535, 1 << 20 };

void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool qtTakesUtf8(QByteArrayView text)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(text);
    return !decoder.hasError();
}

// Feeds the input in pieces whose lengths come from a small generator seeded with `cut`
// (cut 0: all at once, 1: byte by byte), checking the bound after every piece.
QList<Event> read(qsizetype limit, QByteArrayView input, quint8 cut)
{
    ws::FrameReader reader(limit);
    QList<Event> events;
    quint32 state = cut * 2654435761u + 1;
    qsizetype at = 0;
    while (at < input.size()) {
        qsizetype piece = input.size() - at;
        if (cut == 1) {
            piece = 1;
        } else if (cut > 1) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            piece = qMin(piece, qsizetype(1 + state % 300));
        }
        events += reader.feed(input.sliced(at, piece));
        at += piece;
        require(reader.bufferedBytes() <= reader.maxBufferedBytes());
    }
    const bool ended = !events.isEmpty()
        && (events.last().kind == Event::Close || events.last().kind == Event::Error);
    require(reader.finished() == ended);
    require(!ended || reader.bufferedBytes() == 0);
    return events;
}

void checkEvents(const QList<Event> &events, qsizetype limit)
{
    for (qsizetype i = 0; i < events.size(); ++i) {
        const Event &event = events[i];
        switch (event.kind) {
        case Event::Text:
            require(qtTakesUtf8(event.payload));
            [[fallthrough]];
        case Event::Binary:
            require(event.payload.size() <= limit);
            break;
        case Event::Ping:
        case Event::Pong:
            require(event.payload.size() <= ws::kMaxControlPayload);
            break;
        case Event::Close:
            require(i == events.size() - 1);
            require(event.payload.size() <= ws::kMaxControlPayload - 2);
            require(qtTakesUtf8(event.payload));
            require(
                event.code == 1005 ? event.payload.isEmpty() : ws::isValidCloseCode(event.code));
            break;
        case Event::Error:
            require(i == events.size() - 1);
            require(event.code == 1002 || event.code == 1007 || event.code == 1009);
            require(!event.payload.isEmpty());
            break;
        }
    }
}

void readFrames(qsizetype limit, QByteArrayView input, quint8 cut)
{
    const QList<Event> whole = read(limit, input, 0);
    checkEvents(whole, limit);
    require(read(limit, input, 1) == whole);
    require(read(limit, input, cut | 2) == whole);
}

void readText(QByteArrayView text, quint8 cut)
{
    ws::Utf8Validator validator;
    const bool valid = qtTakesUtf8(text);
    require((validator.feed(text) && validator.complete()) == valid);

    // Up to three fragments, cut where the second byte says.
    const qsizetype first = qMin(qsizetype(cut & 0x0F), text.size());
    const qsizetype second = qMin(first + (cut >> 4), text.size());
    const QByteArray parts[] = { text.first(first).toByteArray(),
        text.sliced(first, second - first).toByteArray(), text.sliced(second).toByteArray() };
    QByteArray input = ws::clientFrame(0x01, parts[0], 0x12345678);
    input += ws::clientFrame(0x00, parts[1], 0x9abcdef0);
    input += ws::clientFrame(0x80, parts[2], 0x0f1e2d3c);
    const QList<Event> events = read(1 << 20, input, cut);
    require(events.size() == 1);
    if (valid)
        require(events[0].kind == Event::Text && events[0].payload == text);
    else
        require(events[0].kind == Event::Error && events[0].code == 1007);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const QByteArrayView input(reinterpret_cast<const char *>(data) + 2, qsizetype(size - 2));
    const quint8 cut = data[1];
    if (data[0] & 0x08)
        readText(input, cut);
    else
        readFrames(kLimits[data[0] & 0x07], input, cut);
    return 0;
}
