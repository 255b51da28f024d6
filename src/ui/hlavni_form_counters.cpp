#include "board/board_state.h"
#include "platform/sound_cues.h"
#include "scoreboard/counters.h"
#include "scoreboard/indicators.h"
#include "ui/hlavni_form.h"
#include "ui/widgets/check_box.h"
#include "ui/widgets/label.h"
#include "ui/widgets/shape.h"
#include "ui/widgets/spin_edit.h"

namespace {

// Every change of a score's text sounds, whatever its cause, before the new number shows.
int showScore(const Services &services, Label *label, const SpinEdit *field)
{
    services.sounds->play(QStringLiteral("chimes"));
    const int score = field->value();
    label->setCaption(counterCaption(score));
    return score;
}

int showTimeouts(Shape *const (&row)[10], const SpinEdit *field)
{
    const int count = field->value();
    for (int number = 1; number <= kTimeoutMarks; ++number)
        row[number]->setVisible(timeoutMarkShown(count, row[number]->tag()));
    return count;
}

} // namespace

void THlavniForm::PSkoreDomaci()
{
    const int score = showScore(services(), SkoreDomaci, SpinEditSkoreDomaci);
    m_board->update([score](BoardState &s) { s.home.score = score; });
}

void THlavniForm::PSkoreHoste()
{
    const int score = showScore(services(), SkoreHoste, SpinEditSkoreHoste);
    m_board->update([score](BoardState &s) { s.guest.score = score; });
}

void THlavniForm::PCastUtkani()
{
    const int period = SpinEditCastUtkani->value();
    CastUtkani->setVisible(periodShown(period));
    m_board->update([period](BoardState &s) { s.periodShown = periodShown(period); });
    // The caption follows even while hidden, so that it is right when the period shows again.
    CastUtkani->setCaption(counterCaption(period));
    m_board->update([period](BoardState &s) { s.period = period; });
}

void THlavniForm::PTrestySetyDomaci()
{
    const int count = SpinEditTrestySetyDomaci->value();
    TrestySetyDomaci->setCaption(counterCaption(count));
    m_board->update([count](BoardState &s) { s.home.penalties = count; });
}

void THlavniForm::PTrestySetyHoste()
{
    const int count = SpinEditTrestySetyHoste->value();
    TrestySetyHoste->setCaption(counterCaption(count));
    m_board->update([count](BoardState &s) { s.guest.penalties = count; });
}

void THlavniForm::PTimeoutyDomaci()
{
    const int count = showTimeouts(ShapeDomaci, SpinEditTimeoutyDomaci);
    m_board->update([count](BoardState &s) { s.home.timeouts = count; });
}

void THlavniForm::PTimeoutyHoste()
{
    const int count = showTimeouts(ShapeHoste, SpinEditTimeoutyHoste);
    m_board->update([count](BoardState &s) { s.guest.timeouts = count; });
}

// Both boxes share this handler. Setting the other box runs it once more, nested, with the
// same state; that run finds both boxes already set and changes nothing further.
void THlavniForm::TrestySetyClick(CheckBox *sender)
{
    const bool checked = sender->isChecked();
    CheckBoxTrestySetyDomaci->setChecked(checked);
    CheckBoxTrestySetyHoste->setChecked(checked);
    TrestySetyDomaci->setVisible(checked);
    TrestySetyHoste->setVisible(checked);
    m_board->update([checked](BoardState &s) { s.penaltiesShown = checked; });
}

// Each counter's change handler only forwards to the method that updates its indicator.
void THlavniForm::SpinEditSkoreDomaciChange()
{
    PSkoreDomaci();
}
void THlavniForm::SpinEditSkoreHosteChange()
{
    PSkoreHoste();
}
void THlavniForm::SpinEditCastUtkaniChange()
{
    PCastUtkani();
}
void THlavniForm::SpinEditTrestySetyDomaciChange()
{
    PTrestySetyDomaci();
}
void THlavniForm::SpinEditTrestySetyHosteChange()
{
    PTrestySetyHoste();
}
void THlavniForm::SpinEditTimeoutyDomaciChange()
{
    PTimeoutyDomaci();
}
void THlavniForm::SpinEditTimeoutyHosteChange()
{
    PTimeoutyHoste();
}
