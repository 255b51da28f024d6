#pragma once

#include <QtGlobal>

class TimeSource;

// The clock's millisecond readings and the two values stored when it starts.
class TimeBase
{
public:
    explicit TimeBase(TimeSource *source) : m_source(source) { }

    void readFrequency(); // once, at start-up

    qint64 CasovacAkt() const;    // current reading, milliseconds
    qint64 CasovacRozdil() const; // milliseconds since CasStartu

    qint64 FrekvenceCitace = 0;
    qint64 CasStartu = 0;
    qint64 ZakladDesetin = 0;

private:
    TimeSource *m_source;
};
