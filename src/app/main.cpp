#include "board/board_state.h"
#include "board/journal.h"
#include "clock/error.h"
#include "clock/time_source.h"
#include "feed/feed_server.h"
#include "feed/program_feed.h"
#include "platform/color_dialog_service.h"
#include "platform/display_check.h"
#include "platform/hotkeys.h"
#include "platform/message_box.h"
#include "platform/problem_notice.h"
#include "platform/process_setup.h"
#include "platform/single_instance.h"
#include "platform/sound_cues.h"
#include "platform/version.h"
#include "record/match_log.h"
#include "record/match_log_store.h"
#include "report/report_command.h"
#include "settings/command_line.h"
#include "settings/ini_file.h"
#include "settings/language.h"
#include "settings/settings_path.h"
#include "settings/state_files.h"
#include "ui/board_screens.h"
#include "ui/classic_style.h"
#include "ui/hlavni_form.h"
#include "ui/problem_texts.h"
#include "ui/widgets/panel.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLocale>

#include <cstdio>
#include <optional>

namespace {

// The language of what the command line is told: --jazyk, else the system's.
Language commandLineLanguage(const CommandLine &line)
{
    return chooseLanguage(line.language, std::nullopt, systemDisplayLocale());
}

// The program's language: --jazyk, else the settings file's Jazyk= (the operator writes it
// by hand; Uložit neither adds nor changes it), else the system's.
Language programLanguageFor(const CommandLine &line, const QString &settingsPath)
{
    const QString written = IniFile(settingsPath).readString(
        QStringLiteral("Velorina"), QStringLiteral("Jazyk"), QString());
    return chooseLanguage(line.language, written, systemDisplayLocale());
}

// Qt does not carry exceptions through its event loop, so an error raised in a handler is
// caught here, shown, and the program goes on.
class Application : public QApplication
{
public:
    using QApplication::QApplication;
    MessageBoxService *messages = nullptr;

    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const Error &error) {
            report(error.message());
        } catch (const std::exception &error) {
            report(QString::fromLocal8Bit(error.what()));
        }
        return false;
    }

private:
    void report(const QString &message)
    {
        if (messages)
            messages->show(HlavniForm, message, applicationName(), MessageBoxFlags::IconError);
    }
};

// --protokol: the last match's report written, with no window and no display. Fonts for the
// PDF come with Qt Gui, which the offscreen platform gives without a display.
int writeReport(int argc, char *argv[], const CommandLine &line)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A script reads standard error for our one line; Qt's own remarks (no runtime folder
    // under cron) are not for it.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtFatalMsg)
            std::fprintf(stderr, "velorina: %s\n", qPrintable(text));
    });
    QGuiApplication app(argc, argv);
    // The name the window's run gives, not the one taken from the program's file: the user's
    // settings folder is named after it, and names differ in case on an installed program.
    QGuiApplication::setApplicationName(QStringLiteral("Velorina"));
    const QString settingsPath
        = settingsFilePath(QCoreApplication::applicationFilePath(), line.settingsArguments);
    // The record in the program's language; a missing catalogue leaves it Czech, which
    // the script's reader need not hear about.
    useLanguage(programLanguageFor(line, settingsPath));
    const QString state = userStateFolder();
    std::optional<MatchRecord> last;
    if (const std::optional<PastMatch> found = lastMatchPlayed(state, settingsPath))
        last = readMatchLog(found->path);
    const ReportCommandResult result = writeLastMatchReport(last, settingsPath, *line.reportFolder);
    for (const QString &path : result.written)
        std::printf("%s\n", qPrintable(path));
    if (!result.error.isEmpty())
        std::fprintf(stderr, "velorina: %s\n", qPrintable(result.error));
    return result.status;
}

// Help and version need no window; the rest of the command line is read once Qt has taken
// its own options out of it.
std::optional<int> answerWithoutWindow(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLine early = parseCommandLine(arguments);
    if (early.reportFolder)
        return writeReport(argc, argv, early);
    // What is printed here speaks the command line's language; this application object is
    // gone before the window's is made.
    QCoreApplication core(argc, argv);
    useLanguage(commandLineLanguage(early));
    const CommandLine line = parseCommandLine(arguments); // its messages in that language
    if (line.help)
        std::fputs(qPrintable(helpText()), stdout);
    else if (line.version)
        std::printf("Velorina %s\n", qPrintable(compiledVersion()));
    if (line.help || line.version)
        return 0;
    // A script that forgot the folder is told so, rather than given a window.
    if (line.reportFolderMissing) {
        std::fprintf(stderr, "velorina: %s\n", qPrintable(line.errors.last()));
        return ExitStatus::NoReport;
    }
    if (const QString problem = displayProblem(argc, argv); !problem.isEmpty()) {
        std::fprintf(stderr, "velorina: %s\n", qPrintable(problem));
        return ExitStatus::NoDisplay;
    }
    return std::nullopt;
}

int runProgram(int argc, char *argv[])
{
    if (const std::optional<int> status = answerWithoutWindow(argc, argv))
        return *status;
    useClassicStyle(argc, argv);
    Application app(argc, argv);
    Application::setApplicationName(QStringLiteral("Velorina"));
    Application::setQuitOnLastWindowClosed(true);
    ProblemNotice notice;
    const QString programPath = QCoreApplication::applicationFilePath();
    // The command line is read once for the language and the settings file, and again below
    // so that its messages speak that language.
    const CommandLine early = parseCommandLine(QCoreApplication::arguments().mid(1));
    const QString settingsPath = settingsFilePath(programPath, early.settingsArguments);
    if (const QString problem = useLanguage(programLanguageFor(early, settingsPath));
        !problem.isEmpty())
        notice.report(problem);

    SystemTimeSource time;
    QtMessageBoxService messages;
    ResourceSoundCues sounds;
    QtColorDialogService colors;
    app.messages = &messages;

    Services services;
    services.time = &time;
    services.messages = &messages;
    services.sounds = &sounds;
    services.hotkeys = createHotkeyService(&app);
    services.colors = &colors;
    BoardPublisher board;
    services.board = &board;
    services.problems = &notice;
    const QString stateFolder = userStateFolder();
    MatchJournal journal(stateFolder);
    services.journal = &journal;

    Environment environment;
    environment.programPath = programPath;
    const CommandLine commandLine = parseCommandLine(QCoreApplication::arguments().mid(1));
    for (const QString &error : commandLine.errors)
        notice.report(error);
    environment.arguments = commandLine.settingsArguments;
    environment.version = compiledVersion();

    // One copy per settings file, decided before the journal is read: a second start brings
    // the first copy's window up and ends without touching the first copy's match.
    const QString door
        = instanceSocketPath(qEnvironmentVariable("XDG_RUNTIME_DIR"), stateFolder, settingsPath);
    InstanceLock lock(instanceLockPath(stateFolder, settingsPath));
    const InstanceLock::Result claim = lock.take();
    if (claim == InstanceLock::Result::Held) {
        const bool raised = askToRaise(door);
        std::fprintf(stderr, "velorina: %s\n",
            qPrintable(alreadyRunningMessage(settingsIdentity(settingsPath), raised)));
        return ExitStatus::AlreadyRunning;
    }
    RaiseListener raiseListener;
    if (claim == InstanceLock::Result::Failed)
        notice.report(QCoreApplication::translate("Main",
            "nelze ohlídat, že se souborem nastavení běží jen tato kopie: %1")
                          .arg(lock.error()));
    else if (!raiseListener.listen(door))
        notice.report(QCoreApplication::translate("Main",
            "další spuštění nebude moci přenést toto okno do popředí: %1")
                          .arg(raiseListener.errorString()));

    THlavniForm window(services, environment);
    notice.setOwner(&window, window.NazevVerze + QCoreApplication::translate("Main", " - upozornění"));
    QObject::connect(&raiseListener, &RaiseListener::raiseRequested, &window,
        [&window] { bringToFront(&window); });
    window.show();

    // The hall's board, opened after the main window so that the keyboard stays there.
    BoardScreens boards(window.board(), window.CestaINI, journal.folder());
    QObject::connect(&boards, &BoardScreens::problem, &notice, &ProblemNotice::report);
    boards.setMenuEntries({ window.matchWindowEntry() });
    boards.attachMenu(window.PanelSkoreCas);
    const QString boardError = boards.start(commandLine.boardScreen);
    if (!boardError.isEmpty())
        notice.report(boardError);

    // The feed for browsers, streaming programs and the phone remote; its line in the menu.
    const ProgramFeed feed(window.CestaINI, journal.folder(), commandLine, services.board, &window);
    if (FeedServer *server = feed.server())
        server->routes().setMatchRecord([&window] {
            const MatchLog *log = window.matchLog();
            return log ? log->record() : MatchRecord {};
        });
    if (!feed.menuText().isEmpty())
        boards.setMenuNotes({ { feed.menuText(), feed.copiedText() } });
    for (const FeedSettingsProblem &problem : feed.settings().problems)
        notice.report(feedSettingsProblemText(problem));
    if (feed.failed())
        notice.report(feed.menuText());
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    return finishProcess(runProgram(argc, argv));
}
