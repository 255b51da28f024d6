#include "ui/hlavni_form.h"

// Appearance: filled in by the appearance work.
void THlavniForm::PBarvaCastUtkani(const QColor &) { }
void THlavniForm::PBarvaCislice(const QColor &) { }
void THlavniForm::PBarvaTrestySety(const QColor &) { }
void THlavniForm::PBarvaTimeouty(const QColor &) { }
void THlavniForm::PBarvaPozadi(const QColor &) { }
void THlavniForm::PanelBarvaCastUtkaniClick() { }
void THlavniForm::PanelBarvaCisliceClick() { }
void THlavniForm::PanelBarvaTrestySetyClick() { }
void THlavniForm::PanelBarvaTimeoutyClick() { }
void THlavniForm::PanelBarvaPozadiClick() { }
void THlavniForm::SpinEditVelikostChange() { }
void THlavniForm::FormResize() { }
void THlavniForm::PSchovatObnovit() { }
void THlavniForm::SpeedButtonSchovatObnovitClick() { PSchovatObnovit(); }
