#include "board/journal_keeper.h"
#include "ui/hlavni_form.h"
#include "ui/recovery_window.h"
#include "ui/widgets/check_box.h"
#include "ui/widgets/spin_edit.h"
#include "ui/widgets/time_edit.h"

#include <QComboBox>
#include <QTimer>

// Without a journal (the tests' windows) none of this runs and nothing is written.
void THlavniForm::startJournal()
{
    MatchJournal *journal = m_services.journal;
    if (!journal)
        return;
    journal->setSettingsFile(CestaINI);
    m_journalKeeper = new JournalKeeper(
        m_board, journal,
        [this](JournalEntry &entry) {
            entry.records = { ZaznamTimeout, ZaznamHra, ZaznamPrestavka };
            entry.currentKind = AktualniTyp;
        },
        this);
    m_journalKeeper->setWritesInBackground(true);
    m_journalKeeper->setReporter([this](const QString &problem) { reportProblem(problem); });

    std::optional<MatchJournal::Offer> offer = journal->takeOffer();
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
    connect(m_recovery, &RecoveryWindow::restoreChosen, this, [this, journal, found, held] {
        restoreMatch(found);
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
    connect(m_recovery, &RecoveryWindow::discardChosen, this, [this, journal, held] {
        if (held)
            journal->dropHeld();
        else
            m_journalKeeper->discardAndStart();
    });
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
