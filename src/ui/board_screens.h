#pragma once

#include "settings/state_files.h"
#include <QObject>
#include <QPointer>

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class BoardPublisher;
class BoardWindow;
class QAction;
class QMenu;
class QPoint;
class QScreen;
class QWidget;

// Where and whether the board window is up: opened from the display area's context menu,
// the command line or the remembered choice, closed from the menu or by Esc, and following
// monitors as they come and go. The operator's choices from the menu are remembered in the
// state folder, as [Tabule] Monitor= and Zobrazit=, and never in the settings file, which
// changes only when the operator saves; those keys written there by hand win at start-up.
class BoardScreens : public QObject
{
    Q_OBJECT
public:
    BoardScreens(BoardPublisher *publisher, const QString &settingsPath, const QString &stateFolder,
        QObject *parent = nullptr);
    ~BoardScreens() override;

    // Gives the display area its context menu.
    void attachMenu(QWidget *displayArea);
    // Fills a menu with the monitors and the closing entry; what the context menu shows.
    void fillMenu(QMenu *menu);
    // Entries of other windows after the board's own (the match window's); they belong to
    // their owners.
    void setMenuEntries(const QList<QAction *> &entries) { m_entries = entries; }
    // Lines of other parts at the end of the menu (the feed's address and PIN); choosing
    // one copies the address it names.
    struct MenuNote
    {
        QString text;
        QString copied; // empty: the line cannot be chosen
    };
    void setMenuNotes(const QList<MenuNote> &notes) { m_notes = notes; }

    // At start-up: the command line's choice when there is one (an error text when it
    // names no monitor), else the remembered one when it is to be shown and is there.
    QString start(const std::optional<QString> &option);

    // The operator's choices: remembered in the state folder.
    void open(QScreen *screen);
    void close();

    BoardWindow *window() const { return m_window.get(); }
    QScreen *screen() const;

    // Where the choice is remembered.
    QString rememberedPath() const { return m_remembered.path(); }

signals:
    void opened(QScreen *screen);
    void closed();
    // Something the operator should know, such as a choice that could not be remembered.
    void problem(const QString &text);

private:
    void show(QScreen *screen);
    void hide();
    void remember(const QString &monitor, bool shown);
    void screenAdded(QScreen *screen);
    void screenRemoved(QScreen *screen);

    BoardPublisher *m_publisher;
    QString m_settingsPath;
    StateFile m_remembered;
    std::unique_ptr<BoardWindow> m_window;
    QPointer<QScreen> m_screen;
    // The monitor that went away while it showed the board, awaited back.
    QString m_awaited;
    QList<MenuNote> m_notes;
    QList<QAction *> m_entries;
};
