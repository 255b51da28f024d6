#include "ui/recovery_window.h"

#include "platform/message_box_copy.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <utility>

namespace {

// As the operator named it; an empty name says so rather than leave a blank.
QString nameLine(const QString &side, const QString &name)
{
    return side + QStringLiteral(": ")
        + (name.isEmpty() ? QCoreApplication::translate("RecoveryWindow", "(bez jména)") : name);
}

// The penalties still running, team by team in the order given, with the time each has left.
QString penaltyLines(const BoardState &b)
{
    QString lines;
    const std::pair<QString, const MatchTeam *> teams[]
        = { { QCoreApplication::translate("RecoveryWindow", "Domácí"), &b.homeTeam },
              { QCoreApplication::translate("RecoveryWindow", "Hosté"), &b.guestTeam } };
    for (const auto &[side, team] : teams) {
        for (const TimedPenalty &penalty : team->timedPenalties) {
            if (hasRunOut(penalty, b.gameTenths))
                continue;
            const QString player = penalty.player
                ? QCoreApplication::translate("RecoveryWindow", "č. %1").arg(penalty.player)
                : QCoreApplication::translate("RecoveryWindow", "bez čísla");
            lines += QCoreApplication::translate("RecoveryWindow", "\n%1 %2: zbývá %3")
                         .arg(side, player, penaltyText(remainingTenths(penalty, b.gameTenths)));
        }
    }
    return lines.isEmpty() ? QCoreApplication::translate("RecoveryWindow", " žádné") : lines;
}

QString summaryOf(const JournalEntry &found, const QString &olderAside)
{
    const BoardState &b = found.board;
    const QString older = olderAside.isEmpty()
        ? QString()
        : QCoreApplication::translate(
            "RecoveryWindow", "\n\nStarší neobnovený zápas zůstal uložen v souboru %1.")
              .arg(olderAside);
    // The kind named is the one whose values the clock fields held: restore brings it back.
    return QCoreApplication::translate("RecoveryWindow",
        "Program minule neskončil řádně. Zápas, jak byl zapsán %1:\n\n"
        "%2\n%3\n"
        "Domácí %4 : %5 Hosté\n"
        "Část utkání: %6\n"
        "%7: %8\n"
        "Tresty na čas:%9\n\n"
        "Obnovit vrátí tento stav (čas zůstane zastavený), "
        "Zahodit začne od nuly.%10")
        .arg(QLocale().toString(found.written.toLocalTime(),
                 //: The time the match was written, as a QDateTime format.
                 QCoreApplication::translate("RecoveryWindow", "d. M. yyyy H:mm:ss")),
            nameLine(QCoreApplication::translate("RecoveryWindow", "Domácí"), b.homeTeam.name),
            nameLine(QCoreApplication::translate("RecoveryWindow", "Hosté"), b.guestTeam.name))
        .arg(b.home.score)
        .arg(b.guest.score)
        .arg(b.period)
        .arg(timeKindName(TimeKind(found.currentKind)), b.clockFull, penaltyLines(b), older);
}

} // namespace

RecoveryWindow::RecoveryWindow(
    const JournalEntry &found, const QString &olderAside, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(title());
    setModal(false);
    // A window that does not take the focus is put below the active one by some window
    // managers (openbox): only the layer above the others keeps it in sight.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // START keeps the keyboard: Space must still start the clock while this is up.
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_text = new QLabel(summaryOf(found, olderAside), this);
    // The names come from the journal: never read as markup.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setTextInteractionFlags(Qt::NoTextInteraction);
    auto *buttons = new QDialogButtonBox(this);
    m_restore = buttons->addButton(tr("Obnovit"), QDialogButtonBox::AcceptRole);
    m_discard = buttons->addButton(tr("Zahodit"), QDialogButtonBox::RejectRole);
    m_restore->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(this, &QDialog::accepted, this, &RecoveryWindow::restoreChosen);
    connect(this, &QDialog::rejected, this, &RecoveryWindow::discardChosen);
    // As in the program's boxes: the offered match can be pasted into a report.
    auto *copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, [this, buttons] {
        QGuiApplication::clipboard()->setText(
            copiedWindowText(windowTitle(), summary(), buttons->buttons()));
    });
}

QString RecoveryWindow::summary() const
{
    return m_text->text();
}
