#include "ui/hlavni_form.h"

// Kinds of time and the time fields' correction: filled in by the clock work.
void THlavniForm::NaplneniZaznamu() { }
void THlavniForm::ComboBoxTypCasuChange() { }
void THlavniForm::PrepnoutNaTimeout() { }
void THlavniForm::PrechodPoKonci(int) { }
void THlavniForm::MaskEditStartCasChange() { }
void THlavniForm::MaskEditStopCasChange() { }
