#pragma once

#include <QKeyCombination>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class IniFile;

// The system-wide actions: the id the window dispatches by, the action's key in
// the settings file's [Klavesy] section, and the combination it has unless that says
// otherwise.
struct HotkeyAction
{
    int id;
    QString name;
    QKeyCombination defaultCombination;
};

// The match's own actions, after the seventeen of the window.
namespace HotkeyId {
constexpr int kHomePenalty = 18;
constexpr int kGuestPenalty = 19;
constexpr int kHorn = 20;
constexpr int kMatchWindow = 21;
} // namespace HotkeyId

// In the order of their ids, which is also the order of registration.
const QList<HotkeyAction> &hotkeyActions();

// The section the operator may give other combinations in; the program never writes it.
extern const QString kHotkeySection;

struct HotkeyBinding
{
    int id;
    QKeyCombination combination;
    bool configured; // taken from the settings file rather than the default
};

struct HotkeyBindings
{
    QList<HotkeyBinding> bindings; // at most one per action, no combination twice
    QStringList problems; // one line per key that could not be used as written
};

// One combination in Qt's portable text ("Ctrl+Alt+D"), or nothing when the text is not
// exactly one combination of modifiers and a key.
std::optional<QKeyCombination> combinationFromText(const QString &text);
QString combinationText(QKeyCombination combination);
// The combination as the hints name it for the operator: "CTRL-ALT-D", "CTRL-mezerník".
QString combinationHint(QKeyCombination combination);

// True for a combination that switches to a text console before any program receives it.
using ConsoleSwitch = std::function<bool(QKeyCombination)>;

// The combinations of the actions: a key missing from [Klavesy] keeps its
// default, an unreadable one too (and says so), and so does a console switch.
// A combination the file gives to one action is taken away from any action that has it only
// by default.
HotkeyBindings readHotkeyBindings(
    const IniFile &ini, const ConsoleSwitch &switchesConsole = nullptr);
