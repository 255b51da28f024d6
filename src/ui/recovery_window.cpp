#include "ui/recovery_window.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString summaryOf(const JournalEntry &found, const QString &olderAside)
{
    const BoardState &b = found.board;
    const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    const QString older = olderAside.isEmpty()
        ? QString()
        : QStringLiteral("\n\nStarší neobnovený zápas zůstal uložen v souboru %1.").arg(olderAside);
    // The kind named is the one whose values the clock fields held: restore brings it back.
    return QStringLiteral("Program minule neskončil řádně. Zápas, jak byl zapsán %1:\n\n"
                          "Domácí %2 : %3 Hosté\n"
                          "Část utkání: %4\n"
                          "%5: %6\n\n"
                          "Obnovit vrátí tento stav (čas zůstane zastavený), "
                          "Zahodit začne od nuly.%7")
        .arg(czech.toString(found.written.toLocalTime(), QStringLiteral("d. M. yyyy H:mm:ss")))
        .arg(b.home.score)
        .arg(b.guest.score)
        .arg(b.period)
        .arg(timeKindName(TimeKind(found.currentKind)), b.clockFull, older);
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
    m_text->setTextInteractionFlags(Qt::NoTextInteraction);
    auto *buttons = new QDialogButtonBox(this);
    m_restore = buttons->addButton(QStringLiteral("Obnovit"), QDialogButtonBox::AcceptRole);
    m_discard = buttons->addButton(QStringLiteral("Zahodit"), QDialogButtonBox::RejectRole);
    m_restore->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(this, &QDialog::accepted, this, &RecoveryWindow::restoreChosen);
    connect(this, &QDialog::rejected, this, &RecoveryWindow::discardChosen);
}

QString RecoveryWindow::summary() const
{
    return m_text->text();
}
