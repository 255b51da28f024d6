#include "platform/hotkeys.h"
#include "ui/hlavni_form.h"
#include "ui/widgets/spin_edit.h"

namespace {

struct Combination
{
    int id;
    Qt::KeyboardModifiers modifiers;
    Qt::Key key;
};

constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kCtrlAlt = Qt::ControlModifier | Qt::AltModifier;

// The seventeen combinations, in the order they are registered. Ctrl raises a counter and
// Ctrl+Alt lowers it on the same key.
const Combination kCombinations[] = {
    { 1, kCtrl, Qt::Key_Space },
    { 2, kCtrl, Qt::Key_D },
    { 3, kCtrlAlt, Qt::Key_D },
    { 4, kCtrl, Qt::Key_H },
    { 5, kCtrlAlt, Qt::Key_H },
    { 6, kCtrl, Qt::Key_F5 },
    { 7, kCtrlAlt, Qt::Key_F5 },
    { 8, kCtrl, Qt::Key_F8 },
    { 9, kCtrlAlt, Qt::Key_F8 },
    { 10, kCtrl, Qt::Key_F1 },
    { 11, kCtrlAlt, Qt::Key_F1 },
    { 12, kCtrl, Qt::Key_F12 },
    { 13, kCtrlAlt, Qt::Key_F12 },
    { 14, kCtrl, Qt::Key_T },
    { 15, kCtrl, Qt::Key_Up },
    { 16, kCtrl, Qt::Key_Down },
    { 17, kCtrl, Qt::Key_Q },
};

constexpr int kFirstId = 1;
constexpr int kLastId = 17;
constexpr int kSizeStep = 5;

} // namespace

void THlavniForm::registerHotkeys()
{
    HotkeyService *hotkeys = services().hotkeys;
    if (!hotkeys)
        return;
    hotkeys->attach(this);
    // A combination another program holds stays with it; the window says nothing about it.
    for (const Combination &combination : kCombinations)
        hotkeys->registerHotkey(combination.id, combination.modifiers, combination.key);
}

void THlavniForm::unregisterHotkeys()
{
    HotkeyService *hotkeys = services().hotkeys;
    if (!hotkeys)
        return;
    for (int id = kFirstId; id <= kLastId; ++id)
        hotkeys->unregisterHotkey(id);
}

void THlavniForm::WMHotKey(int id)
{
    if (id < kFirstId || id > kLastId)
        return;

    // Ids 2 to 13 step these counters in pairs: the even id up, the odd one down.
    SpinEdit *const counters[] = {
        SpinEditSkoreDomaci,
        SpinEditSkoreHoste,
        SpinEditTrestySetyDomaci,
        SpinEditTrestySetyHoste,
        SpinEditTimeoutyDomaci,
        SpinEditTimeoutyHoste,
    };

    switch (id) {
    case 1:
        PStartStop();
        break;
    case 14:
        PrepnoutNaTimeout();
        break;
    case 15:
        if (SpinEditVelikost->value() != SpinEditVelikost->maximum())
            SpinEditVelikost->setValue(SpinEditVelikost->value() + kSizeStep);
        break;
    case 16:
        if (SpinEditVelikost->value() != SpinEditVelikost->minimum())
            SpinEditVelikost->setValue(SpinEditVelikost->value() - kSizeStep);
        break;
    case 17:
        PSchovatObnovit();
        break;
    default: {
        // The counter clamps the value and stays silent when that changes nothing.
        SpinEdit *counter = counters[(id - 2) / 2];
        counter->setValue(counter->value() + (id % 2 == 0 ? 1 : -1));
        break;
    }
    }
}
