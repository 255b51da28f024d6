#include "platform/hotkeys.h"
#include "settings/ini_file.h"
#include "record/match_log.h"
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

constexpr int kFirstId = 1;
constexpr int kLastId = HotkeyId::kMatchWindow;
constexpr qint64 kPenaltyTenths = 2 * 600; // 2:00, the length most penalties have
constexpr int kSizeStep = 5;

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
        qCWarning(lcHotkeys) << "grab refused:" << binding.id
                             << combinationText(binding.combination);
        if (!binding.configured) {
            taken.append(combinationText(binding.combination));
        } else {
            reportProblem(where + hotkeyActions()[binding.id - 1].name + QLatin1Char('=')
                + combinationText(binding.combination)
                + QStringLiteral(": kombinaci nelze zaregistrovat (drží ji jiný program, nebo "
                                 "ji klávesnice nemá)"));
        }
    }
    if (!taken.isEmpty()) {
        reportProblem(QStringLiteral("tyto klávesové zkratky v tomto okně nefungují, drží je "
                                     "jiný program (třeba další spuštěná Velorina) nebo je "
                                     "klávesnice nemá: ")
            + taken.join(QStringLiteral(", ")));
    }
    // What the operator can really press for each action, for the hints; asked once all are
    // registered, as a later action's own combination wins over an earlier one's stand-in.
    QMap<int, QKeyCombination> pressed;
    for (const HotkeyBinding &binding : std::as_const(grabbed)) {
        if (!hotkeys->switchesConsole(binding.combination)) {
            pressed.insert(binding.id, binding.combination);
        } else if (const auto standIn = hotkeys->standIn(binding.id)) {
            pressed.insert(binding.id, *standIn);
        } else {
            reportProblem(where + hotkeyActions()[binding.id - 1].name
                + QStringLiteral(": výchozí ") + combinationText(binding.combination)
                + QStringLiteral(" přepíná na textovou konzoli a náhradu za ni nelze "
                                 "zaregistrovat, akce zůstává bez klávesy"));
        }
    }
    showHotkeyHints(pressed);
    m_match->showHotkeyHints(pressed);
    // The menu entry names its combination where menus name shortcuts, after a tab.
    const QString entry = m_matchEntry->text().section(QLatin1Char('\t'), 0, 0);
    m_matchEntry->setText(pressed.contains(HotkeyId::kMatchWindow)
            ? entry + QLatin1Char('\t') + combinationHint(pressed[HotkeyId::kMatchWindow])
            : entry);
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
    case HotkeyId::kHomePenalty:
    case HotkeyId::kGuestPenalty: {
        const Team team = id == HotkeyId::kHomePenalty ? Team::Home : Team::Guest;
        // Refused only when the team's list is full.
        if (!runMatchAction(PenaltyAction { team, 0, kPenaltyTenths }).isEmpty())
            reportProblem(QStringLiteral("trest na čas nelze přidat: tým už má %1 trestů na čas")
                              .arg(kMostTimedPenalties));
        break;
    }
    case HotkeyId::kHorn:
        runMatchAction(HornAction {});
        break;
    case HotkeyId::kMatchWindow:
        showMatchWindow();
        break;
    default: {
        // The counter clamps the value and stays silent when that changes nothing.
        SpinEdit *counter = counters[(id - 2) / 2];
        counter->setValue(counter->value() + (id % 2 == 0 ? 1 : -1));
        break;
    }
    }
    // Hotkeys that arrive together are handled in one go, with no turn of the event loop
    // between them: each is a change of its own in the log all the same.
    m_log->catchUp();
}
