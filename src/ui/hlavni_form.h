#pragma once

#include "board/actions.h"
#include "board/timed_penalties.h"
#include "clock/kinds.h"
#include "clock/time_base.h"
#include "settings/settings_values.h"
#include "ui/hotkey_table.h"
#include "ui/services.h"

#include <QColor>
#include <QKeyCombination>
#include <QMap>
#include <QString>
#include <QWidget>

#include <memory>

class BitButton;
class BoardPublisher;
class ShownBoard;
struct BoardState;
struct JournalEntry;
class JournalKeeper;
class RecoveryWindow;
class CheckBox;
class ColorDialog;
class GroupBox;
class Image;
class Label;
class MatchLog;
class MatchLogWriter;
class MatchWindow;
class Panel;
class ReportPanel;
class Placement;
class QAction;
class QComboBox;
class QPushButton;
class QTimer;
class Shape;
class SpeedButton;
class SpinEdit;
class Splitter;
class TimeEdit;

// The one window: the display area above, the control panel below. The state of the
// program lives in its controls and in the few program-wide values below; the handlers are
// named after the control and event they serve.
class THlavniForm : public QWidget, public ActionTarget
{
    Q_OBJECT
public:
    THlavniForm(
        const Services &services, const Environment &environment, QWidget *parent = nullptr);
    ~THlavniForm() override;

    // --- Program-wide values -----------------------------------------------------------
    TimeBase timeBase;

    ZaznamTypu ZaznamHra;
    ZaznamTypu ZaznamTimeout;
    ZaznamTypu ZaznamPrestavka;
    int AktualniTyp = 0;

    // [Velorina] as last read from the settings file or saved into it; the kinds' lengths and
    // directions below are its own.
    LoadedSettings Nastaveni;
    QString &HraCas = Nastaveni.HraCas;
    QString &TimeoutCas = Nastaveni.TimeoutCas;
    QString &PrestavkaCas = Nastaveni.PrestavkaCas;
    bool &HraPozpatkuAN = Nastaveni.HraPozpatkuAN;
    bool &TimeoutPozpatkuAN = Nastaveni.TimeoutPozpatkuAN;
    bool &PrestavkaPozpatkuAN = Nastaveni.PrestavkaPozpatkuAN;

    QString CestaINI;
    QString NazevAplikace;
    QString NazevVerze;
    QString TitulekOkna;
    bool PrvniZobrazeni = true;

    // The taskbar text; kept here so that it can be read back apart from the caption.
    QString applicationTitle() const { return m_applicationTitle; }
    void setApplicationTitle(const QString &title);
    // The caption for the window's state: while minimised the window's name is the
    // application title, as taskbars that show window names show that.
    void showCaption();

    // --- Controls of the layout ---------------------------------------------------------
    Panel *PanelSkoreCas = nullptr;
    Panel *PanelSkore = nullptr;
    Splitter *Splitter1 = nullptr;
    Panel *PanelCas = nullptr;
    Label *SkoreDomaci = nullptr;
    Label *SkoreHoste = nullptr;
    Label *CastUtkani = nullptr;
    Panel *PanelTimeoutyDomaci = nullptr;
    Panel *PanelTimeoutyHoste = nullptr;
    Shape *ShapeDomaci[10] = {}; // [1]..[9]; index 0 unused so that the index is the tag
    Shape *ShapeHoste[10] = {};
    Label *Cas = nullptr;
    Label *TrestySetyDomaci = nullptr;
    Label *TrestySetyHoste = nullptr;

    Panel *PanelOvladani = nullptr;
    SpeedButton *SpeedButtonSchovatObnovit = nullptr;
    GroupBox *GroupBoxTimer = nullptr;
    GroupBox *GroupBoxHodnoty = nullptr;
    GroupBox *GroupBoxNastaveni = nullptr;

    QComboBox *ComboBoxTypCasu = nullptr;
    QPushButton *StartStop = nullptr;
    Label *LabelStartCas = nullptr;
    Label *LabelStopCas = nullptr;
    TimeEdit *MaskEditStartCas = nullptr;
    TimeEdit *MaskEditStopCas = nullptr;
    CheckBox *Pozpatku = nullptr;

    GroupBox *GroupBoxDomaci = nullptr;
    GroupBox *GroupBoxCastUtkani = nullptr;
    GroupBox *GroupBoxHoste = nullptr;
    SpinEdit *SpinEditCastUtkani = nullptr;
    Panel *PanelDomaci = nullptr;
    Panel *PanelHoste = nullptr;
    Label *LabelTimeoutyDomaci = nullptr;
    Label *LabelTrestySetyDomaci = nullptr;
    Label *LabelSkoreDomaci = nullptr;
    SpinEdit *SpinEditTimeoutyDomaci = nullptr;
    SpinEdit *SpinEditTrestySetyDomaci = nullptr;
    CheckBox *CheckBoxTrestySetyDomaci = nullptr;
    SpinEdit *SpinEditSkoreDomaci = nullptr;
    Label *LabelTimeoutyHoste = nullptr;
    Label *LabelTrestySetyHoste = nullptr;
    Label *LabelSkoreHoste = nullptr;
    SpinEdit *SpinEditTimeoutyHoste = nullptr;
    SpinEdit *SpinEditTrestySetyHoste = nullptr;
    CheckBox *CheckBoxTrestySetyHoste = nullptr;
    SpinEdit *SpinEditSkoreHoste = nullptr;

    Image *ImageSchovat = nullptr;
    Image *ImageObnovit = nullptr;
    GroupBox *GroupBoxVelikost = nullptr;
    GroupBox *GroupBoxBarva = nullptr;
    BitButton *BitBtnNastaveniUlozit = nullptr;
    SpinEdit *SpinEditVelikost = nullptr;
    Label *LabelBarvaCastUtkani = nullptr;
    Label *LabelBarvaCislice = nullptr;
    Label *LabelBarvaTrestySety = nullptr;
    Label *LabelBarvaTimeouty = nullptr;
    Label *LabelBarvaPozadi = nullptr;
    Panel *PanelBarvaCastUtkani = nullptr;
    Panel *PanelBarvaCislice = nullptr;
    Panel *PanelBarvaTrestySety = nullptr;
    Panel *PanelBarvaTimeouty = nullptr;
    Panel *PanelBarvaPozadi = nullptr;

    QTimer *Timer1 = nullptr;
    ColorDialog *DialogBarvaCastUtkani = nullptr;
    ColorDialog *DialogBarvaCislice = nullptr;
    ColorDialog *DialogBarvaTrestySety = nullptr;
    ColorDialog *DialogBarvaTimeouty = nullptr;
    ColorDialog *DialogBarvaPozadi = nullptr;

    // The placements of the containers whose children move when the window is resized.
    Placement *placementOf(QWidget *container) const;

    // --- Lifecycle (hlavni_form.cpp) ---------------------------------------------------
    void FormCreate();
    void FormShow();
    bool FormCloseQuery(); // returns CanClose
    // Session-end handler: a close while the session manager's request runs ends the
    // program without the question; once the request has returned, closes ask again.
    void sessionEndQuery();
    // The session does end (Windows says so once every program has answered): the window
    // closes at once by its usual path, without the question, while the process still runs.
    void sessionEnded();
    void FormDestroy();
    QString VerzeSouboru() const;

    // --- Run control and the tick (hlavni_form_clock.cpp) ------------------------------
    void PStart();
    void PStop();
    void PStartStop();
    void StartStopClick();
    void Timer1Timer();

    // --- Kinds of time and time text correction (hlavni_form_kinds.cpp) ----------------
    void NaplneniZaznamu();
    void ComboBoxTypCasuChange();
    void PrepnoutNaTimeout(); // the Ctrl+T action
    void PrechodPoKonci(int kind);
    void MaskEditStartCasChange();
    void MaskEditStopCasChange();

    // --- Counters and indicators (hlavni_form_counters.cpp) ----------------------------
    void SpinEditSkoreDomaciChange();
    void SpinEditSkoreHosteChange();
    void SpinEditCastUtkaniChange();
    void SpinEditTrestySetyDomaciChange();
    void SpinEditTrestySetyHosteChange();
    void SpinEditTimeoutyDomaciChange();
    void SpinEditTimeoutyHosteChange();
    void PSkoreDomaci();
    void PSkoreHoste();
    void PCastUtkani();
    void PTrestySetyDomaci();
    void PTrestySetyHoste();
    void PTimeoutyDomaci();
    void PTimeoutyHoste();
    void TrestySetyClick(CheckBox *sender);

    // --- Appearance (hlavni_form_appearance.cpp) ---------------------------------------
    void PBarvaCastUtkani(const QColor &color);
    void PBarvaCislice(const QColor &color);
    void PBarvaTrestySety(const QColor &color);
    void PBarvaTimeouty(const QColor &color);
    void PBarvaPozadi(const QColor &color);
    void PanelBarvaCastUtkaniClick();
    void PanelBarvaCisliceClick();
    void PanelBarvaTrestySetyClick();
    void PanelBarvaTimeoutyClick();
    void PanelBarvaPozadiClick();
    void SpinEditVelikostChange();
    void FormResize();
    void PSchovatObnovit();
    void SpeedButtonSchovatObnovitClick();

    // --- Global hotkeys (hlavni_form_hotkeys.cpp) --------------------------------------
    void registerHotkeys();
    // The hints name, for each action, what the operator presses.
    void showHotkeyHints(const HotkeyCombinations &pressed);
    // The match window's menu entry, with the combination that opens the window if any.
    void showMatchEntryHint(const HotkeyCombinations &pressed);
    void unregisterHotkeys();
    // The action of the id a hotkey service reports; an id no action has does nothing.
    void WMHotKey(int id);

    // --- Settings (hlavni_form_settings.cpp) -------------------------------------------
    void NacteniINI();
    void BitBtnNastaveniUlozitClick();

    // --- The board state (hlavni_form_board.cpp) -----------------------------------------
    // What the display shows, published for the views outside the window.
    BoardPublisher *board() const { return m_services.board; }
    // The match as played: what the window's own display, the journal and the log follow.
    // It differs from board() only while a recovery offer waits.
    const BoardPublisher *playedBoard() const { return m_board; }
    // Runs an action from outside the window exactly as its hotkey or the period's arrows.
    void runAction(BoardAction action) override;

    // --- The match's names, timed penalties and horn (hlavni_form_match.cpp) -------------
    QString runMatchAction(const MatchAction &action) override;
    // The base of the timed penalties, fed by the clock's run (PStart, the tick, PStop).
    GameTenths gameTenths;
    // The match window, made with the settings (it keeps its place there) and shown on
    // demand: from the display area's context menu, through its entry, and by its hotkey.
    MatchWindow *matchWindow() const { return m_match.get(); }
    QAction *matchWindowEntry() const { return m_matchEntry; }
    void showMatchWindow();

    // --- The match journal (hlavni_form_journal.cpp) ------------------------------------
    JournalKeeper *journalKeeper() const { return m_journalKeeper; }
    RecoveryWindow *recoveryWindow() const { return m_recovery; }
    void restoreMatch(const JournalEntry &entry);
    // The running match's log, there from construction on (kept on disk only with a
    // journal): the feed and the match window read it.
    MatchLog *matchLog() const { return m_log; }

    const Services &services() const { return m_services; }
    const Environment &environment() const { return m_environment; }
    // Tells the operator of a problem once, in a notice that leaves the clock running and
    // the keyboard where it is, and on standard error.
    void reportProblem(const QString &problem);

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // hlavni_form_layout.cpp: creates every control with its design values, then connects
    // the handlers, so that no handler runs while the design values are assigned.
    void createLayout();
    void connectHandlers();
    // Makes the application process pending events, as handlers that keep the display
    // alive while busy must.
    static void processMessages();
    // The board follows the display: its design values first, then every display write.
    void publishDesignState();
    void connectBoard();
    void publishColor(quint32 BoardState::*field, const QColor &color);
    void startJournal();
    void showRecovery();
    void closeJournal();
    // The log of the restored match goes on where it stopped.
    void resumeLog(bool logHeld);
    void followScoreTyping();
    static constexpr int kTypingPauseMs = 2000;
    // Plays the cue for penalties that have run out and takes them off once they have shown
    // 00:00 for a moment.
    void watchPenalties();
    void addReportPanel();
    void offerReport();

    Services m_services;
    Environment m_environment;
    BoardPublisher *m_board = nullptr;
    ShownBoard *m_shown = nullptr;
    JournalKeeper *m_journalKeeper = nullptr;
    RecoveryWindow *m_recovery = nullptr;
    MatchLog *m_log = nullptr;
    MatchLogWriter *m_logWriter = nullptr;
    PenaltyWatch m_penaltyWatch;
    std::unique_ptr<MatchWindow> m_match;
    QAction *m_matchEntry = nullptr;
    ReportPanel *m_report = nullptr;
    QTimer *m_penaltyLeave = nullptr;
    QString m_applicationTitle;
    bool m_sessionEnding = false;
    // From the end of a period until the kinds have moved on: the notice is shown, then
    // the transition runs. A start asked for meanwhile waits for the next kind.
    enum class EndOfPeriod { None, NoticeShown, MovingOn };
    EndOfPeriod m_endOfPeriod = EndOfPeriod::None;
    bool m_startAfterEnd = false;
};

// The one window of the program, set before its creation step runs.
extern THlavniForm *HlavniForm;
