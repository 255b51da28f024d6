#include "platform/hotkeys.h"
#include "record/match_log.h"
#include "settings/ini_file.h"
#include "ui/hlavni_form.h"
#include "ui/hotkey_table.h"
#include "ui/match_window.h"
#include "ui/widgets/spin_edit.h"

#include <QAction>
#include <QLoggingCategory>
#include <QMap>

// Off by default, as the window stays quiet; QT_LOGGING_RULES="velorina.*=true" shows why a
// combination does nothing.
Q_LOGGING_CATEGORY(lcHotkeys, "velorina.hotkeys", QtCriticalMsg)

namespace {

constexpr qint64 kPenaltyTenths = 2 * 600; // 2:00, the length most penalties have

QString nameOf(int id)
{
    return hotkeyAction(id)->name;
}

} // namespace

void THlavniForm::registerHotkeys()
{
    HotkeyService *hotkeys = services().hotkeys;
    if (!hotkeys)
        return;
    hotkeys->attach(this);
    const HotkeyBindings keys = readHotkeyBindings(IniFile(CestaINI),
        [hotkeys](QKeyCombination combination) { return hotkeys->switchesConsole(combination); });
    for (const QString &problem : keys.problems)
        reportProblem(problem);
    const QString where = QLatin1Char('[') + kHotkeySection + QStringLiteral("] ");
    QList<HotkeyBinding> grabbed;
    QStringList taken; // default combinations that another program holds
    for (const HotkeyBinding &binding : keys.bindings) {
        // A combination that another program holds stays with it. One the operator chose
        // gets a line of its own; the defaults, most often held by another copy of this
        // program on another settings file, one line together.
        if (hotkeys->registerHotkey(
                binding.id, binding.combination.keyboardModifiers(), binding.combination.key())) {
            grabbed.append(binding);
            continue;
        }
        qCWarning(lcHotkeys) << "grab refused:" << nameOf(binding.id)
                             << combinationText(binding.combination);
        if (!binding.configured) {
            taken.append(combinationText(binding.combination));
        } else {
            reportProblem(
                tr("%1%2=%3: kombinaci nelze zaregistrovat (drží ji jiný program, "
                   "nebo ji klávesnice nemá)")
                    .arg(where, nameOf(binding.id), combinationText(binding.combination)));
        }
    }
    if (!taken.isEmpty()) {
        reportProblem(tr("tyto klávesové zkratky v tomto okně nefungují, drží je jiný program "
                         "(třeba další spuštěná Velorina) nebo je klávesnice nemá: %1")
                          .arg(taken.join(QStringLiteral(", "))));
    }
    // What the operator can really press for each action, for the hints; asked once all are
    // registered, as a later action's own combination wins over an earlier one's stand-in.
    HotkeyCombinations pressed;
    for (const HotkeyBinding &binding : std::as_const(grabbed)) {
        if (!hotkeys->switchesConsole(binding.combination)) {
            pressed.insert(hotkeyAction(binding.id)->target, binding.combination);
        } else if (const auto standIn = hotkeys->standIn(binding.id)) {
            pressed.insert(hotkeyAction(binding.id)->target, *standIn);
        } else {
            reportProblem(
                tr("%1%2: výchozí %3 přepíná na textovou konzoli a náhradu za ni "
                   "nelze zaregistrovat, akce zůstává bez klávesy")
                    .arg(where, nameOf(binding.id), combinationText(binding.combination)));
        }
    }
    showHotkeyHints(pressed);
    m_match->showHotkeyHints(pressed);
    showMatchEntryHint(pressed);
}

void THlavniForm::showMatchEntryHint(const HotkeyCombinations &pressed)
{
    // The menu entry names its combination where menus name shortcuts, after a tab.
    const QString entry = tr("Okno zápasu (jména, tresty na čas, siréna)");
    const auto combination = pressed.constFind(WindowAction::MatchWindow);
    m_matchEntry->setText(combination != pressed.constEnd()
            ? entry + QLatin1Char('\t') + combinationHint(*combination)
            : entry);
}

void THlavniForm::unregisterHotkeys()
{
    HotkeyService *hotkeys = services().hotkeys;
    if (!hotkeys)
        return;
    for (const HotkeyAction &action : hotkeyActions())
        hotkeys->unregisterHotkey(action.id);
}

void THlavniForm::WMHotKey(int id)
{
    const HotkeyAction *action = hotkeyAction(id);
    if (!action)
        return;
    if (const auto *board = std::get_if<BoardAction>(&action->target)) {
        runAction(*board);
        return;
    }
    const WindowAction window = std::get<WindowAction>(action->target);
    switch (window) {
    case WindowAction::HomePenalty:
    case WindowAction::GuestPenalty: {
        const Team team = window == WindowAction::HomePenalty ? Team::Home : Team::Guest;
        // Refused only when the team's list is full.
        if (!runMatchAction(PenaltyAction { team, 0, kPenaltyTenths }).isEmpty())
            reportProblem(tr("trest na čas nelze přidat: tým už má %1 trestů na čas")
                              .arg(kMostTimedPenalties));
        break;
    }
    case WindowAction::Horn:
        runMatchAction(HornAction {});
        break;
    case WindowAction::MatchWindow:
        showMatchWindow();
        break;
    }
    // Hotkeys that arrive together are handled in one go, with no turn of the event loop
    // between them: each is a change of its own in the log all the same.
    m_log->catchUp();
}
