#include "board/journal_keeper.h"
#include "board/shown_board.h"
#include "record/match_log.h"
#include "record/match_log_store.h"
#include "ui/hlavni_form.h"
#include "ui/match_window.h"
#include "ui/problem_texts.h"
#include "ui/recovery_window.h"
#include "ui/widgets/check_box.h"
#include "ui/widgets/spin_edit.h"
#include "ui/widgets/time_edit.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>

#include <functional>

namespace {

// Runs `changed` when the window it watches is shown or hidden by the program or the
// operator; the window manager's minimising is neither.
class ShownOrHidden : public QObject
{
public:
    ShownOrHidden(std::function<void()> changed, QObject *parent)
        : QObject(parent)
        , m_changed(std::move(changed))
    { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() == QEvent::Show || event->type() == QEvent::Hide)
            && !event->spontaneous())
            m_changed();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_changed;
};

} // namespace

// A typed score passes through texts on its way ("1" before "12", "-5" before the field
// clamps it): the log holds that team's score until the operator stops typing (a pause, or
// Return or leaving the field, once the clamp that may come with it is done).
void THlavniForm::followScoreTyping()
{
    for (const auto &[field, team] : { std::pair { SpinEditSkoreDomaci, Team::Home },
             std::pair { SpinEditSkoreHoste, Team::Guest } }) {
        auto *release = new QTimer(this);
        release->setSingleShot(true);
        connect(release, &QTimer::timeout, this,
            [this, team = team] { m_log->holdScore(team, false); });
        connect(field->lineEdit(), &QLineEdit::textEdited, this, [this, release, team = team] {
            m_log->holdScore(team, true);
            release->start(kTypingPauseMs);
        });
        connect(field->lineEdit(), &QLineEdit::editingFinished, release, [release] {
            if (release->isActive())
                release->start(0);
        });
    }
}

// Without a journal (the tests' windows) none of this runs and nothing is written.
void THlavniForm::startJournal()
{
    MatchJournal *journal = m_services.journal;
    if (!journal) {
        m_log->begin(m_board->state());
        return;
    }
    journal->setSettingsFile(CestaINI);
    m_journalKeeper = new JournalKeeper(
        m_board, journal,
        [this](JournalEntry &entry) {
            entry.records = { ZaznamTimeout, ZaznamHra, ZaznamPrestavka };
            entry.currentKind = AktualniTyp;
            entry.matchWindowOpen = m_match && m_match->isVisible();
        },
        this);
    if (m_match)
        m_match->installEventFilter(
            new ShownOrHidden([this] { m_journalKeeper->noteChange(); }, this));
    m_journalKeeper->setWritesInBackground(true);
    m_journalKeeper->setReporter([this, journal](const WriteFailure &failure) {
        reportProblem(journalFailureText(journal->path(), failure));
    });

    std::optional<MatchJournal::Offer> offer = journal->takeOffer();
    const MatchLogStore logs(journal->folder(), CestaINI);
    // The log of a match offered for restore waits beside the new one, as the journal's does;
    // without an offer, whatever an earlier run left is kept with the matches played.
    bool logHeld = true;
    if (offer)
        logHeld = logs.holdRunning();
    else
        logs.keepLeftovers();
    m_logWriter = new MatchLogWriter(logs, this);
    m_logWriter->setReporter([this](const WriteFailure &failure) {
        reportProblem(matchLogFailureText(m_logWriter->store().runningPath(), failure));
    });
    if (logHeld)
        m_logWriter->follow(m_log);
    m_log->begin(m_board->state());
    if (!offer) {
        m_journalKeeper->start();
        return;
    }
    // The found match waits in a file of its own for the operator's answer, shown at the
    // first show; the match played meanwhile is journaled as any other.
    const JournalEntry found = offer->entry;
    const bool held = offer->held;
    if (held)
        m_journalKeeper->start();
    m_recovery = new RecoveryWindow(found, offer->olderAside, this);
    // The hall and the stream keep the crashed match until the answer.
    m_shown->offer(restoredBoard(found));
    connect(
        m_recovery, &RecoveryWindow::restoreChosen, this, [this, journal, found, held, logHeld] {
            // What the board does to come back is no event; the old log goes on from it.
            m_log->catchUp();
            m_log->follow(nullptr);
            m_shown->answer([this, &found] { restoreMatch(found); });
            resumeLog(logHeld);
            if (found.matchWindowOpen && m_match)
                showMatchWindow();
            if (!m_journalKeeper->keeping())
                m_journalKeeper->start();
            // The held match goes once the journal holds it, however many tries that takes.
            if (held) {
                auto *answered = new QObject(this);
                connect(m_journalKeeper, &JournalKeeper::upToDate, answered, [journal, answered] {
                    journal->dropHeld();
                    answered->deleteLater();
                });
            }
            m_journalKeeper->writeNow();
        });
    connect(m_recovery, &RecoveryWindow::discardChosen, this, [this, journal, held, logHeld] {
        m_shown->answer([] {});
        if (held)
            journal->dropHeld();
        else
            m_journalKeeper->discardAndStart();
        // The discarded match's log is kept all the same: the officials may still want it.
        if (logHeld) {
            m_logWriter->enqueue([](const MatchLogStore &store) { store.keep(store.heldPath()); });
        } else {
            m_logWriter->enqueue(
                [](const MatchLogStore &store) { store.keep(store.runningPath()); });
            m_logWriter->follow(m_log);
            m_log->begin(m_board->state());
        }
    });
}

void THlavniForm::resumeLog(bool logHeld)
{
    const MatchLogStore &store = m_logWriter->store();
    // Read here, once, a file the writer does not touch: the held log, or the crashed one
    // that could not be moved aside (nothing was written over it since).
    const std::optional<MatchRecord> old
        = readMatchLog(logHeld ? store.heldPath() : store.runningPath());
    if (logHeld) {
        // What was played while the offer was open is kept as a match of its own.
        m_logWriter->enqueue([](const MatchLogStore &s) { s.keep(s.runningPath()); });
    } else {
        m_logWriter->follow(m_log);
    }
    if (old)
        m_log->resume(*old, m_board->state());
    else
        m_log->begin(m_board->state());
    if (logHeld)
        m_logWriter->enqueue([](const MatchLogStore &s) { s.dropHeld(); });
    m_log->follow(m_board);
}

void THlavniForm::showRecovery()
{
    if (!m_recovery || m_recovery->isVisible() || m_recovery->result() != 0)
        return;
    m_recovery->adjustSize();
    // Over the upper part of the window: START and the boxes centred on the window stay free.
    const QRect area = geometry();
    m_recovery->move(area.center().x() - m_recovery->width() / 2, area.top() + area.height() / 10);
    m_recovery->show();
}

void THlavniForm::closeJournal()
{
    // An offer still open is no answer: its match stays held for the next start.
    if (m_recovery)
        disconnect(m_recovery, nullptr, this, nullptr);
    if (m_journalKeeper)
        m_journalKeeper->close();
    // The match is kept with the matches played; an offer left open keeps its log held.
    if (m_logWriter) {
        m_log->catchUp();
        m_logWriter->stop();
        const MatchLogStore &store = m_logWriter->store();
        store.keep(store.runningPath());
    }
}

// Everything goes through the fields, so that the display, the cues and the board follow as
// if the operator had set them; the clock comes back stopped.
void THlavniForm::restoreMatch(const JournalEntry &entry)
{
    if (Timer1->isActive())
        PStop();
    const BoardState &b = entry.board;
    // The match data first, so that the clock's field, set below, publishes the restored
    // game tenths with it.
    gameTenths.restore(b.gameTenths);
    m_board->update([&b](BoardState &s) {
        s.homeTeam = b.homeTeam;
        s.guestTeam = b.guestTeam;
        s.gameTenths = b.gameTenths;
        s.nextPenaltyId = b.nextPenaltyId;
    });
    watchPenalties();
    const std::pair<SpinEdit *, int> counters[] = {
        { SpinEditSkoreDomaci, b.home.score },
        { SpinEditSkoreHoste, b.guest.score },
        { SpinEditCastUtkani, b.period },
        { SpinEditTrestySetyDomaci, b.home.penalties },
        { SpinEditTrestySetyHoste, b.guest.penalties },
        { SpinEditTimeoutyDomaci, b.home.timeouts },
        { SpinEditTimeoutyHoste, b.guest.timeouts },
    };
    for (const auto &[field, value] : counters)
        field->setValue(value);
    CheckBoxTrestySetyDomaci->setChecked(b.penaltiesShown);

    // The records as they were; the kind the fields held then is the one they hold now, and
    // the selector shows it.
    ZaznamTimeout = entry.records[Timeout];
    ZaznamHra = entry.records[Hra];
    ZaznamPrestavka = entry.records[Prestavka];
    ComboBoxTypCasu->setCurrentIndex(entry.currentKind);
    AktualniTyp = entry.currentKind;
    MaskEditStartCas->setFieldText(b.clockFull);
    MaskEditStopCas->setFieldText(b.stopText);
    Pozpatku->setChecked(b.countdown);
}
