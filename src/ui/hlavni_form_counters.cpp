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
void showScore(const Services &services, Label *label, const SpinEdit *field)
{
    services.sounds->play(QStringLiteral("chimes"));
    label->setCaption(counterCaption(field->value()));
}

void showTimeouts(Shape *const (&row)[10], const SpinEdit *field)
{
    const int count = field->value();
    for (int number = 1; number <= kTimeoutMarks; ++number)
        row[number]->setVisible(timeoutMarkShown(count, row[number]->tag()));
}

} // namespace

void THlavniForm::PSkoreDomaci()
{
    showScore(services(), SkoreDomaci, SpinEditSkoreDomaci);
}

void THlavniForm::PSkoreHoste()
{
    showScore(services(), SkoreHoste, SpinEditSkoreHoste);
}

void THlavniForm::PCastUtkani()
{
    const int period = SpinEditCastUtkani->value();
    CastUtkani->setVisible(periodShown(period));
    // The caption follows even while hidden, so that it is right when the period shows again.
    CastUtkani->setCaption(counterCaption(period));
}

void THlavniForm::PTrestySetyDomaci()
{
    TrestySetyDomaci->setCaption(counterCaption(SpinEditTrestySetyDomaci->value()));
}

void THlavniForm::PTrestySetyHoste()
{
    TrestySetyHoste->setCaption(counterCaption(SpinEditTrestySetyHoste->value()));
}

void THlavniForm::PTimeoutyDomaci()
{
    showTimeouts(ShapeDomaci, SpinEditTimeoutyDomaci);
}

void THlavniForm::PTimeoutyHoste()
{
    showTimeouts(ShapeHoste, SpinEditTimeoutyHoste);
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
