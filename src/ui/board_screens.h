#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class BoardPublisher;
class BoardWindow;
class QMenu;
class QPoint;
class QScreen;
class QWidget;

// Where and whether the board window is up: opened from the display area's context menu,
// the command line or the remembered choice, closed from the menu or by Esc, and following
// monitors as they come and go. The operator's own choices are remembered in the settings
// file's section [Tabule], apart from the window's settings and their save.
class BoardScreens : public QObject
{
    Q_OBJECT
public:
    BoardScreens(BoardPublisher *publisher, const QString &settingsPath, QObject *parent = nullptr);
    ~BoardScreens() override;

    // Gives the display area its context menu.
    void attachMenu(QWidget *displayArea);
    // Fills a menu with the monitors and the closing entry; what the context menu shows.
    void fillMenu(QMenu *menu);
    // Lines of other parts at the end of the menu (the feed's address and PIN); choosing
    // one copies the address it names.
    void setMenuNotes(const QStringList &notes) { m_notes = notes; }

    // At start-up: the command line's choice when there is one (an error text when it
    // names no monitor), else the remembered one when it is to be shown and is there.
    QString start(const std::optional<QString> &option);

    // The operator's choices: remembered in the settings file.
    void open(QScreen *screen);
    void close();

    BoardWindow *window() const { return m_window.get(); }
    QScreen *screen() const;

    // The settings file's section and keys.
    static const QString kSection;
    static const QString kMonitorKey;
    static const QString kShowKey;

signals:
    void opened(QScreen *screen);
    void closed();

private:
    void show(QScreen *screen);
    void hide();
    void remember(const QString &monitor, bool shown);
    void screenAdded(QScreen *screen);
    void screenRemoved(QScreen *screen);

    BoardPublisher *m_publisher;
    QString m_settingsPath;
    std::unique_ptr<BoardWindow> m_window;
    QPointer<QScreen> m_screen;
    // The monitor that went away while it showed the board, awaited back.
    QString m_awaited;
    QStringList m_notes;
};
