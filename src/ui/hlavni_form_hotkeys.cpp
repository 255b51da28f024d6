#include "ui/hlavni_form.h"

// Global hotkeys: filled in by the hotkey work.
void THlavniForm::registerHotkeys() { }
void THlavniForm::unregisterHotkeys() { }
void THlavniForm::WMHotKey(int) { }
