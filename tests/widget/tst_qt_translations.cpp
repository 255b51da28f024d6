// Qt's own texts in the program's boxes and dialogs: English until the start-up loads the
// Czech catalogue, Czech afterwards.

#include "platform/message_box.h"
#include "platform/qt_translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

// The texts of a configured box's buttons, in their order in the box.
QStringList buttonTexts(unsigned flags)
{
    QMessageBox box;
    configureMessageBox(box, QStringLiteral("text"), QStringLiteral("caption"), flags);
    QStringList texts;
    for (QAbstractButton *button : box.buttons())
        texts.append(button->text());
    texts.sort();
    return texts;
}

// The colour dialog as the program opens it: its caption and its buttons' texts.
QStringList colorDialogTexts()
{
    QColorDialog dialog;
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    QStringList texts { dialog.windowTitle() };
    const auto buttons = dialog.findChild<QDialogButtonBox *>()->buttons();
    for (QAbstractButton *button : buttons)
        texts.append(button->text());
    return texts;
}

} // namespace

class TestQtTranslations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void czechAfterLoading()
    {
        namespace Flags = MessageBoxFlags;
        const unsigned question = Flags::YesNo + Flags::IconQuestion;
        // Without the catalogue Qt speaks English: the test would not see a missing load.
        QCOMPARE(buttonTexts(question), (QStringList { "&No", "&Yes" }));
        QVERIFY(colorDialogTexts().contains(QStringLiteral("Cancel")));

        QCOMPARE(installQtTranslations(*qApp), QString());

        QCOMPARE(buttonTexts(question), (QStringList { "&Ano", "&Ne" }));
        QCOMPARE(buttonTexts(Flags::IconError), (QStringList { "OK" }));
        const QStringList dialog = colorDialogTexts();
        QVERIFY2(dialog.contains(QStringLiteral("Zrušit")), qPrintable(dialog.join(u'|')));
        QVERIFY2(!dialog.contains(QStringLiteral("Select Color")), qPrintable(dialog.join(u'|')));
        QCOMPARE(dialog.first(), QStringLiteral("Vybrat barvu"));
    }
};

QTEST_MAIN(TestQtTranslations)
#include "tst_qt_translations.moc"
