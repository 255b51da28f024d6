#pragma once

#include <QHostAddress>
#include <QString>

// Every bound the feed keeps, in one place, so that tests can shrink the waits they cannot
// spend and the figures in docs/feed.md have one source.
struct FeedLimits
{
    int headBytes = 8 * 1024; // request line and fields: 431 above
    int bodyBytes = 4 * 1024; // request body: 413 above
    int messageBytes = 4 * 1024; // one WebSocket message: the socket closes (1009)

    // Connections. One address gets a small share, so that an overlay, a board and a phone
    // on other addresses always get in; connections over a share are reset at once.
    int httpConnections = 256;
    int httpPerAddress = 16;
    int webSockets = 200;
    int webSocketsPerAddress = 12; // 503 above

    // Deadlines of every state a connection can be in.
    int requestMs = 10'000; // a request arriving whole, from its first byte or the last answer
    int writeMs = 10'000; // what was answered being read by the client
    int closingMs = 2'000; // a closing connection, then it is aborted
    // After a closing connection's last answer is out, what the client still sends is read
    // and dropped for this long: closing with unread bytes makes the system reset the
    // connection, and a reset can overtake the answer (a 413 for a body still on its way).
    int lingerMs = 500;
    int frameMs = 10'000; // a WebSocket message begun and not finished
    int pingMs = 20'000; // a silent WebSocket is pinged after this long
    int silenceMs = 60'000; // and closed when nothing has come for this long

    // Unsent bytes. An HTTP client reads its answers before more are made; a live client
    // is skipped while more than this waits, and closed (1008) when a reply or a pong would
    // have to wait behind it.
    qint64 backlogBytes = 16 * 1024;

    // Incoming WebSocket messages (actions, pings, pongs) per second, as a bucket that holds
    // a short burst: over it the socket is closed (1008).
    int messagesPerSecond = 10;
    int messageBurst = 20;

    // Live messages for changes other than a new tenth leave at most one in this time.
    int spacingMs = 90;

    // The match log's answer holds the newest events that fit; the report page lists at
    // most this many goals, penalties and timeouts each, and is made again at most once in
    // this time while the match goes on, so that asking for it costs a copy.
    static constexpr qsizetype kLogBytes = 64 * 1024;
    static constexpr int kReportLines = 100;
    static constexpr qint64 kReportMs = 1'000;
};

// The share key of a client address: an IPv4 address as itself (also when it comes mapped
// into IPv6), an IPv6 address by its /64, which one device on a network holds whole.
QString addressKey(const QHostAddress &address);
