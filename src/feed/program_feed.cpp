/*
 * Starts the feed once, in the constructor, and keeps the server only if it listens.
 */
#include "feed/program_feed.h"

#include "feed/feed_server.h"
#include "settings/command_line.h"
#include "settings/ini_file.h"
#include "settings/state_files.h"

ProgramFeed::ProgramFeed(const QString &settingsPath, const QString &stateFolder,
    const CommandLine &commandLine, BoardPublisher *board, ActionTarget *actions)
{
    m_settings = readFeedSettings(IniFile(settingsPath),
        StateFile(stateFolder, settingsPath, QStringLiteral("pin")), commandLine);
    if (!m_settings.enabled)
        return;
    auto server = std::make_unique<FeedServer>(board, actions, m_settings.pin);
    const bool listening = server->listen(m_settings.address, m_settings.port);
    // Asked for before the return below, which destroys a server that failed and its error text
    // with it.
    m_menuText = feedMenuText(m_settings, listening, server->portTaken(), server->errorString());
    if (!listening)
        return;
    m_server = std::move(server);
    m_remoteUrl = remoteUrl(m_settings);
}

// Defined here because deleting the server through unique_ptr needs FeedServer as a complete type.
ProgramFeed::~ProgramFeed() = default;
