#include "clock/time_base.h"

#include "clock/time_source.h"

qint64 counterMilliseconds(qint64 counter, qint64 frequency)
{
    // Equal to counter * 1000 / frequency wherever that product fits; the remainder term is
    // below 1000 in size, its product is taken in 128 bits for frequencies above 9.2e15.
    const qint64 whole = counter / frequency * 1000;
    const auto part = static_cast<__int128>(counter % frequency) * 1000 / frequency;
    return whole + static_cast<qint64>(part);
}

void TimeBase::readFrequency()
{
    FrekvenceCitace = m_source->counterFrequency();
}

qint64 TimeBase::CasovacAkt() const
{
    qint64 count = 0;
    // A counter without a usable rate is as good as one that cannot be read.
    if (!m_source->readCounter(count) || FrekvenceCitace <= 0)
        return qint64(m_source->fallbackMilliseconds());
    return counterMilliseconds(count, FrekvenceCitace);
}

qint64 TimeBase::CasovacRozdil() const
{
    // A plain difference; taken without sign so that even absurd stamps cannot overflow.
    return qint64(quint64(CasovacAkt()) - quint64(CasStartu));
}
