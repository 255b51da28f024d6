#pragma once

#include "board/timed_penalties.h"
#include "settings/language.h"

#include <QList>
#include <QObject>
#include <QString>

// The kind of time, numbered as the kind selector's items.
enum class TimeKind { Timeout = 0, Game = 1, Break = 2 };
// The kind's name as the kind selector lists it: "Timeout", "Hra", "Přestávka".
QString timeKindName(TimeKind kind);

struct BoardSide
{
    int score = 0;
    int penalties = 0;
    int timeouts = 0;

    bool operator==(const BoardSide &) const = default;
};

// A team's match data beside the display's counters: set per match, journaled, never
// written into the settings file.
struct MatchTeam
{
    QString name;
    QList<TimedPenalty> timedPenalties;

    bool operator==(const MatchTeam &) const = default;
};

enum class Team { Home, Guest };

// What a team is called where its name shows: its name, or for a team without one (an
// empty name) the language's word for the side, "DOMÁCÍ" or "HOSTÉ". The word is never
// data: the journal and the match log keep the empty name.
QString shownTeamName(const QString &name, Team team, Language language = programLanguage());
constexpr int kLongestTeamName = 40; // characters (code points)

// Why a team name cannot be taken, empty when it can: any text of at most 40 characters
// without control characters (line breaks included). An empty name is allowed.
QString teamNameProblem(const QString &name);

// What the display area shows and how, as one value. Views outside the main window read
// this alone; only the window writes it, at the steps where it writes its display.
struct BoardState
{
    quint64 revision = 0; // grows by one on every change

    BoardSide home;
    BoardSide guest;
    MatchTeam homeTeam;
    MatchTeam guestTeam;
    int period = 1;
    bool periodShown = true;
    bool penaltiesShown = true;

    QString clockText = QStringLiteral("00:00");   // as the big clock shows it
    QString clockFull = QStringLiteral("00:00.0"); // with tenths, as the start field holds it
    bool running = false;
    TimeKind kind = TimeKind::Game;
    bool countdown = false;
    QString stopText = QStringLiteral("00:00.0");
    // The base of every timed penalty's time (GameTenths), as of the tenth the clock shows.
    qint64 gameTenths = 0;
    int nextPenaltyId = 1;

    // Colours as 0xRRGGBB, the way views draw them (not the settings file's byte order).
    quint32 periodColor = 0xffffff;
    quint32 digitsColor = 0xffffff;
    quint32 penaltiesColor = 0xffffff;
    quint32 timeoutsColor = 0xffffff;
    quint32 backgroundColor = 0x000000;
    int digitSize = 30;
    bool panelHidden = false;

    // The views show a match found after a crash, offered for restore, not the one played.
    bool recoveryOffered = false;

    // Equal in every member, the revision included; defaulted, so that a member added later
    // is compared without anyone listing it.
    bool operator==(const BoardState &) const = default;
    // Equal in everything shown; the revision is left out.
    bool sameContent(const BoardState &other) const;
};

// Holds the current board state. Every write that changes something raises the revision by
// one and emits changed() once; a write that changes nothing is silent.
class BoardPublisher : public QObject
{
    Q_OBJECT
public:
    explicit BoardPublisher(QObject *parent = nullptr);

    const BoardState &state() const { return m_state; }

    template<typename Change>
    void update(Change &&change)
    {
        BoardState next = m_state;
        change(next);
        publish(next);
    }
    void publish(BoardState next);

signals:
    void changed(const BoardState &state);

private:
    BoardState m_state;
};
