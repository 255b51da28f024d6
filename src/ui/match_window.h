#pragma once

#include "board/timed_penalties.h"
#include "ui/hotkey_table.h"

#include <QKeyCombination>
#include <QList>
#include <QMap>
#include <QWidget>

class ActionTarget;
class BoardPublisher;
struct BoardState;
class IniFile;
class MatchLog;
class MatchLogView;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

// The operator's words for why a penalty is refused; empty for none.
QString penaltyProblemText(PenaltyProblem problem);

// The match's names, timed penalties and horn, beside the main window. Every change goes
// through the window's match actions, the path the API takes, and what it lists is read
// from the board state alone. It never takes the keyboard on its own: it shows without
// activation, so that START keeps the focus until the operator clicks or switches into it;
// from then on everything in it works from the keyboard.
class MatchWindow : public QWidget
{
    Q_OBJECT
public:
    MatchWindow(BoardPublisher *board, ActionTarget *target, QWidget *parent = nullptr);
    ~MatchWindow() override;

    static QString title() { return tr("Velorina - zápas"); }

    // Shown where it was, raised, and left without the focus.
    void showWithoutFocus();

    // Its place as [Zapas] gives it (the main window's rules: frame position, client size,
    // fitted to the screens there are); written only when the operator saves.
    void readPlace(const IniFile &ini);
    void writePlace(IniFile &ini) const;

    // A part kept by another class (the report's exports), put below the log.
    void addSection(QWidget *section);

    // The combinations that reach the horn and the two penalties, for the hints.
    void showHotkeyHints(const HotkeyCombinations &pressed);

    // The controls, named as the operator sees them.
    QLineEdit *EditJmenoDomaci = nullptr;
    QLineEdit *EditJmenoHoste = nullptr;
    QRadioButton *RadioDomaci = nullptr;
    QRadioButton *RadioHoste = nullptr;
    // Keeps the chosen team for the entries that follow; unticked, each entry starts at home.
    QCheckBox *CheckZamknoutTym = nullptr;
    QLineEdit *EditHrac = nullptr;
    QLineEdit *EditDelka = nullptr;
    QPushButton *ButtonDelka2 = nullptr;
    QPushButton *ButtonDelka5 = nullptr;
    QPushButton *ButtonDelka10 = nullptr;
    QPushButton *ButtonPridat = nullptr;
    QPushButton *ButtonSirena = nullptr;
    QLabel *LabelZprava = nullptr; // why the last entry was refused, empty when it was not
    QLabel *LabelZadnyTrest = nullptr;
    // The match's log, newest first, in a group of its own that has room below the list.
    QGroupBox *GroupZaznam = nullptr;
    MatchLogView *ListZaznam = nullptr;
    void showLog(const MatchLog *log);

    // One row per running penalty, in the order of the board: home first.
    struct PenaltyRow
    {
        int id = 0;
        QLabel *text = nullptr;
        QPushButton *end = nullptr;
    };
    const QList<PenaltyRow> &penaltyRows() const { return m_rows; }

    void addPenalty();
    void applyName(QLineEdit *field);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void follow(const BoardState &state);
    void say(const QString &text);

    BoardPublisher *m_board;
    // Whether the place is worth saving: the file holds one, or the window has been shown.
    // A file whose operator never opens the window gets no [Zapas] section.
    bool m_placeKept = false;
    ActionTarget *m_target;
    QVBoxLayout *m_list = nullptr;
    QList<PenaltyRow> m_rows;
};
