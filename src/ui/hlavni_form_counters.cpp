#include "ui/hlavni_form.h"

// Counters and indicators: filled in by the scoreboard work.
void THlavniForm::PSkoreDomaci() { }
void THlavniForm::PSkoreHoste() { }
void THlavniForm::PCastUtkani() { }
void THlavniForm::PTrestySetyDomaci() { }
void THlavniForm::PTrestySetyHoste() { }
void THlavniForm::PTimeoutyDomaci() { }
void THlavniForm::PTimeoutyHoste() { }
void THlavniForm::TrestySetyClick(CheckBox *) { }
