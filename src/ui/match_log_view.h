#pragma once

#include "record/match_record.h"

#include <QListWidget>

class MatchLog;

// What happened in the match, newest first: one line per event of the log, read only.
class MatchLogView : public QListWidget
{
    Q_OBJECT
public:
    explicit MatchLogView(QWidget *parent = nullptr);

    // Shows `log` from now on, whole at once and then event by event; none shows nothing.
    void follow(const MatchLog *log);

    // One event as a line of the list: "12:34.5  2. část  SPARTA: skóre 3".
    static QString eventText(const MatchEvent &event, const MatchRecord &record);

private:
    void showRecord(const MatchRecord &record);
    void add(const MatchEvent &event);

    const MatchLog *m_log = nullptr;
};
