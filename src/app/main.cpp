#include "board/board_state.h"
#include "board/journal.h"
#include "clock/error.h"
#include "clock/time_source.h"
#include "feed/program_feed.h"
#include "platform/color_dialog_service.h"
#include "platform/hotkeys.h"
#include "platform/message_box.h"
#include "platform/qt_translations.h"
#include "platform/sound_cues.h"
#include "platform/version.h"
#include "settings/command_line.h"
#include "ui/board_screens.h"
#include "ui/classic_style.h"
#include "ui/hlavni_form.h"
#include "ui/widgets/panel.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

namespace {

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

} // namespace

int main(int argc, char *argv[])
{
    useClassicStyle(argc, argv);
    Application app(argc, argv);
    Application::setApplicationName(QStringLiteral("Velorina"));
    Application::setQuitOnLastWindowClosed(true);
    if (const QString problem = installQtTranslations(app); !problem.isEmpty())
        std::fprintf(stderr, "velorina: %s\n", qPrintable(problem));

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
    MatchJournal journal(journalFolder(qEnvironmentVariable("XDG_STATE_HOME"), QDir::homePath()));
    services.journal = &journal;

    Environment environment;
    environment.programPath = QCoreApplication::applicationFilePath();
    const CommandLine commandLine = parseCommandLine(QCoreApplication::arguments().mid(1));
    for (const QString &error : commandLine.errors)
        std::fprintf(stderr, "velorina: %s\n", qPrintable(error));
    environment.arguments = commandLine.settingsArguments;
    environment.version = compiledVersion();

    THlavniForm window(services, environment);
    window.show();

    // The hall's board, opened after the main window so that the keyboard stays there.
    BoardScreens boards(window.board(), window.CestaINI, journal.folder());
    boards.attachMenu(window.PanelSkoreCas);
    const QString boardError = boards.start(commandLine.boardScreen);
    if (!boardError.isEmpty())
        std::fprintf(stderr, "velorina: %s\n", qPrintable(boardError));

    // The feed for browsers, streaming programs and the phone remote; its line in the menu.
    const ProgramFeed feed(window.CestaINI, journal.folder(), commandLine, services.board, &window);
    if (!feed.menuText().isEmpty())
        boards.setMenuNotes({ feed.menuText() });
    return app.exec();
}
