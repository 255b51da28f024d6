#pragma once

#include "board/actions.h"

#include <QKeyCombination>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <variant>

class IniFile;

// The actions only a hotkey asks for: the match's 2:00 penalties without a player number,
// the horn and the match window. Every other hotkey runs a BoardAction, the feed's path.
enum class WindowAction { HomePenalty, GuestPenalty, Horn, MatchWindow };
using HotkeyTarget = std::variant<BoardAction, WindowAction>;

// One system-wide action: what it does, its key in the settings file's [Klavesy] section and
// the combination it has unless that says otherwise.
struct HotkeyAction
{
    int id; // what the hotkey services register and report
    HotkeyTarget target;
    QString name;
    QKeyCombination defaultCombination;
};

// What the operator presses for each action; an action left out has no working combination.
using HotkeyCombinations = QMap<HotkeyTarget, QKeyCombination>;

// In the order of registration.
const QList<HotkeyAction> &hotkeyActions();
// The action with that id, or none for an id no action has.
const HotkeyAction *hotkeyAction(int id);
// The id of the action's hotkey.
int hotkeyId(HotkeyTarget target);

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
