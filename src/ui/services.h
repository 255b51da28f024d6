#pragma once

#include <QString>
#include <QStringList>

class BoardPublisher;
class ColorDialogService;
class HotkeyService;
class MatchJournal;
class MessageBoxService;
class ProblemReports;
class SoundCues;
class TimeSource;

// What the window needs from outside. The program passes the real ones; tests pass fakes.
struct Services
{
    TimeSource *time = nullptr;
    MessageBoxService *messages = nullptr;
    SoundCues *sounds = nullptr;
    HotkeyService *hotkeys = nullptr;
    ColorDialogService *colors = nullptr;
    // Where the window publishes what its display shows; the window keeps its own when none.
    BoardPublisher *board = nullptr;
    // Where the match is journaled for recovery after a crash; none: no journal.
    MatchJournal *journal = nullptr;
    // Where problems are said to the operator without stopping the match; none: standard
    // error only.
    ProblemReports *problems = nullptr;
};

// The program's own facts: where it lives, its arguments and its version.
struct Environment
{
    QString programPath;    // full path of the program file
    QStringList arguments;  // the command line without the program
    QString version;        // the version text, empty when it cannot be read
};
