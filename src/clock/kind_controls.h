#pragma once

#include <QString>

// The controls the kinds of time work through: the two time fields, the direction box and
// the kind selector. Writing a field's text runs its change handler inside the write when
// the text really changes; setting the selector's index or the box raises nothing.
class KindControls
{
public:
    virtual ~KindControls() = default;

    virtual QString startText() const = 0;
    virtual void setStartText(const QString &text) = 0;
    virtual QString stopText() const = 0;
    virtual void setStopText(const QString &text) = 0;
    virtual bool countsDown() const = 0;
    virtual void setCountsDown(bool down) = 0;
    virtual int kindIndex() const = 0;
    virtual void setKindIndex(int index) = 0;
    virtual bool running() const = 0;
};
