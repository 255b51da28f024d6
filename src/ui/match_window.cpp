#include "ui/match_window.h"

#include "board/actions.h"
#include "board/board_state.h"
#include "board/timed_penalties.h"
#include "settings/ini_file.h"
#include "settings/settings_keys.h"
#include "ui/hotkey_table.h"
#include "ui/match_log_view.h"
#include "ui/screen_fit.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr qint64 kMinuteTenths = 600;
const QString kUsualLength = QStringLiteral("02:00");

QString rowText(const QString &team, const TimedPenalty &penalty, qint64 gameTenths)
{
    const QString player = penalty.player
        ? QCoreApplication::translate("MatchWindow", "  č. %1").arg(penalty.player)
        : QString();
    return QCoreApplication::translate("MatchWindow", "%1%2  %3  zbývá %4")
        .arg(team, player, penaltyShortText(penalty.length),
            penaltyShortText(remainingTenths(penalty, gameTenths)));
}

} // namespace

MatchWindow::MatchWindow(BoardPublisher *board, ActionTarget *target, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_board(board)
    , m_target(target)
{
    setWindowTitle(title());
    setObjectName(QStringLiteral("MatchWindow"));
    // It goes with the main window; left open, it must not keep the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_ShowWithoutActivating);

    auto *names = new QGroupBox(tr("Týmy"));
    auto *nameForm = new QFormLayout(names);
    EditJmenoDomaci = new QLineEdit;
    EditJmenoHoste = new QLineEdit;
    for (QLineEdit *field : { EditJmenoDomaci, EditJmenoHoste }) {
        field->setToolTip(tr("Jméno týmu - max. 40 znaků (Enter jej ukáže na tabuli)"));
        connect(field, &QLineEdit::editingFinished, this, [this, field] { applyName(field); });
    }
    // A team without a name is shown by its side's word, which the empty field offers.
    EditJmenoDomaci->setPlaceholderText(shownTeamName(QString(), Team::Home));
    EditJmenoHoste->setPlaceholderText(shownTeamName(QString(), Team::Guest));
    nameForm->addRow(tr("Do&mácí:"), EditJmenoDomaci);
    nameForm->addRow(tr("Hos&té:"), EditJmenoHoste);

    auto *entry = new QGroupBox(tr("Trest na čas"));
    auto *entryForm = new QFormLayout(entry);
    RadioDomaci = new QRadioButton(tr("&Domácí"));
    RadioHoste = new QRadioButton(tr("&Hosté"));
    RadioDomaci->setChecked(true);
    auto *teams = new QHBoxLayout;
    teams->addWidget(RadioDomaci);
    teams->addWidget(RadioHoste);
    CheckZamknoutTym = new QCheckBox(tr("Z&amknout tým"));
    CheckZamknoutTym->setToolTip(
        tr("Tým zůstane vybraný i pro další tresty; jinak se po přidání trestu vrátí na Domácí"));
    teams->addWidget(CheckZamknoutTym);
    teams->addStretch();
    entryForm->addRow(tr("Tým:"), teams);
    EditHrac = new QLineEdit;
    EditHrac->setMaxLength(2);
    EditHrac->setToolTip(tr("Číslo hráče 1 až 99, nebo nic"));
    entryForm->addRow(tr("Čí&slo hráče:"), EditHrac);
    EditDelka = new QLineEdit(kUsualLength);
    EditDelka->setMaxLength(7);
    EditDelka->setToolTip(tr("Délka trestu MM:SS - max. 99:59"));
    auto *lengths = new QHBoxLayout;
    lengths->addWidget(EditDelka);
    ButtonDelka2 = new QPushButton(QStringLiteral("&2:00"));
    ButtonDelka5 = new QPushButton(QStringLiteral("&5:00"));
    ButtonDelka10 = new QPushButton(QStringLiteral("1&0:00"));
    for (const auto &[button, text] : { std::pair { ButtonDelka2, "02:00" },
             std::pair { ButtonDelka5, "05:00" }, std::pair { ButtonDelka10, "10:00" } }) {
        button->setAutoDefault(false);
        lengths->addWidget(button);
        connect(button, &QPushButton::clicked, this,
            [this, length = QString::fromLatin1(text)] { EditDelka->setText(length); });
    }
    auto *lengthLabel = new QLabel(tr("Dé&lka:"));
    lengthLabel->setBuddy(EditDelka);
    entryForm->addRow(lengthLabel, lengths);
    ButtonPridat = new QPushButton(tr("&Přidat trest"));
    entryForm->addRow(QString(), ButtonPridat);
    connect(ButtonPridat, &QPushButton::clicked, this, &MatchWindow::addPenalty);
    for (QLineEdit *field : { EditHrac, EditDelka })
        connect(field, &QLineEdit::returnPressed, this, &MatchWindow::addPenalty);

    auto *running = new QGroupBox(tr("Běžící tresty"));
    m_list = new QVBoxLayout(running);
    LabelZadnyTrest = new QLabel(tr("Žádný trest neběží."));
    m_list->addWidget(LabelZadnyTrest);

    LabelZprava = new QLabel;
    LabelZprava->setWordWrap(true);
    LabelZprava->setStyleSheet(QStringLiteral("color: #c00000"));
    ButtonSirena = new QPushButton(tr("Si&réna"));
    ButtonSirena->setAutoDefault(false);
    connect(ButtonSirena, &QPushButton::clicked, this,
        [this] { m_target->runMatchAction(HornAction {}); });

    GroupZaznam = new QGroupBox(tr("Průběh zápasu"));
    auto *record = new QVBoxLayout(GroupZaznam);
    ListZaznam = new MatchLogView;
    record->addWidget(ListZaznam);

    // The log beside the controls, so that it does not make the window taller.
    auto *controls = new QVBoxLayout;
    controls->addWidget(names);
    controls->addWidget(entry);
    controls->addWidget(running);
    controls->addWidget(LabelZprava);
    controls->addStretch();
    controls->addWidget(ButtonSirena);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(controls, 1);
    layout->addWidget(GroupZaznam, 1);

    resize(SettingsKeys::Zapas.width.defaultInteger(), SettingsKeys::Zapas.height.defaultInteger());
    showHotkeyHints({});
    connect(m_board, &BoardPublisher::changed, this, &MatchWindow::follow);
    follow(m_board->state());
}

MatchWindow::~MatchWindow()
{
    // A name field that has the focus loses it while the window is taken apart, and its
    // editingFinished must not reach a window that is no longer one.
    EditJmenoDomaci->disconnect(this);
    EditJmenoHoste->disconnect(this);
}

void MatchWindow::showLog(const MatchLog *log)
{
    ListZaznam->follow(log);
}

void MatchWindow::showWithoutFocus()
{
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
}

void MatchWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_placeKept = true;
    // Hidden, it does not follow every tenth; shown, it catches up at once.
    follow(m_board->state());
}

void MatchWindow::readPlace(const IniFile &ini)
{
    using SettingsKeys::Zapas;
    for (const SettingsKey *key : Zapas.all())
        m_placeKept |= !ini.readString(key->sectionName(), key->keyName(), QString()).isNull();
    resize(readIntegerKey(ini, Zapas.width), readIntegerKey(ini, Zapas.height));
    placeOnScreens(*this, QPoint(readIntegerKey(ini, Zapas.x), readIntegerKey(ini, Zapas.y)));
}

void MatchWindow::writePlace(IniFile &ini) const
{
    using SettingsKeys::Zapas;
    if (!m_placeKept)
        return;
    const auto write = [&ini](const SettingsKey &key, int value) {
        ini.writeInteger(key.sectionName(), key.keyName(), value);
    };
    write(Zapas.x, pos().x());
    write(Zapas.y, pos().y());
    write(Zapas.width, width());
    write(Zapas.height, height());
}

void MatchWindow::showHotkeyHints(const HotkeyCombinations &pressed)
{
    const auto hint = [&pressed](const QString &before, WindowAction id) {
        return pressed.contains(id)
            ? before + tr(" - kombinace kláves: ") + combinationHint(pressed[id])
            : before;
    };
    ButtonSirena->setToolTip(hint(tr("Siréna"), WindowAction::Horn));
    RadioDomaci->setToolTip(
        hint(tr("Trest 2:00 bez čísla hráče DOMÁCÍ"), WindowAction::HomePenalty));
    RadioHoste->setToolTip(
        hint(tr("Trest 2:00 bez čísla hráče HOSTÉ"), WindowAction::GuestPenalty));
}

void MatchWindow::say(const QString &text)
{
    LabelZprava->setText(text);
}

void MatchWindow::applyName(QLineEdit *field)
{
    const Team team = field == EditJmenoDomaci ? Team::Home : Team::Guest;
    const BoardState &state = m_board->state();
    const QString &current = team == Team::Home ? state.homeTeam.name : state.guestTeam.name;
    if (field->text() == current)
        return;
    // A refused name stays in the field for the operator to mend.
    if (!teamNameProblem(field->text()).isEmpty()) {
        say(tr("Jméno týmu může mít nejvýš %1 znaků a žádné řídicí znaky.").arg(kLongestTeamName));
        return;
    }
    const QString refused = m_target->runMatchAction(TeamNameAction { team, field->text() });
    say(refused.isEmpty() ? QString() : tr("Jméno nelze použít: ") + refused);
}

QString penaltyProblemText(PenaltyProblem problem)
{
    switch (problem) {
    case PenaltyProblem::None:
        break;
    case PenaltyProblem::Player:
        return QCoreApplication::translate(
            "MatchWindow", "Číslo hráče musí být %1 až %2, nebo žádné.")
            .arg(kFirstPlayer)
            .arg(kLastPlayer);
    case PenaltyProblem::Length:
        return QCoreApplication::translate(
            "MatchWindow", "Délka trestu se píše MM:SS (třeba 02:00), od 00:01 do 99:59.");
    case PenaltyProblem::TeamFull:
        return QCoreApplication::translate(
            "MatchWindow", "Tým už má %1 trestů na čas; nejdřív některý ukončete.")
            .arg(kMostTimedPenalties);
    }
    return {};
}

void MatchWindow::addPenalty()
{
    // A typed number that is no player's (0, letters) counts as out of range; an empty
    // field means no number, as an unreadable length counts as none.
    const QString playerText = EditHrac->text().trimmed();
    bool numeric = false;
    const int typed = playerText.toInt(&numeric);
    const int player = playerText.isEmpty() ? 0 : (numeric && typed != 0 ? typed : -1);
    const qint64 length = penaltyLengthFromText(EditDelka->text().trimmed()).value_or(0);
    const Team team = RadioHoste->isChecked() ? Team::Guest : Team::Home;
    const BoardState &state = m_board->state();
    const MatchTeam &side = team == Team::Home ? state.homeTeam : state.guestTeam;

    // Nothing typed is lost: a refused entry stays in the fields, with the reason beside
    // and the focus where it is to be mended.
    const PenaltyProblem problem = penaltyProblem(player, length, side.timedPenalties.size());
    if (problem != PenaltyProblem::None) {
        say(penaltyProblemText(problem));
        QWidget *const chosen = RadioHoste->isChecked() ? RadioHoste : RadioDomaci;
        (problem == PenaltyProblem::Player          ? EditHrac
                : problem == PenaltyProblem::Length ? EditDelka
                                                    : chosen)
            ->setFocus();
        return;
    }
    // Checked against the very state the action changes, so it is not refused.
    m_target->runMatchAction(PenaltyAction { team, player, length });
    say(QString());
    // Each entry starts afresh, so that the next number and Enter never repeats a long
    // penalty or gives it to the other team: no number, the usual length, and the home
    // team unless the operator locked the one chosen.
    EditHrac->clear();
    EditDelka->setText(kUsualLength);
    if (!CheckZamknoutTym->isChecked())
        RadioDomaci->setChecked(true);
}

void MatchWindow::follow(const BoardState &state)
{
    if (!isVisible())
        return;
    // A name is written into its field only when it changed elsewhere (the API, a
    // restore), so that what the operator is typing, or a refused name, stays.
    static const char *const kShown = "shownName";
    for (const auto &[field, name] : { std::pair { EditJmenoDomaci, &state.homeTeam.name },
             std::pair { EditJmenoHoste, &state.guestTeam.name } }) {
        if (field->property(kShown).toString() != *name || !field->property(kShown).isValid()) {
            field->setProperty(kShown, *name);
            field->setText(*name);
        }
    }

    struct Shown
    {
        QString team;
        TimedPenalty penalty;
    };
    QList<Shown> shown;
    for (const TimedPenalty &p : state.homeTeam.timedPenalties)
        shown.append({ shownTeamName(state.homeTeam.name, Team::Home), p });
    for (const TimedPenalty &p : state.guestTeam.timedPenalties)
        shown.append({ shownTeamName(state.guestTeam.name, Team::Guest), p });

    bool same = shown.size() == m_rows.size();
    for (qsizetype i = 0; same && i < shown.size(); ++i)
        same = shown[i].penalty.id == m_rows[i].id;
    if (!same) {
        // The focus leaves with a row that goes; it stays in the window, on the next row.
        const bool hadFocus = std::any_of(m_rows.cbegin(), m_rows.cend(),
            [](const PenaltyRow &row) { return row.end->hasFocus(); });
        for (const PenaltyRow &row : std::as_const(m_rows)) {
            // Later: the row's own button may be what is being clicked.
            m_list->removeWidget(row.text->parentWidget());
            row.text->parentWidget()->hide();
            row.text->parentWidget()->deleteLater();
        }
        m_rows.clear();
        for (const Shown &item : std::as_const(shown)) {
            auto *line = new QWidget;
            auto *row = new QHBoxLayout(line);
            row->setContentsMargins(0, 0, 0, 0);
            PenaltyRow added { item.penalty.id, new QLabel, new QPushButton(tr("Ukončit")) };
            added.end->setAutoDefault(false);
            added.end->setToolTip(tr("Ukončit trest (gól, nebo zadán omylem)"));
            row->addWidget(added.text, 1);
            row->addWidget(added.end);
            m_list->addWidget(line);
            connect(added.end, &QPushButton::clicked, this, [this, id = item.penalty.id] {
                m_target->runMatchAction(PenaltyEndAction { id });
            });
            m_rows.append(added);
        }
        LabelZadnyTrest->setVisible(m_rows.isEmpty());
        if (hadFocus)
            (m_rows.isEmpty() ? static_cast<QWidget *>(ButtonPridat) : m_rows.first().end)
                ->setFocus();
        // The list grows and shrinks with the penalties; Tab goes down it, then to the horn.
        QWidget *previous = ButtonPridat;
        for (const PenaltyRow &row : std::as_const(m_rows)) {
            setTabOrder(previous, row.end);
            previous = row.end;
        }
        setTabOrder(previous, ButtonSirena);
    }
    for (qsizetype i = 0; i < shown.size(); ++i)
        m_rows[i].text->setText(rowText(shown[i].team, shown[i].penalty, state.gameTenths));
}

void MatchWindow::addSection(QWidget *section)
{
    // Below the log it belongs to, which gives up the room.
    GroupZaznam->layout()->addWidget(section);
}
