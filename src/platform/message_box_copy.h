#pragma once

#include <QList>
#include <QString>

class QAbstractButton;
class QMessageBox;

// Ctrl+C in a box puts its caption, text and buttons on the clipboard, laid out as a Windows
// message box does, so that an operator can paste an error into a report. Qt's boxes do it
// only on Windows.
void addCopyShortcut(QMessageBox &box);

// What Ctrl+C puts on the clipboard: the caption, the text and the buttons' texts (without
// their mnemonic marks), each between lines of dashes.
QString copiedBoxText(const QMessageBox &box);
// The same for any window with a caption, a text and buttons.
QString copiedWindowText(
    const QString &caption, const QString &text, const QList<QAbstractButton *> &buttons);
