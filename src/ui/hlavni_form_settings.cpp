#include "ui/hlavni_form.h"

// Settings: filled in by the settings work.
void THlavniForm::NacteniINI() { }
void THlavniForm::BitBtnNastaveniUlozitClick() { }
