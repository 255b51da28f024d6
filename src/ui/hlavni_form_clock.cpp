#include "ui/hlavni_form.h"

// Run control and the tick: filled in by the clock work.
void THlavniForm::PStart() { }
void THlavniForm::PStop() { }
void THlavniForm::PStartStop() { }
void THlavniForm::StartStopClick() { PStartStop(); }
void THlavniForm::Timer1Timer() { }
