#pragma once

#include "feed/feed_settings.h"

#include <QString>
#include <QStringList>

#include <memory>

class ActionTarget;
class BoardPublisher;
class FeedServer;
struct CommandLine;

// The feed as the program runs it: settings read, the PIN made when there is none (and kept
// in the state folder), the server listening. A port that is taken, or any other failure to listen,
// leaves the program without the feed; it is said in the context menu and among the problems.
class ProgramFeed
{
public:
    ProgramFeed(const QString &settingsPath, const QString &stateFolder,
        const CommandLine &commandLine, BoardPublisher *board, ActionTarget *actions);
    ~ProgramFeed();

    const FeedSettings &settings() const { return m_settings; }
    FeedServer *server() const { return m_server.get(); } // null when off or failed
    // The context menu's line; empty when the feed is switched off.
    QString menuText() const { return m_menuText; }
    // What the operator should be told: settings that could not be read, a failure to listen.
    QStringList problems() const { return m_problems; }

private:
    FeedSettings m_settings;
    std::unique_ptr<FeedServer> m_server;
    QString m_menuText;
    QStringList m_problems;
};
