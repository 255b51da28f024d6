#include "ui/hlavni_form.h"

#include "board/board_state.h"
#include "clock/clock_text.h"
#include "clock/run_control.h"
#include "platform/message_box.h"
#include "platform/sound_cues.h"
#include "ui/widgets/check_box.h"
#include "ui/widgets/label.h"
#include "ui/widgets/time_edit.h"

#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace {
const QString kTitleSeparator = QStringLiteral(" - ");
} // namespace

void THlavniForm::PStart()
{
    // The kinds move on only when the end notice closes: a start before that would run the
    // ended kind again from its stop text, which ends at once. The notice is closed as its
    // OK would close it, and the kind that follows starts once it is shown.
    if (m_endOfPeriod != EndOfPeriod::None) {
        m_startAfterEnd = true;
        if (m_endOfPeriod == EndOfPeriod::NoticeShown)
            m_services.messages->closeLatest();
        return;
    }
    timeBase.CasStartu = timeBase.CasovacAkt();
    timeBase.ZakladDesetin = CasTextNaDesetiny(MaskEditStartCas->fieldText());
    timeBase.lastShownTenths = -1;
    gameTenths.started(ComboBoxTypCasu->currentIndex() == Hra);
    Timer1->start();
    m_board->update([](BoardState &s) { s.running = true; });
    StartStop->setText(tr("STOP"));
    ComboBoxTypCasu->setEnabled(false);
    MaskEditStartCas->setEnabled(false);
    MaskEditStartCas->setReadOnly(true);
    Pozpatku->setEnabled(false);
}

void THlavniForm::PStop()
{
    Timer1->stop();
    gameTenths.stopped();
    m_board->update([](BoardState &s) { s.running = false; });
    StartStop->setText(tr("START"));
    ComboBoxTypCasu->setEnabled(true);
    MaskEditStartCas->setEnabled(true);
    MaskEditStartCas->setReadOnly(false);
    Pozpatku->setEnabled(true);
    Cas->setCaption(MaskEditStartCas->fieldText());
    m_board->update([this](BoardState &s) { s.clockText = MaskEditStartCas->fieldText(); });
    setApplicationTitle(MaskEditStartCas->fieldText() + kTitleSeparator + NazevAplikace);
    processMessages();
}

void THlavniForm::PStartStop()
{
    // The button's caption is words for the operator; the clock's own state decides.
    if (!Timer1->isActive()) {
        m_services.sounds->play(QStringLiteral("ding"));
        PStart();
    } else {
        m_services.sounds->play(QStringLiteral("chord"));
        PStop();
    }
}

void THlavniForm::StartStopClick()
{
    PStartStop();
}

void THlavniForm::Timer1Timer()
{
    const QString startText = MaskEditStartCas->fieldText();
    const QString separator1 = startText.mid(2, 1);
    const QString separator2 = startText.mid(5, 1);

    // The value comes from the start stamp alone, so a late tick never slows the clock. A
    // tick that comes too late to see the stop text shows the stop text all the same.
    const bool countsDown = Pozpatku->isChecked();
    const qint64 tenths = tenthsToShow(timeBase.ZakladDesetin, countsDown, timeBase.lastShownTenths,
        elapsedTenths(timeBase.CasovacRozdil()), MaskEditStopCas->fieldText(), separator1,
        separator2);
    timeBase.lastShownTenths = tenths;
    // Published with the field's new text, in the same change.
    gameTenths.shown(tenths);
    const ClockText text = DesetinyNaCasText(
        runningValue(timeBase.ZakladDesetin, tenths, countsDown), separator1, separator2);

    if (MaskEditStartCas->fieldText() != text.full) {
        MaskEditStartCas->setFieldText(text.full);
        // The tenths keep moving even while the message loop is busy.
        MaskEditStartCas->repaint();
    }
    watchPenalties();
    if (Cas->caption() != text.shortText) {
        Cas->setCaption(text.shortText);
        m_board->update([&text](BoardState &s) { s.clockText = text.shortText; });
        setApplicationTitle(text.shortText + kTitleSeparator + NazevAplikace);
        processMessages();
    }
    if (text.full != MaskEditStopCas->fieldText())
        return;

    // The end of the period.
    const int ended = ComboBoxTypCasu->currentIndex();
    const QString suffix = endNoticeSuffix(ended);
    PStop();
    m_services.sounds->play(QStringLiteral("tada"));
    // Back as it was before it was minimised: a maximised or full-screen window stays so,
    // which showNormal() would undo.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    // The window manager may refuse, for instance while a dialog of ours is open; the
    // notice follows all the same.
    raise();
    activateWindow();
    m_endOfPeriod = EndOfPeriod::NoticeShown;
    m_services.messages->show(
        //: The notice when a kind of time runs out; the kind's words follow.
        this, tr("KONEC") + suffix, NazevAplikace, MessageBoxFlags::SystemModal);
    m_endOfPeriod = EndOfPeriod::MovingOn;
    PrechodPoKonci(ended);
    m_endOfPeriod = EndOfPeriod::None;
    if (std::exchange(m_startAfterEnd, false))
        PStart();
}
