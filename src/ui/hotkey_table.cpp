/*
 * Ties each hotkey action to its id, settings key and default combination, and works out which
 * combination each one finally gets. The table is built once and read by the lookups and by
 * readHotkeyBindings, which goes over it twice: first for the combinations the settings file
 * gives, then for the defaults that are still free. Whatever cannot be used as written is
 * collected as text for the operator, and the reading goes on with the next action.
 */
#include "ui/hotkey_table.h"

#include "settings/ini_file.h"
#include "settings/settings_keys.h"

#include <QCoreApplication>
#include <QKeySequence>

#include <algorithm>
#include <iterator>

const QString kHotkeySection = SettingsKeys::kKlavesy;

namespace {

// Keys that only modify another; a combination needs a key of its own.
bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_unknown:
    case Qt::Key_Control:
    case Qt::Key_Shift:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return key == 0;
    }
}

} // namespace

const QList<HotkeyAction> &hotkeyActions()
{
    using namespace SettingsKeys;
    using A = BoardAction;
    using W = WindowAction;
    // The order of the rows matters twice: it gives the ids, and it decides who wins when the file
    // gives one combination to two actions. A target passed to hotkeyId must have its row here, as
    // the search result is used there without a check.
    static const std::pair<HotkeyTarget, SettingsKey> rows[] = {
        { A::StartStop, CasStartStop },
        { A::HomeScoreUp, SkoreDomaciPlus },
        { A::HomeScoreDown, SkoreDomaciMinus },
        { A::GuestScoreUp, SkoreHostePlus },
        { A::GuestScoreDown, SkoreHosteMinus },
        { A::HomePenaltiesUp, TrestySetyDomaciPlus },
        { A::HomePenaltiesDown, TrestySetyDomaciMinus },
        { A::GuestPenaltiesUp, TrestySetyHostePlus },
        { A::GuestPenaltiesDown, TrestySetyHosteMinus },
        { A::HomeTimeoutsUp, TimeoutyDomaciPlus },
        { A::HomeTimeoutsDown, TimeoutyDomaciMinus },
        { A::GuestTimeoutsUp, TimeoutyHostePlus },
        { A::GuestTimeoutsDown, TimeoutyHosteMinus },
        { A::Timeout, PrepnoutNaTimeout },
        { A::SizeUp, VelikostPlus },
        { A::SizeDown, VelikostMinus },
        { A::Panel, SchovatObnovit },
        { W::HomePenalty, TrestNaCasDomaci },
        { W::GuestPenalty, TrestNaCasHoste },
        { W::Horn, Sirena },
        { W::MatchWindow, OknoZapasu },
        { A::PeriodUp, CastUtkaniPlus },
        { A::PeriodDown, CastUtkaniMinus },
    };
    // The ids count from 1 in the table's order; nothing outside this table knows them.
    static const QList<HotkeyAction> actions = [] {
        QList<HotkeyAction> list;
        // The first row gets 0 + 1 = 1, the second 2. A default must be readable by
        // combinationFromText, since value() throws on an empty optional.
        for (const auto &[target, key] : rows) {
            list.append({ int(list.size()) + 1, target, key.keyName(),
                combinationFromText(key.defaultValue()).value() });
        }
        return list;
    }();
    // Built on the first call and unchanged afterwards, so references and pointers into the list
    // stay valid.
    return actions;
}

const HotkeyAction *hotkeyAction(int id)
{
    const QList<HotkeyAction> &actions = hotkeyActions();
    const auto found = std::find_if(actions.begin(), actions.end(),
        [id](const HotkeyAction &action) { return action.id == id; });
    return found != actions.end() ? &*found : nullptr;
}

int hotkeyId(HotkeyTarget target)
{
    const QList<HotkeyAction> &actions = hotkeyActions();
    const auto found = std::find_if(actions.begin(), actions.end(),
        [&target](const HotkeyAction &action) { return action.target == target; });
    return found->id; // every action has its row
}

std::optional<QKeyCombination> combinationFromText(const QString &text)
{
    const QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
    // The count comes first, so that the element read next exists. Empty text gives 0 and "Ctrl+K,
    // Ctrl+C" gives 2; both are refused.
    if (sequence.count() != 1 || isModifierKey(sequence[0].key()))
        return std::nullopt;
    return sequence[0];
}

QString combinationText(QKeyCombination combination)
{
    return QKeySequence(combination).toString(QKeySequence::PortableText);
}

QString combinationHint(QKeyCombination combination)
{
    // In the order the hints have always named them: "CTRL-ALT-D".
    static const std::pair<Qt::KeyboardModifier, const char *> modifiers[] = {
        { Qt::ControlModifier, "CTRL" },
        { Qt::AltModifier, "ALT" },
        { Qt::ShiftModifier, "SHIFT" },
        { Qt::MetaModifier, "WIN" },
        { Qt::KeypadModifier, "NUM" },
    };
    // Keys without a letter of their own are named in words; the rest as on the keycap.
    static const std::pair<Qt::Key, const char *> named[] = {
        { Qt::Key_Space, QT_TRANSLATE_NOOP("Hotkeys", "mezerník") },
        { Qt::Key_Up, QT_TRANSLATE_NOOP("Hotkeys", "[šipka nahoru]") },
        { Qt::Key_Down, QT_TRANSLATE_NOOP("Hotkeys", "[šipka dolů]") },
        { Qt::Key_Left, QT_TRANSLATE_NOOP("Hotkeys", "[šipka vlevo]") },
        { Qt::Key_Right, QT_TRANSLATE_NOOP("Hotkeys", "[šipka vpravo]") },
    };
    QStringList parts;
    for (const auto &[modifier, name] : modifiers) {
        if (combination.keyboardModifiers() & modifier)
            parts.append(QString::fromLatin1(name));
    }
    const auto found = std::find_if(std::begin(named), std::end(named),
        [&](const auto &entry) { return entry.first == combination.key(); });
    // Only the key is turned into text here, because the modifiers are already in the parts; the
    // whole combination would name them twice.
    parts.append(found != std::end(named)
            ? QCoreApplication::translate("Hotkeys", found->second)
            : QKeySequence(combination.key()).toString(QKeySequence::PortableText));
    return parts.join(QLatin1Char('-'));
}

HotkeyBindings readHotkeyBindings(const IniFile &ini, const ConsoleSwitch &switchesConsole)
{
    HotkeyBindings result;
    const QList<HotkeyAction> &actions = hotkeyActions();
    const QString where = QLatin1Char('[') + kHotkeySection + QStringLiteral("] ");

    // What the file gives, where it can be used: the first action to name a combination
    // gets it.
    QList<std::optional<QKeyCombination>> configured;
    // Runs parallel to the actions, one entry for each, so an index found here is also the index
    // of the action that owns the combination.
    QList<QKeyCombination> taken;
    for (const HotkeyAction &action : actions) {
        const QString fallback = combinationText(action.defaultCombination);
        // A missing key reads as its default, which is always readable.
        const QString text = ini.readString(kHotkeySection, action.name, fallback);
        std::optional<QKeyCombination> combination = combinationFromText(text);
        // The first test that applies decides. The console and duplicate tests pass over an
        // action's own default, so a default written out in the file is treated just like a
        // missing key.
        if (!combination) {
            result.problems.append(QCoreApplication::translate(
                "Hotkeys", "%1%2=%3: nečitelná kombinace kláves, platí výchozí %4")
                                       .arg(where, action.name, text, fallback));
        } else if (*combination != action.defaultCombination && switchesConsole
            && switchesConsole(*combination)) {
            // A default that switches consoles has a stand-in; a chosen one is refused, as
            // pressing it would take the operator away from the match.
            result.problems.append(QCoreApplication::translate("Hotkeys",
                "%1%2=%3: kombinace přepíná na textovou konzoli a žádný program ji "
                "nedostane, platí výchozí %4")
                                       .arg(where, action.name, text, fallback));
            combination.reset();
        } else if (*combination != action.defaultCombination && taken.contains(*combination)) {
            // Only earlier rows are in the list yet, so the owner named is the one that came first
            // in the table.
            const int owner = int(taken.indexOf(*combination));
            result.problems.append(
                QCoreApplication::translate(
                    "Hotkeys", "%1%2=%3: kombinaci už má %4, platí výchozí %5")
                    .arg(where, action.name, text, actions[owner].name, fallback));
            combination.reset();
        } else if (*combination == action.defaultCombination) {
            // A default claims nothing in this pass. If row 1 writes out its default and row 9
            // chooses the same combination, row 9 gets it and row 1 ends up without a key.
            combination.reset(); // the default, whether written out or not
        }
        configured.append(combination);
        // An action without a choice of its own leaves a placeholder to keep the indexes in step.
        // Its key is Key_unknown, which combinationFromText refuses, so no readable combination
        // ever matches it.
        taken.append(combination.value_or(QKeyCombination()));
    }

    // Then the defaults of the others, unless the file gave theirs to someone else.
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const HotkeyAction &action = actions[i];
        if (configured[i]) {
            result.bindings.append({ action.id, *configured[i], true });
            continue;
        }
        // Defaults are compared with the file's choices, not with each other, so the rule that no
        // combination appears twice also needs the table's defaults to differ. An action whose own
        // choice was refused comes here too and may lose its default as well, which adds a second
        // message.
        const qsizetype owner = taken.indexOf(action.defaultCombination);
        if (owner >= 0 && owner != i) {
            result.problems.append(
                QCoreApplication::translate(
                    "Hotkeys", "%1%2: výchozí %3 má %4, akce zůstává bez klávesy")
                    .arg(where, action.name, combinationText(action.defaultCombination),
                        actions[owner].name));
            continue;
        }
        result.bindings.append({ action.id, action.defaultCombination, false });
    }
    return result;
}
