/*
 * Checks that a CheckBox raises clickEvent once for a real change of its state, whether the mouse,
 * the Space key or setChecked made it, and raises nothing when setChecked leaves the state as it
 * was. A table drives a single box through both cases. The linked pair then depends on that
 * silence: without it, two handlers that set both boxes would keep calling each other.
 */
#include "ui/widgets/check_box.h"

#include <QSignalSpy>
#include <QTest>

class CheckBoxTest : public QObject
{
    Q_OBJECT
private slots:
    void clickEvent_data()
    {
        QTest::addColumn<bool>("initially");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("after");
        QTest::addColumn<int>("raised");

        QTest::newRow("click checks") << false << "click" << true << 1;
        QTest::newRow("click unchecks") << true << "click" << false << 1;
        QTest::newRow("space key") << false << "space" << true << 1;
        QTest::newRow("code checks") << false << "set true" << true << 1;
        QTest::newRow("code unchecks") << true << "set false" << false << 1;
        QTest::newRow("code keeps checked") << true << "set true" << true << 0;
        QTest::newRow("code keeps unchecked") << false << "set false" << false << 0;
    }
    void clickEvent()
    {
        QFETCH(bool, initially);
        QFETCH(QString, action);
        QFETCH(bool, after);
        QFETCH(int, raised);

        CheckBox box;
        box.setText(QStringLiteral("Pozpátku"));
        box.resize(80, 20);
        // Set before the handler is connected, so this preparation leaves nothing in seen.
        box.setChecked(initially);
        QList<bool> seen; // the state the handler finds, proving it runs after the change
        connect(&box, &CheckBox::clickEvent, &box, [&] { seen << box.isChecked(); });

        if (action == QLatin1String("click"))
            QTest::mouseClick(&box, Qt::LeftButton, {}, box.rect().center());
        else if (action == QLatin1String("space"))
            QTest::keyClick(&box, Qt::Key_Space);
        else
            box.setChecked(action == QLatin1String("set true"));

        QCOMPARE(box.isChecked(), after);
        // One comparison covers both the count and the state: the expected list is raised copies
        // of after, so a row with 0 expects an empty list.
        QCOMPARE(seen, QList<bool>(raised, after));
    }

    // Two boxes held in step by one handler, as the window links its pair: the nested run
    // finds nothing left to change.
    void linkedPair()
    {
        CheckBox home;
        CheckBox guest;
        home.setChecked(true);
        guest.setChecked(true);
        QList<CheckBox *> senders;
        auto link = [&](CheckBox *sender) {
            senders << sender;
            const bool checked = sender->isChecked();
            home.setChecked(checked);
            guest.setChecked(checked);
        };
        connect(&home, &CheckBox::clickEvent, &home, [&] { link(&home); });
        connect(&guest, &CheckBox::clickEvent, &guest, [&] { link(&guest); });

        guest.resize(20, 20);
        QTest::mouseClick(&guest, Qt::LeftButton, {}, guest.rect().center());
        QVERIFY(!home.isChecked());
        QVERIFY(!guest.isChecked());
        // The click runs guest's handler first, whose home.setChecked(false) changes home and so
        // nests home's handler. By then both boxes are false, no further setChecked changes
        // anything, and the list ends at two.
        QCOMPARE(senders, (QList<CheckBox *> { &guest, &home }));
    }
};

QTEST_MAIN(CheckBoxTest)
#include "tst_check_box.moc"
