#pragma once

#include "board/board_state.h"
#include "clock/kinds.h"
#include "settings/write_failure.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <array>
#include <optional>

// What the journal keeps of a match: the board as shown, and the clock's three kinds of time
// with the one whose values the fields hold.
struct JournalEntry
{
    BoardState board;
    std::array<ZaznamTypu, 3> records; // by TypCasu: timeout, game, break
    int currentKind = Hra; // AktualniTyp
    QDateTime written;
    bool closed = false; // the program ended cleanly after writing it
    bool matchWindowOpen = false; // Obnovit opens it again

    bool operator==(const JournalEntry &other) const;
};

// The board as Obnovit brings the entry back: the clock stopped, showing its full time, in the
// kind whose values the fields held. The appearance is the default one.
BoardState restoredBoard(const JournalEntry &entry);

// The journal's text (JSON, UTF-8) and back. A text that is not a complete journal gives
// none, and so does a clock or stop time that is not MM:SS.T; nothing in it is guessed. A
// counter out of its range is brought into it, as its field would on restore.
QByteArray journalText(const JournalEntry &entry);
std::optional<JournalEntry> journalEntry(const QByteArray &text);
// A time as the program writes its fields: two digits, ":", 00 to 59, ".", one digit.
bool isWrittenClock(const QString &text);

// $XDG_STATE_HOME/Velorina, or ~/.local/state/Velorina when the variable is unset, empty or
// not an absolute path (such a value is to be ignored).
QString journalFolder(const QString &xdgStateHome, const QString &home);
// One journal per settings file: its base name for the reader, a hash of its full path so
// that two files of the same name in different folders keep apart.
QString journalFileName(const QString &settingsPath);

// One journal file. Reading never fails the caller: a file that cannot be read or parsed is
// renamed aside with ".bad" and counts as none.
//
// A match that an unclean end left is held in a file of its own (".held") until the
// operator answers the offer, so that the match played meanwhile is journaled as usual and
// a second crash loses neither.
class MatchJournal
{
public:
    enum class ReadResult { None, Found, Bad };

    struct Offer
    {
        JournalEntry entry;
        // False when the match could not be moved out of the way of the new one: nothing may
        // then be journaled until the operator has answered.
        bool held = true;
        // An older match still unanswered, set aside when a newer one is offered.
        QString olderAside;
    };

    explicit MatchJournal(QString folder);

    QString folder() const { return m_folder; }
    // Chooses the file for this settings file; call before reading or writing.
    void setSettingsFile(const QString &settingsPath);
    QString path() const { return m_path; }

    QString heldPath() const { return m_path + QStringLiteral(".held"); }

    ReadResult read(JournalEntry &entry) const;
    // At start-up: the match to offer, if an unclean end left one, held apart from the
    // journal. When an unanswered match is still held and the journal holds a newer one (a
    // crash while the offer was open), the newer is offered and the older set aside.
    std::optional<Offer> takeOffer() const;
    // The offer is answered: the held match goes.
    void dropHeld() const;
    // Replaces the file atomically (the settings file's own checked write), making the
    // folder when needed. Gives nothing on success, else why it failed.
    std::optional<WriteFailure> write(const JournalEntry &entry) const;

private:
    static ReadResult readFile(const QString &path, JournalEntry &entry);

    QString m_folder;
    QString m_path;
};
