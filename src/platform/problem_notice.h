#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QWidget>

class QLabel;
class QScrollArea;

// Problems the operator should know of but that must not stop the match: a settings value
// that cannot be read, a combination another program holds, a journal that cannot be
// written. Tests pass a recorder.
class ProblemReports
{
public:
    virtual ~ProblemReports() = default;
    // Says the problem once (the same text again is not repeated); returns at once and
    // never waits for an answer.
    virtual void report(const QString &problem) = 0;
};

// Where the notice stands: beside the owner's frame on the owner's screen, below it, right
// of it, above it or left of it, whichever fits first, so that the clock stays in sight;
// where none fits, in the lower right corner of the screen's area.
QPoint noticePlace(const QRect &ownerFrame, const QSize &notice, const QRect &screenArea);

// The real one: a line on standard error, and a small window beside the main window that
// lists every problem of the run with the time it came, and follows that window when it
// moves. It never takes the keyboard, so START keeps it and the clock goes on; OK puts it
// away until a new problem comes.
class ProblemNotice final : public QWidget, public ProblemReports
{
    Q_OBJECT
public:
    // Beyond this many problems in one run the rest go to standard error only.
    static constexpr int MostProblems = 100;

    ProblemNotice();

    // The window the notice stands beside and the notice's caption. What is reported before
    // that window is shown waits for it.
    void setOwner(QWidget *owner, const QString &caption);
    void report(const QString &problem) override;
    // The lines the notice shows, oldest first.
    QStringList lines() const { return m_lines; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void present();
    void place();
    void schedule();

    QPointer<QWidget> m_owner;
    QStringList m_seen;
    QStringList m_lines;
    qsizetype m_linesShown = 0; // the lines the text holds; new ones only ever come after them
    QLabel *m_text;
    QScrollArea *m_scroll;
    bool m_scheduled = false;
    QMargins m_frameUsed; // the notice's own frame as known when it was last placed
};
