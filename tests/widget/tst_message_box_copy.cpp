// Ctrl+C in a message box copies its caption, text and buttons, as a Windows box does.

#include "platform/message_box.h"
#include "platform/message_box_copy.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QShortcut>
#include <QTest>

// Compares the copied text twice per row: first as returned by copiedBoxText, then as found on the
// clipboard after the real key press.
class TestMessageBoxCopy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void copied_data()
    {
        QTest::addColumn<unsigned>("flags");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The rule carries its own line break and stands before the caption, after it, after the
        // text and at the end. Each button name is followed by three spaces, the last one too.
        const QString rule = QStringLiteral("---------------------------\n");
        QTest::newRow("failed save")
            << unsigned(MessageBoxFlags::IconError)
            << QStringLiteral("Chyba při ukládání do souboru: \"/a.ini\"!\n\nChyba: E x")
            << rule + "Velorina - kritická chyba\n" + rule
                + "Chyba při ukládání do souboru: \"/a.ini\"!\n\nChyba: E x\n" + rule + "OK   \n"
                + rule;
        QTest::newRow("question, mnemonics dropped")
            << unsigned(MessageBoxFlags::YesNo + MessageBoxFlags::IconQuestion)
            << QStringLiteral("Chcete?")
            << rule + "Velorina - kritická chyba\n" + rule + "Chcete?\n" + rule + "Yes   No   \n"
                + rule;
    }
    void copied()
    {
        QFETCH(unsigned, flags);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QMessageBox box;
        configureMessageBox(box, text, QStringLiteral("Velorina - kritická chyba"), flags);
        QCOMPARE(copiedBoxText(box), expected);
        // Configured twice, the box still has one shortcut: two would be ambiguous and do
        // nothing.
        configureMessageBox(box, text, QStringLiteral("Velorina - kritická chyba"), flags);
        // findChildren searches the whole tree below the box, so a second shortcut on a nested
        // widget would be counted as well.
        QCOMPARE(box.findChildren<QShortcut *>().size(), 1);

        // The keys themselves, on the box as shown.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        box.setWindowModality(Qt::NonModal);
        box.show();
        box.activateWindow();
        // A QShortcut by default matches only while its window is active, so the key must wait for
        // activation, not just for the box to appear.
        QVERIFY(QTest::qWaitForWindowActive(&box));
        QVERIFY(box.focusWidget());
        // Sent to the focused child, as real typing would be. The clipboard held "before" until
        // now, so a key that does nothing fails the comparison.
        QTest::keyClick(box.focusWidget(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    }
};

QTEST_MAIN(TestMessageBoxCopy)
#include "tst_message_box_copy.moc"
