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

    JournalEntry found;
    if (journal->read(found) != MatchJournal::ReadResult::Found || found.closed) {
        m_journalKeeper->start();
        return;
    }
    // The journal stays as it is until the operator has chosen; it is shown at the first show.
    m_recovery = new RecoveryWindow(found, this);
    connect(m_recovery, &RecoveryWindow::restoreChosen, this, [this, found] {
        restoreMatch(found);
        m_journalKeeper->start();
        m_journalKeeper->writeNow();
    });
    connect(m_recovery, &RecoveryWindow::discardChosen, this,
        [this] { m_journalKeeper->discardAndStart(); });
}

void THlavniForm::showRecovery()
{
    if (!m_recovery || m_recovery->isVisible() || m_recovery->result() != 0)
        return;
    m_recovery->adjustSize();
    m_recovery->move(geometry().center() - m_recovery->rect().center());
    m_recovery->show();
}

void THlavniForm::closeJournal()
{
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

    // The records as they were; the kind the fields held then is the one they hold now.
    ZaznamTimeout = entry.records[Timeout];
    ZaznamHra = entry.records[Hra];
    ZaznamPrestavka = entry.records[Prestavka];
    ComboBoxTypCasu->setCurrentIndex(int(b.kind));
    AktualniTyp = int(b.kind);
    MaskEditStartCas->setFieldText(b.clockFull);
    MaskEditStopCas->setFieldText(b.stopText);
    Pozpatku->setChecked(b.countdown);
}
