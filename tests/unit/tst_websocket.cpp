/*
 * Checks the WebSocket code of ws from both sides: the encoders against literal bytes and the
 * FrameReader against frames built here. The tests are table-driven: a slot ending in _data fills
 * rows, and the slot of the same name runs once for each row. Most reader input comes from
 * masked(), which relies on ws::clientFrame, so a fault in that encoder shows up in the reader
 * tests too; encodesClientFrames checks it on its own. The reader is fed whole and in small
 * pieces, since it has to give the same events wherever the input is split. What it holds between
 * calls is measured against its own stated bound.
 */
#include "feed/websocket.h"

#include <QDebug>
#include <QTest>

#include <algorithm>

using Event = ws::FrameReader::Event;
using Events = QList<Event>;

namespace ws {
// Declared inside ws so that argument-dependent lookup finds it for FrameReader::Event, also from
// templates such as the printing of a QList of events.
QDebug operator<<(QDebug debug, const FrameReader::Event &event)
{
    // Indexed by event.kind, so the order must follow the Kind enum; a kind without an entry here
    // would read past the end of the table.
    static const char *const kinds[] = { "Text", "Binary", "Ping", "Pong", "Close", "Error" };
    // Puts the caller's spacing back on return; otherwise nospace() would leak into whatever is
    // printed next to the same stream.
    QDebugStateSaver saver(debug);
    debug.nospace() << kinds[event.kind] << '(' << event.code << ", " << event.payload << ')';
    return debug;
}
} // namespace ws

namespace {

// The constants are ORed into the first byte of a frame: the top bit marks the last frame of a
// message, the low four bits are the opcode. kFin | kText gives 0x81. Leaving out kFin makes a
// fragment, and opcode 0 is a continuation, so masked(kFin, "lo") is the closing fragment of a
// message begun earlier.
constexpr quint8 kFin = 0x80;
constexpr quint8 kText = 0x1;
constexpr quint8 kBinary = 0x2;
constexpr quint8 kClose = 0x8;
constexpr quint8 kPing = 0x9;
constexpr quint8 kPong = 0xA;

// A client frame masked with the key of the examples in RFC 6455.
QByteArray masked(quint8 first, const QByteArray &payload)
{
    // One constant key keeps every input reproducible. "Hello" always becomes 7f 9f 4d 51 58: 0x48
    // ^ 0x37 = 0x7f, and the fifth byte starts the key over, 0x6f ^ 0x37 = 0x58.
    return ws::clientFrame(first, payload, 0x37fa213d);
}

// Body of a close frame: the code in network byte order, then the reason. Code 1000 is 0x03e8 and
// gives the bytes 03 e8.
QByteArray closePayload(quint16 code, const QByteArray &reason = {})
{
    // The left operand has to be a QByteArray already; two chars joined by + would be added as
    // integers.
    return QByteArray(1, char(code >> 8)) + char(code & 0xFF) + reason;
}

// A frame head declaring a 64-bit length, with a mask but without the payload.
QByteArray longHead(quint8 first, quint64 length)
{
    // Written by hand rather than through clientFrame, so that the declared length can differ from
    // what follows and the 64-bit form can be used for small lengths. The head is 14 bytes: 2 + 8
    // for the length + 4 for the key.
    QByteArray head(1, char(first));
    head += char(0x80 | 127);
    // Most significant byte first: a length of 1 << 40 becomes 00 00 01 00 00 00 00 00.
    for (int shift = 56; shift >= 0; shift -= 8)
        head += char((length >> shift) & 0xFF);
    return head + "\x01\x02\x03\x04";
}

// Bytes 3, 10, 17 and so on, cut to eight bits. As 7 is odd, 256 bytes run through every value
// once, so lost or swapped bytes show. The result is in general not valid UTF-8, so text rows that
// the reader should accept can't use it.
QByteArray pattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + 3);
    return bytes;
}

// For an Error event the payload is the reason text and code is the close code that goes with it;
// data events, pings and pongs keep code 0.
Event ev(Event::Kind kind, const QByteArray &payload = {}, quint16 code = 0)
{
    return { kind, payload, code };
}

// Feeds the input in pieces of `piece` bytes (0: all at once) and returns the events of all
// calls together; `peak` gets the most the reader held after any call.
Events readInPieces(
    ws::FrameReader &reader, const QByteArray &input, qsizetype piece, qsizetype &peak)
{
    Events events;
    // The lower limit of 1 keeps the step positive. Empty input doesn't enter the loop, so feed()
    // is then not called at all.
    const qsizetype step = piece > 0 ? piece : qMax(input.size(), qsizetype(1));
    for (qsizetype at = 0; at < input.size(); at += step) {
        // qMin shortens the last piece, as sliced() must stay within the input: 10 bytes in pieces
        // of 7 are fed as 7 and 3.
        events += reader.feed(QByteArrayView(input).sliced(at, qMin(step, input.size() - at)));
        // The peak is only ever raised, so the caller has to start it at 0. It is sampled between
        // calls, so bytes taken in and handed on within one feed() don't count.
        peak = std::max(peak, reader.bufferedBytes());
    }
    return events;
}

Events readInPieces(ws::FrameReader &reader, const QByteArray &input, qsizetype piece)
{
    qsizetype peak = 0;
    const Events events = readInPieces(reader, input, piece, peak);
    // Going over the bound replaces the result with an event that no row expects, so the caller's
    // comparison fails and the message shows the size held.
    if (peak > reader.maxBufferedBytes())
        return { ev(Event::Error, "held " + QByteArray::number(peak) + " bytes") };
    return events;
}

} // namespace

class TestWebSocket : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls the private slots by itself and pairs them by the _data suffix, so both names
    // must change together. A slot without such a partner, like answersTheHandshake, runs once.
    void acceptsKeys_data();
    void acceptsKeys();
    void answersTheHandshake();
    void encodesFrames_data();
    void encodesFrames();
    void encodesClientFrames_data();
    void encodesClientFrames();
    void encodesCloseFrames_data();
    void encodesCloseFrames();
    void readsFrames_data();
    void readsFrames();
    void checksUtf8_data();
    void checksUtf8();
    void readsCloseCodes_data();
    void readsCloseCodes();
    void holdsNoMoreThanItsBound_data();
    void holdsNoMoreThanItsBound();
};

void TestWebSocket::acceptsKeys_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("accept"); // empty: refused

    // The accepted rows give 24 characters: 16 bytes fill 22 Base64 symbols, and two padding signs
    // complete the last group of four.
    QTest::newRow("the RFC's example")
        << QByteArray("dGhlIHNhbXBsZSBub25jZQ==") << QByteArray("s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
    QTest::newRow("zero bytes") << QByteArray("AAAAAAAAAAAAAAAAAAAAAA==")
                                << QByteArray("ICX+Yqv66kxgM0FcWaLWlFLwTAI=");
    QTest::newRow("high bytes") << QByteArray("8PHy8/T19vf4+fr7/P3+/w==")
                                << QByteArray("o1HBjBrgy9KLkiDEDur3dyqqLEs=");

    // From here on the key must be refused, not repaired: a decoder that skips odd characters or
    // tolerates missing padding would let several of these through.
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("without padding") << QByteArray("dGhlIHNhbXBsZSBub25jZQ") << QByteArray();
    QTest::newRow("one padding sign") << QByteArray("dGhlIHNhbXBsZSBub25jZQ=") << QByteArray();
    QTest::newRow("15 bytes") << QByteArray("AAAAAAAAAAAAAAAAAAAA") << QByteArray();
    QTest::newRow("17 bytes") << QByteArray("AAAAAAAAAAAAAAAAAAAAAAA=") << QByteArray();
    // Differs from the first row only in its last symbol, R for Q. 22 symbols carry 132 bits but
    // 16 bytes need 128, so the lowest four bits are spare; R sets one of them. A plain decode
    // gives the same bytes, so the refusal needs a check of the spelling itself.
    QTest::newRow("not the canonical spelling")
        << QByteArray("dGhlIHNhbXBsZSBub25jZR==") << QByteArray();
    QTest::newRow("URL alphabet") << QByteArray("8PHy8_T19vf4-fr7_P3-_w==") << QByteArray();
    QTest::newRow("sign outside the alphabet")
        << QByteArray("!GhlIHNhbXBsZSBub25jZQ==") << QByteArray();
    QTest::newRow("space inside") << QByteArray("dGhlIHNhbX BsZSBub25jZQ==") << QByteArray();
    QTest::newRow("space around") << QByteArray(" dGhlIHNhbXBsZSBub25jZQ==") << QByteArray();
    QTest::newRow("line end after") << QByteArray("dGhlIHNhbXBsZSBub25jZQ==\r\n") << QByteArray();
    // The length is given because the constructor would otherwise stop at the NUL: 16 characters,
    // the NUL and 8 more make 25.
    QTest::newRow("NUL inside") << QByteArray("dGhlIHNhbXBsZSBu\0b25jZQ==", 25) << QByteArray();
}

void TestWebSocket::acceptsKeys()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, accept);
    const std::optional<QByteArray> answer = ws::acceptKey(key);
    // An empty accept column stands for a refusal. QCOMPARE leaves the function when it fails, so
    // the values are compared only when both sides agree that there is an answer.
    QCOMPARE(answer.has_value(), !accept.isEmpty());
    if (answer)
        QCOMPARE(*answer, accept);
}

void TestWebSocket::answersTheHandshake()
{
    // Takes the finished accept value, not the client's key. The comparison is byte for byte, so
    // the order of the headers and the blank line at the end are part of what is checked.
    QCOMPARE(ws::handshakeResponse("s3pPLMBiTxaQ9kYGzzhZRbK+xOo="),
        QByteArray("HTTP/1.1 101 Switching Protocols\r\n"
                   "Upgrade: websocket\r\n"
                   "Connection: Upgrade\r\n"
                   "Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n"
                   "\r\n"));
}

void TestWebSocket::encodesFrames_data()
{
    QTest::addColumn<ws::Opcode>("op");
    QTest::addColumn<QByteArray>("payload");
    // Only the bytes before the payload; the test appends the payload unchanged, because frames
    // from this side carry no mask.
    QTest::addColumn<QByteArray>("head");

    QTest::newRow("the RFC's unmasked text")
        << ws::Opcode::Text << QByteArray("Hello") << QByteArray::fromHex("8105");
    QTest::newRow("the RFC's unmasked ping")
        << ws::Opcode::Ping << QByteArray("Hello") << QByteArray::fromHex("8905");
    // 0x7e is 126, which says that a 16-bit length follows; 256 is then 01 00. Likewise 0x7f, 127,
    // announces the eight length bytes of the next row.
    QTest::newRow("the RFC's 256 bytes")
        << ws::Opcode::Binary << pattern(256) << QByteArray::fromHex("827e0100");
    QTest::newRow("the RFC's 64 KiB")
        << ws::Opcode::Binary << pattern(65536) << QByteArray::fromHex("827f0000000000010000");
    QTest::newRow("empty pong") << ws::Opcode::Pong << QByteArray() << QByteArray::fromHex("8a00");
    // The rows from here sit on both sides of each switch of length form. 125 is stored directly
    // as 7d, while 126 already needs 7e 00 7e, since the values 126 and 127 are taken as markers.
    QTest::newRow("125: the last 7-bit length")
        << ws::Opcode::Text << pattern(125) << QByteArray::fromHex("817d");
    QTest::newRow("126: the first 16-bit length")
        << ws::Opcode::Text << pattern(126) << QByteArray::fromHex("817e007e");
    QTest::newRow("65535: the last 16-bit length")
        << ws::Opcode::Binary << pattern(65535) << QByteArray::fromHex("827effff");
    QTest::newRow("65536: the first 64-bit length")
        << ws::Opcode::Binary << pattern(65536) << QByteArray::fromHex("827f0000000000010000");
    QTest::newRow("close") << ws::Opcode::Close << QByteArray("\x03\xe8")
                           << QByteArray::fromHex("8802");
}

void TestWebSocket::encodesFrames()
{
    QFETCH(ws::Opcode, op);
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, head);
    QCOMPARE(ws::frame(op, payload), head + payload);
}

void TestWebSocket::encodesClientFrames_data()
{
    // The whole first byte is given raw, so that malformed frames can be built too; the reader
    // tests depend on this.
    QTest::addColumn<quint8>("first");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<quint32>("key");
    QTest::addColumn<QByteArray>("head"); // with the key

    // The second byte has the mask bit set on top of the length: 0x80 | 5 = 0x85. The key follows
    // the length, most significant byte first.
    QTest::newRow("the RFC's masked text")
        << quint8(0x81) << QByteArray("Hello") << quint32(0x37fa213d)
        << QByteArray::fromHex("818537fa213d");
    // 0x7f has every bit but FIN, with all three reserved bits among them. The encoder has to pass
    // it through untouched, or the RSV rows of readsFrames would test nothing.
    QTest::newRow("reserved bits kept") << quint8(0x7f) << QByteArray() << quint32(0x01020304)
                                        << QByteArray::fromHex("7f8001020304");
    QTest::newRow("16-bit length") << quint8(0x82) << pattern(126) << quint32(0xa0b0c0d0)
                                   << QByteArray::fromHex("82fe007ea0b0c0d0");
    QTest::newRow("64-bit length") << quint8(0x02) << pattern(65536) << quint32(0xffffffff)
                                   << QByteArray::fromHex("02ff0000000000010000ffffffff");
}

void TestWebSocket::encodesClientFrames()
{
    QFETCH(quint8, first);
    QFETCH(QByteArray, payload);
    QFETCH(quint32, key);
    QFETCH(QByteArray, head);

    const QByteArray out = ws::clientFrame(first, payload, key);
    // Has to come before the slicing below, which needs at least head.size() bytes.
    QVERIFY(out.startsWith(head));
    QCOMPARE(out.size(), head.size() + payload.size());
    // Unmasks here instead of using FrameReader, so that encoder and reader can't share a mistake.
    // XOR with the same key undoes itself, and the key is the last four bytes of head: with a head
    // of 6 bytes, payload byte 5 uses head[2 + 1].
    QByteArray unmasked = out.sliced(head.size());
    for (qsizetype i = 0; i < unmasked.size(); ++i)
        unmasked[i] = char(unmasked[i] ^ head[head.size() - 4 + i % 4]);
    QCOMPARE(unmasked, payload);
}

void TestWebSocket::encodesCloseFrames_data()
{
    QTest::addColumn<quint16>("code");
    QTest::addColumn<QByteArray>("reason");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("code alone") << quint16(1000) << QByteArray() << QByteArray::fromHex("880203e8");
    QTest::newRow("code and reason")
        << quint16(1009) << QByteArray("too big") << QByteArray::fromHex("880903f1") + "too big";
    // A control frame holds at most 125 bytes and the code takes two, which leaves 123 for the
    // reason. The length byte 7d is 125.
    const QByteArray fits(123, 'a');
    QTest::newRow("reason of 123 bytes fits")
        << quint16(1008) << fits << QByteArray::fromHex("887d03f0") + fits;
    QTest::newRow("reason of 124 bytes is cut")
        << quint16(1008) << fits + 'b' << QByteArray::fromHex("887d03f0") + fits;
    // 62 characters of two bytes make 124, one over the room. Cutting at 123 would leave a lone
    // c5, so the whole character goes: 122 bytes stay and the length is 2 + 122 = 124, 7c.
    QByteArray twoByte;
    for (int i = 0; i < 62; ++i)
        twoByte += "\xc5\xbe"; // ž
    QTest::newRow("cut before a character, not inside it")
        << quint16(1001) << twoByte << QByteArray::fromHex("887c03e9") + twoByte.first(122);
    // 121 + 4 = 125 bytes, and the limit of 123 falls inside the last character. All four of its
    // bytes go, leaving 2 + 121 = 123, 7b.
    QTest::newRow("cut before a four-byte character")
        << quint16(1001) << QByteArray(121, 'x') + "\xf0\x9f\x98\x80"
        << QByteArray::fromHex("887b03e9") + QByteArray(121, 'x');
}

void TestWebSocket::encodesCloseFrames()
{
    QFETCH(quint16, code);
    QFETCH(QByteArray, reason);
    QFETCH(QByteArray, expected);
    const QByteArray out = ws::closeFrame(code, reason);
    QCOMPARE(out, expected);
    // What it sends, a reader takes as a proper close.
    ws::FrameReader reader(0);
    // The reader refuses unmasked frames, so the two head bytes are cut off and the payload is
    // framed again as a client would. Two is enough, as a control frame has no extended length.
    // The message limit of 0 shows that it doesn't apply to control frames.
    const Events events = reader.feed(masked(out[0], out.sliced(2)));
    // Skips two head bytes and two code bytes of the expected frame, which leaves the reason as it
    // was cut.
    QCOMPARE(events, Events { ev(Event::Close, expected.sliced(4), code) });
}

void TestWebSocket::readsFrames_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<qsizetype>("maxMessage");
    QTest::addColumn<Events>("expected");

    // High enough that the limit plays no part in the accepted rows using it; the rows about size
    // set their own.
    const qsizetype big = 1 << 20;
    // The reason texts are compared exactly, so changing the wording in the reader means changing
    // it here. 1002 is the protocol error code, 1009 the one for a message too big.
    const Event notMasked = ev(Event::Error, "frame not masked", 1002);
    const Event reservedBits = ev(Event::Error, "reserved bits set", 1002);
    const Event reservedOpcode = ev(Event::Error, "reserved opcode", 1002);
    const Event controlTooLong = ev(Event::Error, "control frame over 125 bytes", 1002);
    const Event fragmentedControl = ev(Event::Error, "fragmented control frame", 1002);
    const Event strayContinuation = ev(Event::Error, "continuation without a message", 1002);
    const Event messageInMessage = ev(Event::Error, "new message inside a fragmented one", 1002);
    const Event tooBig = ev(Event::Error, "message too big", 1009);
    const QByteArray hello = "Hello";

    QTest::newRow("the RFC's masked text") << QByteArray::fromHex("818537fa213d7f9f4d5158") << big
                                           << Events { ev(Event::Text, hello) };
    QTest::newRow("the RFC's masked pong") << QByteArray::fromHex("8a8537fa213d7f9f4d5158") << big
                                           << Events { ev(Event::Pong, hello) };
    QTest::newRow("the RFC's fragmented text, masked")
        << masked(kText, "Hel") + masked(kFin, "lo") << big << Events { ev(Event::Text, hello) };
    QTest::newRow("binary of 256 bytes, 16-bit length") << masked(
        kFin | kBinary, pattern(256)) << big << Events { ev(Event::Binary, pattern(256)) };
    // The limit equals the payload size: a message exactly as long as the limit is taken.
    QTest::newRow("binary of 65536 bytes, 64-bit length") << masked(kFin | kBinary,
        pattern(65536)) << qsizetype(65536) << Events { ev(Event::Binary, pattern(65536)) };
    QTest::newRow("empty text") << masked(kFin | kText, {}) << big
                                << Events { ev(Event::Text, {}) };
    // Control frames are reported as they arrive, so both come before the text, which is complete
    // only with the last fragment. They must not disturb the pieces gathered so far: "Hel" + "l" +
    // "o".
    QTest::newRow("ping and pong between fragments")
        << masked(kText, "Hel") + masked(kFin | kPing, "p") + masked(0, "l")
            + masked(kFin | kPong, {}) + masked(kFin, "o")
        << big << Events { ev(Event::Ping, "p"), ev(Event::Pong, {}), ev(Event::Text, hello) };
    // Only the FIN bit ends a message; an empty fragment neither ends it nor is an error, and the
    // last one may be empty.
    QTest::newRow("empty fragments") << masked(kBinary, {}) + masked(0, "ab") + masked(0, {})
            + masked(kFin, {}) << big << Events { ev(Event::Binary, "ab") };
    QTest::newRow("several messages in a row")
        << masked(kFin | kText, "a") + masked(kFin | kBinary, "b") + masked(kFin | kPing, "c")
            + masked(kFin | kText, "d")
        << big
        << Events { ev(Event::Text, "a"), ev(Event::Binary, "b"), ev(Event::Ping, "c"),
               ev(Event::Text, "d") };
    QTest::newRow("ping of 125 bytes")
        << masked(kFin | kPing, pattern(125)) << big << Events { ev(Event::Ping, pattern(125)) };
    QTest::newRow("message of the limit over fragments") << masked(kText, "12345")
            + masked(kFin, "67890") << qsizetype(10) << Events { ev(Event::Text, "1234567890") };
    // 0xfe announces a 16-bit length and 00 05 follows, although 5 would fit in the second byte.
    // The reader is expected to take it.
    QTest::newRow("a longer length form than needed") << QByteArray::fromHex("81fe000500000000")
            + hello << big << Events { ev(Event::Text, hello) };
    QTest::newRow("binary is not checked as text") << masked(kFin | kBinary,
        "\xff\xc0\xed\xa0\x80") << big << Events { ev(Event::Binary, "\xff\xc0\xed\xa0\x80") };
    // A close without payload is reported as 1005, the code reserved for "no status received".
    // Nothing after it gives an event.
    QTest::newRow("input after a close is ignored") << masked(kFin | kClose, {})
            + masked(kFin | kText, "late") << big << Events { ev(Event::Close, {}, 1005) };
    // The half-received "Hel" is dropped without a Text event.
    QTest::newRow("close ends a fragmented message")
        << masked(kText, "Hel") + masked(kFin | kClose, closePayload(1001)) + masked(kFin, "lo")
        << big << Events { ev(Event::Close, {}, 1001) };

    QTest::newRow("the RFC's unmasked text")
        << QByteArray::fromHex("810548656c6c6f") << big << Events { notMasked };
    // ws::frame gives an unmasked frame, which a client must not send. The ping before it is still
    // delivered, and the valid frame after it no longer counts.
    QTest::newRow("events before an error are kept")
        << masked(kFin | kPing, "x") + ws::frame(ws::Opcode::Text, "y") + masked(kFin | kText, "z")
        << big << Events { ev(Event::Ping, "x"), notMasked };
    QTest::newRow("RSV1") << masked(kFin | 0x40 | kText, "x") << big << Events { reservedBits };
    QTest::newRow("RSV2") << masked(kFin | 0x20 | kText, "x") << big << Events { reservedBits };
    QTest::newRow("RSV3") << masked(kFin | 0x10 | kBinary, "x") << big << Events { reservedBits };
    QTest::newRow("RSV1 on a ping")
        << masked(kFin | 0x40 | kPing, {}) << big << Events { reservedBits };
    // The first and last opcodes of the two reserved ranges: 3 to 7 for data, B to F for control
    // frames.
    for (const quint8 opcode : { 0x3, 0x7, 0xB, 0xF }) {
        QTest::addRow("opcode %x", opcode)
            << masked(kFin | opcode, "x") << big << Events { reservedOpcode };
    }
    QTest::newRow("ping of 126 bytes")
        << masked(kFin | kPing, pattern(126)) << big << Events { controlTooLong };
    // 2 bytes of code + 124 of reason = 126, one too many.
    QTest::newRow("close of 126 bytes") << masked(kFin | kClose, closePayload(1000, pattern(124)))
                                        << big << Events { controlTooLong };
    // The length is only 5, but a control frame may not use an extended form at all, so the marker
    // 127 is enough to refuse it.
    QTest::newRow("pong with a 64-bit length")
        << longHead(kFin | kPong, 5) + "abcde" << big << Events { controlTooLong };
    QTest::newRow("fragmented ping") << masked(kPing, "x") << big << Events { fragmentedControl };
    QTest::newRow("fragmented close") << masked(kClose, {}) << big << Events { fragmentedControl };
    QTest::newRow("continuation without a message")
        << masked(kFin, "x") << big << Events { strayContinuation };
    // The FIN bit closes the message "ab", so the next continuation has nothing to continue.
    QTest::newRow("continuation after a finished message") << masked(kText, "a") + masked(kFin, "b")
            + masked(kFin, "c") << big << Events { ev(Event::Text, "ab"), strayContinuation };
    QTest::newRow("text inside a fragmented message")
        << masked(kText, "a") + masked(kFin | kText, "b") << big << Events { messageInMessage };
    QTest::newRow("binary inside a fragmented message")
        << masked(kText, "a") + masked(kBinary, "b") << big << Events { messageInMessage };
    // A payload of 101 bytes needs only a 7-bit length, so the first 6 bytes are the two head
    // bytes and the key. The refusal must come without a single payload byte.
    QTest::newRow("too big in one frame, from its head alone")
        << masked(kFin | kBinary, pattern(101)).first(6) << qsizetype(100) << Events { tooBig };
    QTest::newRow("too big with a 64-bit length")
        << longHead(kFin | kText, quint64(1) << 40) << big << Events { tooBig };
    // 6 + 5 = 11 is over the limit of 10, though each fragment alone is under it: the size is
    // counted over the whole message.
    QTest::newRow("too big over fragments")
        << masked(kText, "123456") + masked(kFin, "12345") << qsizetype(10) << Events { tooBig };
    // 6 + 4 = 10 still fits, and the last fragment's single byte goes over.
    QTest::newRow("too big over fragments with a ping between") << masked(kBinary, "123456")
            + masked(kFin | kPing, "p") + masked(0, "1234")
            + masked(kFin, "5") << qsizetype(10) << Events { ev(Event::Ping, "p"), tooBig };
    QTest::newRow("the limit applies to each message anew")
        << masked(kFin | kText, "1234567890") + masked(kFin | kText, "1234567890") << qsizetype(10)
        << Events { ev(Event::Text, "1234567890"), ev(Event::Text, "1234567890") };
    // The protocol requires the top bit to be 0. The expected code is 1002, not 1009, so this has
    // to be checked before the size limit; as a signed 64-bit number such a length would be
    // negative and pass a plain comparison with the limit.
    QTest::newRow("64-bit length with its top bit set") << longHead(kFin | kBinary,
        quint64(1) << 63) << big << Events { ev(Event::Error, "length over 63 bits", 1002) };
    QTest::newRow("every length bit set") << longHead(kFin | kBinary,
        ~quint64(0)) << big << Events { ev(Event::Error, "length over 63 bits", 1002) };
}

void TestWebSocket::readsFrames()
{
    QFETCH(QByteArray, input);
    QFETCH(qsizetype, maxMessage);
    QFETCH(Events, expected);

    // 0 feeds everything at once, 1 splits at every possible place, and the others let pieces
    // straddle heads and payloads at varying offsets. Each size needs a new reader, since one
    // keeps its state and takes nothing more after a close or an error.
    for (const qsizetype piece : { 0, 1, 2, 3, 7, 64 }) {
        ws::FrameReader reader(maxMessage);
        const Events events = readInPieces(reader, input, piece);
        // QCOMPARE doesn't tell the piece size and returns when it fails, so the warning has to
        // come first.
        if (events != expected)
            qWarning() << "read in pieces of" << piece;
        QCOMPARE(events, expected);
        // Only Close and Error end the reader. For the other rows finished() must stay false, as
        // more messages could follow.
        const bool ended = !expected.isEmpty()
            && (expected.last().kind == Event::Close || expected.last().kind == Event::Error);
        QCOMPARE(reader.finished(), ended);
        if (ended) {
            // Once ended, the reader must have let go of its buffer and must answer further input,
            // even a valid frame, with no events.
            QCOMPARE(reader.bufferedBytes(), 0);
            QVERIFY(reader.feed(masked(kFin | kText, "more")).isEmpty());
        }
    }
}

void TestWebSocket::checksUtf8_data()
{
    // Each list element becomes the payload of one frame, so a character can be split over frames.
    QTest::addColumn<QByteArrayList>("fragments"); // of one text message
    QTest::addColumn<QByteArray>("error"); // the reason; empty: the text is taken

    // Two different errors: "invalid" is for bytes that no continuation could make right,
    // "unfinished" for a good beginning that the end of the message cuts off, which can be known
    // only at the last fragment.
    const QByteArray invalid = "text not valid UTF-8";
    const QByteArray unfinished = "text ends inside a character";

    QTest::newRow("ASCII") << QByteArrayList { "abc" } << QByteArray();
    QTest::newRow("two bytes") << QByteArrayList { "\xc5\xbe" } << QByteArray();
    QTest::newRow("three bytes") << QByteArrayList { "\xe2\x82\xac" } << QByteArray();
    QTest::newRow("four bytes") << QByteArrayList { "\xf0\x9f\x98\x80" } << QByteArray();
    // The edges of what is allowed: the first characters of two, three and four bytes, both
    // neighbours of the surrogate range, and the last code point, U+10FFFF.
    QTest::newRow("U+0080") << QByteArrayList { "\xc2\x80" } << QByteArray();
    QTest::newRow("U+0800") << QByteArrayList { "\xe0\xa0\x80" } << QByteArray();
    QTest::newRow("U+D7FF") << QByteArrayList { "\xed\x9f\xbf" } << QByteArray();
    QTest::newRow("U+E000") << QByteArrayList { "\xee\x80\x80" } << QByteArray();
    QTest::newRow("U+FFFF") << QByteArrayList { "\xef\xbf\xbf" } << QByteArray();
    QTest::newRow("U+10000") << QByteArrayList { "\xf0\x90\x80\x80" } << QByteArray();
    QTest::newRow("U+10FFFF") << QByteArrayList { "\xf4\x8f\xbf\xbf" } << QByteArray();
    QTest::newRow("Czech") << QByteArrayList { "P\xc5\x99\xc3\xadli\xc5\xa1 \xc5\xbelu\xc5\xa5"
                                               "ou\xc4\x8dk\xc3\xbd k\xc5\xaf\xc5\x88" }
                           << QByteArray();
    // The decoder's state has to survive from frame to frame, and an empty frame in between must
    // not reset it.
    QTest::newRow("two bytes split 1+1") << QByteArrayList { "a\xc5", "\xbe" } << QByteArray();
    QTest::newRow("three bytes split 1+1+1")
        << QByteArrayList { "\xe2", "\x82", "\xac" } << QByteArray();
    QTest::newRow("four bytes split 1+3")
        << QByteArrayList { "\xf0", "\x9f\x98\x80" } << QByteArray();
    QTest::newRow("four bytes split 2+2")
        << QByteArrayList { "\xf0\x9f", "\x98\x80" } << QByteArray();
    QTest::newRow("four bytes split 3+1 with an empty fragment")
        << QByteArrayList { "\xf0\x9f\x98", "", "\x80z" } << QByteArray();

    QTest::newRow("truncated at the end") << QByteArrayList { "a\xc5" } << unfinished;
    QTest::newRow("truncated four bytes") << QByteArrayList { "\xf0\x9f\x98" } << unfinished;
    QTest::newRow("truncated over fragments")
        << QByteArrayList { "\xf0", "\x9f", "\x98" } << unfinished;
    QTest::newRow("missing continuation") << QByteArrayList { "\xc5\x41" } << invalid;
    QTest::newRow("missing continuation over fragments")
        << QByteArrayList { "\xe2\x82", "A" } << invalid;
    QTest::newRow("lone continuation") << QByteArrayList { "a\x80" } << invalid;
    QTest::newRow("lone last continuation") << QByteArrayList { "\xbf" } << invalid;
    // Overlong forms spell a value that fits in fewer bytes: C1 BF would be 0x7F, E0 9F BF 0x7FF
    // and F0 8F BF BF 0xFFFF, each the highest value of the shorter form.
    QTest::newRow("overlong C0 80") << QByteArrayList { "\xc0\x80" } << invalid;
    QTest::newRow("overlong C1 BF") << QByteArrayList { "\xc1\xbf" } << invalid;
    QTest::newRow("overlong E0 80 80") << QByteArrayList { "\xe0\x80\x80" } << invalid;
    QTest::newRow("overlong E0 9F BF") << QByteArrayList { "\xe0\x9f\xbf" } << invalid;
    QTest::newRow("overlong F0 80 80 80") << QByteArrayList { "\xf0\x80\x80\x80" } << invalid;
    QTest::newRow("overlong F0 8F BF BF") << QByteArrayList { "\xf0\x8f\xbf\xbf" } << invalid;
    // 9F is a valid continuation byte in general, but not right after E0, so the reader must
    // remember which lead byte the previous frame ended with.
    QTest::newRow("overlong split over fragments")
        << QByteArrayList { "\xe0", "\x9f\xbf" } << invalid;
    QTest::newRow("surrogate U+D800") << QByteArrayList { "\xed\xa0\x80" } << invalid;
    QTest::newRow("surrogate U+DFFF") << QByteArrayList { "\xed\xbf\xbf" } << invalid;
    // D83D DE00, the UTF-16 pair for U+1F600, with each half encoded by itself. The proper form is
    // F0 9F 98 80, as in the row "four bytes".
    QTest::newRow("surrogate pair") << QByteArrayList { "\xed\xa0\xbd\xed\xb8\x80" } << invalid;
    QTest::newRow("surrogate split over fragments")
        << QByteArrayList { "\xed", "\xa0\x80" } << invalid;
    // F4 may be followed by 80 to 8F only; F4 90 would start beyond U+10FFFF. Bytes from F5 up
    // can't begin a character at all.
    QTest::newRow("U+110000") << QByteArrayList { "\xf4\x90\x80\x80" } << invalid;
    QTest::newRow("lead F5") << QByteArrayList { "\xf5\x80\x80\x80" } << invalid;
    QTest::newRow("lead F7") << QByteArrayList { "\xf7\xbf\xbf\xbf" } << invalid;
    QTest::newRow("lead F8") << QByteArrayList { "\xf8\x88\x80\x80\x80" } << invalid;
    QTest::newRow("lead FE") << QByteArrayList { "\xfe" } << invalid;
    QTest::newRow("lead FF") << QByteArrayList { "\xff" } << invalid;
    QTest::newRow("valid first fragment, bad second")
        << QByteArrayList { "\xc5\xbe", "ok\xff" } << invalid;
}

void TestWebSocket::checksUtf8()
{
    QFETCH(QByteArrayList, fragments);
    QFETCH(QByteArray, error);

    QByteArray input;
    for (qsizetype i = 0; i < fragments.size(); ++i) {
        // The first frame names the type and the later ones are continuations; only the last
        // carries FIN. A single fragment is both first and last and gets 0x81.
        const quint8 opcode = i == 0 ? kText : 0;
        input += masked((i == fragments.size() - 1 ? kFin : 0) | opcode, fragments[i]);
    }
    const Event expected
        = error.isEmpty() ? ev(Event::Text, fragments.join()) : ev(Event::Error, error, 1007);
    for (const qsizetype piece : { 0, 1 }) {
        ws::FrameReader reader(1024);
        QCOMPARE(readInPieces(reader, input, piece), Events { expected });
    }

    // A bad byte is refused when it arrives, not when the frame ends: here the frame is
    // announced 100 bytes longer than what comes.
    if (error.startsWith("text not valid")) {
        const QByteArray whole = fragments.join();
        ws::FrameReader reader(1024);
        // The extra bytes are added before masking, so the head announces them. Masking keeps the
        // length, so dropping the last 100 bytes ends the input right after the text itself. Rows
        // with an unfinished character are left out, as nothing is wrong with them until the
        // message ends.
        const QByteArray longer = masked(kFin | kText, whole + QByteArray(100, 'a'));
        QCOMPARE(reader.feed(longer.first(longer.size() - 100)), Events { expected });
    }

    // The same text as a close reason.
    const QByteArray reason = fragments.join();
    // A longer reason wouldn't fit beside the code in the 125 bytes of a control frame, and the
    // length error would hide the UTF-8 result.
    if (reason.size() <= 123) {
        ws::FrameReader reader(0);
        // A close frame can't be continued, so a reason cut off inside a character gives the same
        // error as a bad byte.
        const Event close = error.isEmpty()
            ? ev(Event::Close, reason, 1000)
            : ev(Event::Error, "close reason not valid UTF-8", 1007);
        QCOMPARE(reader.feed(masked(kFin | kClose, closePayload(1000, reason))), Events { close });
    }
}

void TestWebSocket::readsCloseCodes_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<Event>("expected");

    const Event badCode = ev(Event::Error, "invalid close code", 1002);
    QTest::newRow("none") << QByteArray() << ev(Event::Close, {}, 1005);
    // A code takes two bytes, so a payload has either none or at least two.
    QTest::newRow("one byte") << QByteArray("\x03", 1)
                              << ev(Event::Error, "close payload of one byte", 1002);
    QTest::newRow("code and reason") << closePayload(1000, "Konec z\xc3\xa1pasu")
                                     << ev(Event::Close, "Konec z\xc3\xa1pasu", 1000);
    QTest::newRow("reason of 123 bytes")
        << closePayload(4000, QByteArray(123, 'r')) << ev(Event::Close, QByteArray(123, 'r'), 4000);
    // Codes a peer may send: the defined ones up to 1014 and both ends of the ranges 3000 to 3999
    // and 4000 to 4999.
    for (const quint16 code : { 1000, 1001, 1002, 1003, 1007, 1008, 1009, 1010, 1011, 1012, 1013,
             1014, 3000, 3999, 4000, 4999 })
        QTest::addRow("code %d", code) << closePayload(code) << ev(Event::Close, {}, code);
    // 1005 is refused here although the reader itself reports it for an empty close: like 1006 and
    // 1015 it is reserved for local use and must not be sent. The other values lie at the edges of
    // the unassigned ranges.
    for (const quint16 code :
        { 0, 999, 1004, 1005, 1006, 1015, 1016, 1999, 2000, 2999, 5000, 65535 })
        QTest::addRow("code %d", code) << closePayload(code) << badCode;
}

void TestWebSocket::readsCloseCodes()
{
    QFETCH(QByteArray, payload);
    QFETCH(Event, expected);
    ws::FrameReader reader(0);
    // Byte by byte, so that the two bytes of the code arrive in different calls.
    QCOMPARE(readInPieces(reader, masked(kFin | kClose, payload), 1), Events { expected });
    QVERIFY(reader.finished());
}

void TestWebSocket::holdsNoMoreThanItsBound_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<qsizetype>("maxMessage");
    QTest::addColumn<qsizetype>("peak"); // the most it held, read byte by byte
    QTest::addColumn<int>("events");

    // Ten fragments of 100 bytes, none with FIN, fill the limit of 1000 exactly and leave the
    // message open. The ping then has to be held on top of it; the last frame brings byte 1001 and
    // ends in an error, so the two events are the ping and that error.
    QByteArray fragments = masked(kBinary, pattern(100));
    for (int i = 0; i < 9; ++i)
        fragments += masked(0, pattern(100));
    // The full message, a ping's head and all but the last byte of its payload.
    QTest::newRow("fragments to the limit, a ping, one byte more")
        << fragments + masked(kFin | kPing, pattern(125)) + masked(kFin, "x") << qsizetype(1000)
        << qsizetype(1000 + 6 + 124) << 2;
    // The head is 2 + 8 + 4 = 14 bytes. The peak has 69999 rather than 70000 payload bytes because
    // the last one completes the message, which is handed on within the same call.
    QTest::newRow("one frame at the limit, 64-bit length")
        << masked(kFin | kText, QByteArray(70000, 'a')) << qsizetype(70000) << qsizetype(14 + 69999)
        << 1;
    // The peak of 13 means that the reader refuses with the 14th byte, the last of the head, and
    // keeps none of the 1000 bytes that follow.
    QTest::newRow("a frame of a terabyte is refused from its head")
        << longHead(kFin | kBinary, quint64(1) << 40) + pattern(1000) << qsizetype(1 << 20)
        << qsizetype(13) << 1;
    QByteArray pings;
    for (int i = 0; i < 1000; ++i)
        pings += masked(kFin | kPing, pattern(125));
    QTest::newRow("a thousand pings hold one at a time")
        << pings << qsizetype(1 << 20) << qsizetype(6 + 124) << 1000;
    QByteArray messages;
    for (int i = 0; i < 100; ++i)
        messages += masked(kFin | kText, QByteArray(500, 'm'));
    // 500 bytes need the 16-bit form, so the head is 2 + 2 + 4 = 8. The peak stays that of one
    // message however many come.
    QTest::newRow("messages are handed on, not kept")
        << messages << qsizetype(500) << qsizetype(8 + 499) << 100;
}

void TestWebSocket::holdsNoMoreThanItsBound()
{
    QFETCH(QByteArray, input);
    QFETCH(qsizetype, maxMessage);
    QFETCH(qsizetype, peak);
    QFETCH(int, events);

    ws::FrameReader reader(maxMessage);
    // Room for a full message, the longest head of 14 bytes and a control payload of 125, since a
    // ping may arrive while a message is still being gathered.
    QCOMPARE(reader.maxBufferedBytes(), maxMessage + 14 + 125);
    qsizetype held = 0;
    QCOMPARE(readInPieces(reader, input, 1, held).size(), events);
    // Compared exactly, not just against the bound, so a change in what the reader keeps shows
    // even when it stays within the limit.
    QCOMPARE(held, peak);
    QVERIFY(held <= reader.maxBufferedBytes());
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestWebSocket)
#include "tst_websocket.moc"
