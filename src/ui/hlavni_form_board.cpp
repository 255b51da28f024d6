#include "board/board_state.h"
#include "record/match_log.h"
#include "ui/hlavni_form.h"
#include "ui/widgets/check_box.h"
#include "ui/widgets/label.h"
#include "ui/widgets/panel.h"
#include "ui/widgets/shape.h"
#include "ui/widgets/speed_button.h"
#include "ui/widgets/spin_edit.h"
#include "ui/widgets/time_edit.h"

#include <QComboBox>
#include <QTimer>

namespace {

constexpr int kSizeStep = 5;

// The board keeps 0xRRGGBB, as views draw it.
quint32 boardColor(const QColor &color)
{
    return quint32(color.rgb()) & 0xffffffu;
}

} // namespace

void THlavniForm::publishColor(quint32 BoardState::*field, const QColor &color)
{
    m_board->update([&](BoardState &s) { s.*field = boardColor(color); });
}

// Before any handler runs the display shows its design values; the board starts from them
// so that it never disagrees with the display, even before the settings are loaded.
void THlavniForm::publishDesignState()
{
    m_board->update([this](BoardState &s) {
        s.home = { SkoreDomaci->caption().toInt(), TrestySetyDomaci->caption().toInt(), 0 };
        s.guest = { SkoreHoste->caption().toInt(), TrestySetyHoste->caption().toInt(), 0 };
        for (int number = 1; number <= 9; ++number) {
            s.home.timeouts += ShapeDomaci[number]->isHidden() ? 0 : 1;
            s.guest.timeouts += ShapeHoste[number]->isHidden() ? 0 : 1;
        }
        s.period = CastUtkani->caption().toInt();
        s.periodShown = !CastUtkani->isHidden();
        s.penaltiesShown = !TrestySetyDomaci->isHidden();
        s.clockText = Cas->caption();
        s.clockFull = MaskEditStartCas->fieldText();
        s.running = Timer1->isActive();
        s.kind = TimeKind(ComboBoxTypCasu->currentIndex());
        s.countdown = Pozpatku->isChecked();
        s.stopText = MaskEditStopCas->fieldText();
        s.periodColor = boardColor(CastUtkani->fontColor());
        s.digitsColor = boardColor(SkoreDomaci->fontColor());
        s.penaltiesColor = boardColor(TrestySetyDomaci->fontColor());
        s.timeoutsColor = boardColor(ShapeDomaci[1]->brushColor());
        s.backgroundColor = boardColor(PanelSkore->color());
        s.digitSize = Cas->font().pointSize();
        s.panelHidden = SpeedButtonSchovatObnovit->tag() != 0;
    });
}

// The kind and the direction have no handler of their own; their controls report every
// change, by code or by the operator, inside the change itself.
void THlavniForm::connectBoard()
{
    connect(ComboBoxTypCasu, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_board->update([index](BoardState &s) { s.kind = TimeKind(index); });
    });
    connect(Pozpatku, &QCheckBox::toggled, this,
        [this](bool down) { m_board->update([down](BoardState &s) { s.countdown = down; }); });
}

void THlavniForm::runAction(BoardAction action)
{
    // The counters clamp the value and stay silent when that changes nothing.
    const auto step = [](SpinEdit *counter, int by) { counter->setValue(counter->value() + by); };
    switch (action) {
    case BoardAction::StartStop:
        PStartStop();
        break;
    case BoardAction::Timeout:
        PrepnoutNaTimeout();
        break;
    case BoardAction::HomeScoreUp:
        step(SpinEditSkoreDomaci, 1);
        break;
    case BoardAction::HomeScoreDown:
        step(SpinEditSkoreDomaci, -1);
        break;
    case BoardAction::GuestScoreUp:
        step(SpinEditSkoreHoste, 1);
        break;
    case BoardAction::GuestScoreDown:
        step(SpinEditSkoreHoste, -1);
        break;
    case BoardAction::HomePenaltiesUp:
        step(SpinEditTrestySetyDomaci, 1);
        break;
    case BoardAction::HomePenaltiesDown:
        step(SpinEditTrestySetyDomaci, -1);
        break;
    case BoardAction::GuestPenaltiesUp:
        step(SpinEditTrestySetyHoste, 1);
        break;
    case BoardAction::GuestPenaltiesDown:
        step(SpinEditTrestySetyHoste, -1);
        break;
    case BoardAction::HomeTimeoutsUp:
        step(SpinEditTimeoutyDomaci, 1);
        break;
    case BoardAction::HomeTimeoutsDown:
        step(SpinEditTimeoutyDomaci, -1);
        break;
    case BoardAction::GuestTimeoutsUp:
        step(SpinEditTimeoutyHoste, 1);
        break;
    case BoardAction::GuestTimeoutsDown:
        step(SpinEditTimeoutyHoste, -1);
        break;
    case BoardAction::SizeUp:
        if (SpinEditVelikost->value() != SpinEditVelikost->maximum())
            step(SpinEditVelikost, kSizeStep);
        break;
    case BoardAction::SizeDown:
        if (SpinEditVelikost->value() != SpinEditVelikost->minimum())
            step(SpinEditVelikost, -kSizeStep);
        break;
    case BoardAction::Panel:
        PSchovatObnovit();
        break;
    // The period's steps are the field's own arrows.
    case BoardAction::PeriodUp:
        SpinEditCastUtkani->stepUp();
        break;
    case BoardAction::PeriodDown:
        SpinEditCastUtkani->stepDown();
        break;
    }
    // Actions that arrive together are handled in one go, with no turn of the event loop
    // between them: each is a change of its own in the log all the same.
    m_log->catchUp();
}
