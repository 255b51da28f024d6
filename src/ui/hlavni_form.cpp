#include "ui/hlavni_form.h"

#include "board/board_state.h"
#include "board/shown_board.h"
#include "platform/application_title.h"
#include "platform/hotkeys.h"
#include "platform/message_box.h"
#include "platform/problem_notice.h"
#include "platform/process_setup.h"
#include "platform/session_end.h"
#include "record/match_log.h"
#include "ui/match_window.h"
#include "ui/widgets/color_dialog.h"
#include "ui/widgets/image.h"
#include "ui/widgets/label.h"
#include "ui/widgets/panel.h"
#include "ui/widgets/shape.h"
#include "ui/widgets/speed_button.h"
#include "ui/widgets/spin_edit.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <utility>

THlavniForm *HlavniForm = nullptr;

namespace {
const QString kZeroTime = QStringLiteral("00:00.0");
}

THlavniForm::THlavniForm(const Services &services, const Environment &environment,
                         QWidget *parent)
    : QWidget(parent), timeBase(services.time), m_services(services), m_environment(environment)
{
    HlavniForm = this;
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager &) { sessionEndQuery(); });
    }
    new SessionEndWatch([this] { sessionEnded(); }, this);
    // The window writes the match as played; the views read services.board, which shows it
    // (or, while an offer waits, the match a crash left).
    m_board = new BoardPublisher(this);
    if (!m_services.board)
        m_services.board = new BoardPublisher(this);
    m_shown = new ShownBoard(m_board, m_services.board, this);
    createLayout();
    publishDesignState();
    connectHandlers();
    connectBoard();
    // The log takes nothing before it begins, once the settings are in.
    m_log = new MatchLog(this);
    m_log->follow(m_board);
    followScoreTyping();
    FormCreate();
    startJournal();
}

THlavniForm::~THlavniForm()
{
    FormDestroy();
    if (HlavniForm == this)
        HlavniForm = nullptr;
}

void THlavniForm::setApplicationTitle(const QString &title)
{
    m_applicationTitle = title;
    ::setApplicationTitle(this, title);
    if (isMinimized())
        showCaption();
}

void THlavniForm::showCaption()
{
    const QString caption = isMinimized() ? m_applicationTitle : TitulekOkna;
    if (!caption.isEmpty() && windowTitle() != caption)
        setWindowTitle(caption);
}

void THlavniForm::reportProblem(const QString &problem)
{
    if (m_services.problems)
        m_services.problems->report(problem);
    else
        std::fprintf(stderr, "velorina: %s\n", qPrintable(problem));
}

void THlavniForm::processMessages()
{
    QCoreApplication::processEvents();
}

void THlavniForm::FormCreate()
{
    bindThreadToFirstProcessor();

    // The size field starts from the clock's design font; the design value matches, so this
    // normally changes nothing and raises nothing.
    SpinEditVelikost->setValue(Cas->font().pointSize());
    // Each swatch and dialog starts with what the display shows at design time; the display
    // itself keeps its design colours until the settings load applies the configured ones.
    const std::pair<Panel *, ColorDialog *> swatches[] = {
        { PanelBarvaCastUtkani, DialogBarvaCastUtkani },
        { PanelBarvaCislice, DialogBarvaCislice },
        { PanelBarvaTrestySety, DialogBarvaTrestySety },
        { PanelBarvaTimeouty, DialogBarvaTimeouty },
        { PanelBarvaPozadi, DialogBarvaPozadi },
    };
    const QColor shown[] = {
        CastUtkani->fontColor(),
        PanelSkoreCas->fontColor(),
        TrestySetyDomaci->fontColor(),
        ShapeDomaci[1]->brushColor(),
        PanelSkoreCas->color(),
    };
    for (int i = 0; i < 5; ++i) {
        swatches[i].first->setColor(shown[i]);
        swatches[i].second->setColor(shown[i]);
    }
    // The control panel starts shown, its small button offering to hide it.
    SpeedButtonSchovatObnovit->setGlyph(ImageSchovat->picture());
    SpeedButtonSchovatObnovit->setTag(0);

    raiseProcessPriority();

    NazevAplikace = windowTitle();
    NazevVerze = NazevAplikace + QLatin1Char(' ') + VerzeSouboru();
    setWindowTitle(NazevVerze);
    setApplicationTitle(kZeroTime + QStringLiteral(" - ") + NazevAplikace);

    timeBase.readFrequency();
    NacteniINI();
    // The combinations may come from the settings file, found only now.
    registerHotkeys();
}

QString THlavniForm::VerzeSouboru() const
{
    return m_environment.version;
}

void THlavniForm::FormShow()
{
    if (PrvniZobrazeni) {
        StartStop->setFocus(Qt::OtherFocusReason);
        PrvniZobrazeni = false;
        showRecovery();
    }
}

bool THlavniForm::FormCloseQuery()
{
    bool canClose = false;
    const int answer = m_services.messages->show(
        this, tr("Chcete opravdu aplikaci ukončit?"),
        NazevVerze + QStringLiteral(" - ") + tr("ukončení aplikace"),
        MessageBoxFlags::YesNo + MessageBoxFlags::IconWarning + MessageBoxFlags::DefButton2);
    if (answer == MessageBoxResult::Yes) {
        PStop();
        canClose = true;
    }
    return canClose;
}

void THlavniForm::sessionEndQuery()
{
    m_sessionEnding = true;
    // The request is answered by the time the event loop runs again; a session that goes
    // on must ask before the next close.
    QMetaObject::invokeMethod(this, [this] { m_sessionEnding = false; }, Qt::QueuedConnection);
}

void THlavniForm::sessionEnded()
{
    m_sessionEnding = true;
    close();
}

void THlavniForm::FormDestroy()
{
    unregisterHotkeys();
}

bool THlavniForm::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // The native window exists now but is not mapped yet: the taskbar finds both icon names
    // from the first moment on.
    if (event->type() == QEvent::WinIdChange && internalWinId())
        ::setApplicationTitle(this, m_applicationTitle);
    return handled;
}

void THlavniForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        showCaption();
}

void THlavniForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void THlavniForm::closeEvent(QCloseEvent *event)
{
    // A session that ends takes the window with it without the question.
    if (m_sessionEnding || FormCloseQuery()) {
        if (!m_sessionEnding)
            offerReport();
        closeJournal();
        event->accept();
    } else {
        event->ignore();
    }
}

void THlavniForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}
