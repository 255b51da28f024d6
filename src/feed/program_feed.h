#pragma once

#include "feed/feed_settings.h"

#include <QString>

#include <memory>

class ActionTarget;
class BoardPublisher;
class FeedServer;
struct CommandLine;

// The feed as the program runs it: settings read, the PIN made when there is none (and kept
// in the state folder), the server listening. A port that is taken, or any other failure to listen,
// leaves the program without the feed; the context menu's line says why.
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
    // What choosing that line copies: the remote's address while the feed listens, else none.
    QString copiedText() const { return m_remoteUrl; }
    // The feed was to run and does not listen (the menu's line says why).
    bool failed() const { return m_settings.enabled && !m_server; }

private:
    FeedSettings m_settings;
    std::unique_ptr<FeedServer> m_server;
    QString m_menuText;
    QString m_remoteUrl;
};
