#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The program's command line: the settings file (a bare name or a path, the first argument
// that is not an option) and the options of the views outside the window.
struct CommandLine
{
    QStringList settingsArguments; // what names the settings file: empty or one entry
    std::optional<QString> boardScreen; // --tabule N (1-based) or a monitor's name
    std::optional<int> feedPort; // --port N
    bool feedLan = false; // --lan: serve the local network, not loopback only
    bool feedOff = false; // --bez-prenosu
    // --protokol FOLDER: the last match's report written there, and no window
    std::optional<QString> reportFolder;
    std::optional<QString> language; // --jazyk cs|en: the language of every text
    // --protokol given last, without its folder: a script is told so instead of getting a
    // window. The last of errors then says it.
    bool reportFolderMissing = false;
    bool help = false; // -h, --help: the usage on standard output, and nothing else
    bool version = false; // --version: the version on standard output, and nothing else
    QStringList errors; // one line for each option that could not be read
};

// Options may stand before or after the settings file; "--" ends the options, so a settings
// file whose name starts with "--" can still be given. An option that cannot be read is
// reported in errors and otherwise ignored.
CommandLine parseCommandLine(const QStringList &arguments);

// What --help prints: how to start the program, every option, and the exit statuses.
QString helpText();

// The exit statuses beside 0.
namespace ExitStatus {
enum : int {
    NoDisplay = 1, // no display to open the window on
    NoReport = 1, // --protokol: no match played with the settings file, or the folder refused
    AlreadyRunning = 3, // another copy has the same settings file; its window was brought up
};
}

// The monitor that --tabule names among the monitors as the system lists them: a number
// counts from 1, anything else is a monitor's name (exactly as the system spells it).
// -1 when there is no such monitor.
qsizetype boardScreenIndex(const QString &choice, const QStringList &screenNames);
