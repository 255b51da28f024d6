#pragma once

// One interrupted match as the journal keeps it, for the tests of the journal and of the
// recovery: a timeout running in the third period, the game left at 12:34.5 counting down,
// three timed penalties waiting for the game to go on.

#include "board/journal.h"

inline JournalEntry sampleEntry()
{
    JournalEntry entry;
    BoardState &b = entry.board;
    b.home = { 12, 3, 2 };
    b.guest = { 7, 1, 9 };
    b.period = 3;
    b.periodShown = true;
    b.penaltiesShown = false;
    b.kind = TimeKind::Timeout;
    b.clockFull = QStringLiteral("00:42.7");
    b.clockText = QStringLiteral("00:42");
    b.stopText = QStringLiteral("01:00.0");
    b.countdown = false;
    b.running = true;
    // Two penalties of the game, waiting while the timeout runs.
    b.homeTeam.name = QString::fromUtf8("Sokol Žďár \"B\"");
    b.guestTeam.name = QString();
    b.homeTeam.timedPenalties = { { 2, 7, 1200, 35000 }, { 4, 0, 3000, 35900 } };
    b.guestTeam.timedPenalties = { { 3, 99, 6000, 35500 } };
    b.gameTenths = 36000;
    b.nextPenaltyId = 6;
    entry.records[Timeout] = { QStringLiteral("00:00.0"), QStringLiteral("01:00.0"),
        QStringLiteral("01:00.0"), false };
    entry.records[Hra]
        = { QStringLiteral("12:34.5"), QStringLiteral("00:00.0"), QStringLiteral("20:00.0"), true };
    entry.records[Prestavka] = { QStringLiteral("00:00.0"), QStringLiteral("15:00.0"),
        QStringLiteral("15:00.0"), false };
    entry.currentKind = Timeout;
    entry.written = QDateTime(QDate(2026, 12, 15), QTime(9, 50, 12, 345));
    return entry;
}

// A break counting down, left at 07:13.2 of 10:00.0 in the second period; the game counts
// down too. Neither the kind nor the direction is the program's default.
inline JournalEntry countingDownBreak()
{
    JournalEntry entry;
    BoardState &b = entry.board;
    b.home = { 2, 0, 1 };
    b.guest = { 3, 2, 0 };
    b.period = 2;
    b.kind = TimeKind::Break;
    b.clockFull = QStringLiteral("07:13.2");
    b.clockText = QStringLiteral("07:13");
    b.stopText = QStringLiteral("00:00.0");
    b.countdown = true;
    entry.records[Timeout] = { QStringLiteral("00:00.0"), QStringLiteral("01:00.0"),
        QStringLiteral("01:00.0"), false };
    entry.records[Hra]
        = { QStringLiteral("20:00.0"), QStringLiteral("00:00.0"), QStringLiteral("20:00.0"), true };
    entry.records[Prestavka]
        = { QStringLiteral("10:00.0"), QStringLiteral("00:00.0"), QStringLiteral("10:00.0"), true };
    entry.currentKind = Prestavka;
    entry.written = QDateTime(QDate(2026, 12, 15), QTime(10, 5, 0, 0));
    return entry;
}
