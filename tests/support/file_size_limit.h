#pragma once

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <csignal>

#include <sys/resource.h>

// Files of this process may grow to `bytes` and no further: a write that crosses the limit
// puts what fits and fails with EFBIG, as on a full disk, instead of raising SIGXFSZ.
// Lifted at the end.
class ProcessFileSizeLimit
{
public:
    explicit ProcessFileSizeLimit(qint64 bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_before);
        rlimit limit = m_before;
        limit.rlim_cur = rlim_t(bytes);
        m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~ProcessFileSizeLimit() { lift(); }
    ProcessFileSizeLimit(const ProcessFileSizeLimit &) = delete;
    ProcessFileSizeLimit &operator=(const ProcessFileSizeLimit &) = delete;
    bool set() const { return m_set; }
    void lift()
    {
        if (m_set)
            setrlimit(RLIMIT_FSIZE, &m_before);
        m_set = false;
    }

private:
    rlimit m_before {};
    bool m_set = false;
};
#endif
