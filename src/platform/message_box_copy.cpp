#include "platform/message_box_copy.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QShortcut>

QString copiedWindowText(
    const QString &caption, const QString &text, const QList<QAbstractButton *> &buttons)
{
    const QString rule = QStringLiteral("---------------------------\n");
    QString names;
    for (const QAbstractButton *button : buttons)
        names += QString(button->text()).remove(u'&') + QStringLiteral("   ");
    return rule + caption + u'\n' + rule + text + u'\n' + rule + names + u'\n' + rule;
}

QString copiedBoxText(const QMessageBox &box)
{
    return copiedWindowText(box.windowTitle(), box.text(), box.buttons());
}

void addCopyShortcut(QMessageBox &box)
{
    const QString name = QStringLiteral("copyShortcut");
    if (box.findChild<QShortcut *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *copy = new QShortcut(QKeySequence::Copy, &box);
    copy->setObjectName(name);
    QObject::connect(copy, &QShortcut::activated, &box,
        [&box] { QGuiApplication::clipboard()->setText(copiedBoxText(box)); });
}
