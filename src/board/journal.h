#pragma once

#include "board/board_state.h"
#include "clock/kinds.h"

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

    bool operator==(const JournalEntry &other) const;
};

// The journal's text (JSON, UTF-8) and back. A text that is not a complete journal gives
// none; nothing in it is guessed.
QByteArray journalText(const JournalEntry &entry);
std::optional<JournalEntry> journalEntry(const QByteArray &text);

// $XDG_STATE_HOME/Velorina, or ~/.local/state/Velorina when the variable is unset, empty or
// not an absolute path (such a value is to be ignored).
QString journalFolder(const QString &xdgStateHome, const QString &home);
// One journal per settings file: its base name for the reader, a hash of its full path so
// that two files of the same name in different folders keep apart.
QString journalFileName(const QString &settingsPath);

// One journal file. Reading never fails the caller: a file that cannot be read or parsed is
// renamed aside with ".bad" and counts as none.
class MatchJournal
{
public:
    enum class ReadResult { None, Found, Bad };

    explicit MatchJournal(QString folder);

    QString folder() const { return m_folder; }
    // Chooses the file for this settings file; call before reading or writing.
    void setSettingsFile(const QString &settingsPath);
    QString path() const { return m_path; }

    ReadResult read(JournalEntry &entry) const;
    // Replaces the file atomically (the settings file's own checked write). Gives an empty
    // text on success, else why it failed.
    QString write(const JournalEntry &entry) const;

private:
    QString m_folder;
    QString m_path;
};
