/*
 * Puts at most one board window on a chosen monitor and keeps track of which monitor that is. Menu
 * choices go through open() and close(), which change the window and then write the choice to the
 * state file; start-up and reconnected monitors go straight to show(), which writes nothing.
 * Losing the monitor hides the board but keeps its name in m_awaited, so that the same monitor's
 * return brings it back. The state file is read again before each write, so there is no copy of it
 * in memory to keep in step.
 */
#include "ui/board_screens.h"

#include "settings/command_line.h"
#include "settings/ini_file.h"
#include "settings/settings_keys.h"
#include "settings/text_forms.h"
#include "ui/board_window.h"
#include "ui/problem_texts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QWidget>

namespace {

using SettingsKeys::TabuleMonitor;
using SettingsKeys::TabuleZobrazit;

QScreen *screenNamed(const QString &name)
{
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    return nullptr;
}

QString monitorEntry(int number, const QScreen *screen)
{
    // The ampersand makes the number the entry's keyboard mnemonic: a first monitor reads "1
    // HDMI-1, 1920 × 1080" and is chosen with the key 1.
    QString text = QStringLiteral("&%1  %2, %3 × %4")
                       .arg(number)
                       .arg(screen->name())
                       .arg(screen->geometry().width())
                       .arg(screen->geometry().height());
    if (screen == QGuiApplication::primaryScreen())
        text += BoardScreens::tr(" (hlavní)");
    return text;
}

} // namespace

BoardScreens::BoardScreens(BoardPublisher *publisher, const QString &settingsPath,
    const QString &stateFolder, QObject *parent)
    : QObject(parent)
    , m_publisher(publisher)
    , m_settingsPath(settingsPath)
    , m_remembered(stateFolder, settingsPath, QStringLiteral("board"))
{
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &BoardScreens::screenAdded);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &BoardScreens::screenRemoved);
}

// Defined here, where BoardWindow is a complete type: the header only declares it, and the
// unique_ptr must be able to delete it.
BoardScreens::~BoardScreens() = default;

QScreen *BoardScreens::screen() const
{
    return m_window ? m_screen.data() : nullptr;
}

void BoardScreens::attachMenu(QWidget *displayArea)
{
    displayArea->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(displayArea, &QWidget::customContextMenuRequested, this,
        [this, displayArea](const QPoint &at) {
            // Built anew for each request, so it shows the monitors, entries and notes of that
            // moment. popup() returns at once, hence the menu deletes itself on closing.
            auto *menu = new QMenu(displayArea);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            fillMenu(menu);
            menu->popup(displayArea->mapToGlobal(at));
        });
}

void BoardScreens::fillMenu(QMenu *menu)
{
    QMenu *monitors = menu->addMenu(tr("Tabule na monitoru"));
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (int i = 0; i < screens.size(); ++i) {
        QScreen *target = screens.at(i);
        QAction *entry = monitors->addAction(monitorEntry(i + 1, target));
        entry->setCheckable(true);
        // With no board up, screen() is null and no monitor is ticked.
        entry->setChecked(target == screen());
        // The screen may go away while the menu is open; the pointer then reads null.
        connect(entry, &QAction::triggered, this, [this, guarded = QPointer<QScreen>(target)] {
            if (guarded)
                open(guarded);
        });
    }
    QAction *closing = menu->addAction(tr("Zavřít tabuli"));
    closing->setEnabled(m_window != nullptr);
    connect(closing, &QAction::triggered, this, &BoardScreens::close);
    if (!m_entries.isEmpty()) {
        menu->addSeparator();
        // addActions() takes no ownership, so the menu's deletion leaves these actions alive for
        // the next one.
        menu->addActions(m_entries);
    }
    if (!m_notes.isEmpty())
        menu->addSeparator();
    for (const MenuNote &note : std::as_const(m_notes)) {
        QAction *entry = menu->addAction(note.text);
        entry->setEnabled(!note.copied.isEmpty());
        // The text is captured by value, since setMenuNotes() may replace the list while the menu
        // is open.
        connect(entry, &QAction::triggered, this,
            [text = note.copied] { QGuiApplication::clipboard()->setText(text); });
    }
}

QString BoardScreens::start(const std::optional<QString> &option)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (option) {
        QStringList names;
        for (const QScreen *screen : screens)
            names.append(screen->name());
        // The index counts in the order of `names`, which must stay that of `screens` for the
        // lookup below.
        const qsizetype index = boardScreenIndex(*option, names);
        if (index < 0)
            return tr("--tabule: monitor %1 není připojen").arg(*option);
        show(screens.at(index));
        return {};
    }
    // Each key the operator wrote into the settings file wins over what was remembered.
    const QByteArray kept = m_remembered.read().value_or(QByteArray());
    const auto value = [&kept, ini = IniFile(m_settingsPath)](const SettingsKey &key) {
        const std::optional<QByteArray> remembered
            = IniFile::valueIn(kept, key.sectionName().toUtf8(), key.keyName().toUtf8());
        // The remembered value stands in as the default: a key in the settings file comes first,
        // then the state file, then the key's own default.
        return ini.readString(key.sectionName(), key.keyName(),
            remembered ? QString::fromUtf8(*remembered) : key.defaultValue());
    };
    if (integerFromText(value(TabuleZobrazit)) != 1)
        return {};
    if (QScreen *remembered = screenNamed(value(TabuleMonitor)))
        show(remembered);
    return {};
}

void BoardScreens::open(QScreen *screen)
{
    show(screen);
    remember(screen->name(), true);
}

void BoardScreens::close()
{
    if (!m_window)
        return;
    // Taken before hide(), which clears m_screen.
    const QString monitor = m_screen ? m_screen->name() : QString();
    hide();
    m_awaited.clear();
    remember(monitor, false);
}

void BoardScreens::show(QScreen *screen)
{
    // A board moved to another monitor is made anew: a full-screen window follows the
    // window manager's idea of its monitor more reliably than a moved one.
    m_window.reset();
    m_awaited.clear();
    m_screen = screen;
    m_window = std::make_unique<BoardWindow>(m_publisher);
    connect(m_window.get(), &BoardWindow::closeRequested, this, &BoardScreens::close);
    // The window is the connection's context, so the connection ends with it: a former monitor
    // cannot resize the new board, and the lambda never runs without a window.
    connect(screen, &QScreen::geometryChanged, m_window.get(),
        [this](const QRect &geometry) { m_window->setGeometry(geometry); });
    m_window->showOn(screen);
    emit opened(screen);
}

void BoardScreens::hide()
{
    m_window.reset();
    m_screen = nullptr;
    emit closed();
}

void BoardScreens::remember(const QString &monitor, bool shown)
{
    // The board is up or down whatever happens to the file: a state folder that cannot be
    // written costs only the memory of this choice, and says so.
    QByteArray content = m_remembered.read().value_or(QByteArray());
    const auto set = [&content](const SettingsKey &key, const QString &value) {
        content = IniFile::withValue(
            content, key.sectionName().toUtf8(), key.keyName().toUtf8(), value.toUtf8());
    };
    // An empty name leaves the monitor remembered earlier in place; only the shown flag changes.
    if (!monitor.isEmpty())
        set(TabuleMonitor, monitor);
    set(TabuleZobrazit, flagText(shown));
    if (const std::optional<WriteFailure> failure = m_remembered.write(content))
        emit problem(tr("monitor tabule nelze zapamatovat: %1").arg(writeFailureText(*failure)));
}

void BoardScreens::screenRemoved(QScreen *screen)
{
    if (!m_window || screen != m_screen)
        return;
    const QString monitor = screen->name();
    // Not close(), which would remember the board as closed; the state file still says shown, so
    // the next start can open it again.
    hide();
    m_awaited = monitor;
}

void BoardScreens::screenAdded(QScreen *screen)
{
    // Matched by name, because a reconnected monitor comes as a new QScreen object. A board opened
    // elsewhere meanwhile stays where it is.
    if (m_window || m_awaited.isEmpty() || screen->name() != m_awaited)
        return;
    show(screen);
}
