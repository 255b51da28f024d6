#pragma once

#include "board/journal.h"

#include <QDialog>

class QLabel;
class QPushButton;

// Offers the match an unclean end left in the journal. It stays above the other windows, so
// that it is seen before anything else, yet shows without taking the keyboard focus, so that
// START keeps it; Return restores once the operator has clicked into it, Ctrl+C copies what it
// offers. Closing it any other way counts as Zahodit.
class RecoveryWindow : public QDialog
{
    Q_OBJECT
public:
    // `olderAside` names the file of an older unanswered match set aside for this one.
    RecoveryWindow(const JournalEntry &found, const QString &olderAside, QWidget *parent = nullptr);

    QPushButton *restoreButton() const { return m_restore; }
    QPushButton *discardButton() const { return m_discard; }
    QString summary() const;

    static QString title() { return tr("Velorina - obnovení zápasu"); }

signals:
    void restoreChosen();
    void discardChosen();

private:
    QLabel *m_text = nullptr;
    QPushButton *m_restore = nullptr;
    QPushButton *m_discard = nullptr;
};
