#include "platform/message_box_copy.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QShortcut>

QString copiedBoxText(const QMessageBox &box)
{
    const QString rule = QStringLiteral("---------------------------\n");
    QString buttons;
    for (const QAbstractButton *button : box.buttons())
        buttons += QString(button->text()).remove(u'&') + QStringLiteral("   ");
    return rule + box.windowTitle() + u'\n' + rule + box.text() + u'\n' + rule + buttons + u'\n'
        + rule;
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
