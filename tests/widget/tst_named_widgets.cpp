// The layout's name lookup: a name that the layout tables use but no control carries stops
// the program with the name in the message, in a release build as much as in a debug one.

#include "clock/error.h"
#include "ui/named_widgets.h"

#include <QTest>
#include <QWidget>

class TestNamedWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void find_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("found"); // empty: none
        QTest::newRow("known") << "PanelCas"
                               << "PanelCas";
        QTest::newRow("another known") << "Cas"
                                       << "Cas";
        QTest::newRow("mistyped") << "PanelCass" << QString();
        QTest::newRow("case differs") << "panelcas" << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void find()
    {
        QFETCH(QString, name);
        QFETCH(QString, found);
        QWidget panel;
        panel.setObjectName(QStringLiteral("PanelCas"));
        QWidget clock(&panel);
        clock.setObjectName(QStringLiteral("Cas"));
        NamedWidgets byName;
        byName.insert(&panel);
        byName.insert(&clock);

        if (!found.isEmpty()) {
            QWidget *widget = byName.find(name);
            QVERIFY(widget);
            QCOMPARE(widget->objectName(), found);
            QCOMPARE(byName.find(name.toUtf8().constData()), widget);
            return;
        }
        bool thrown = false;
        try {
            byName.find(name.toUtf8().constData());
        } catch (const Error &error) {
            thrown = true;
            QCOMPARE(error.kind(), QStringLiteral("ELayoutError"));
            QVERIFY2(
                error.message().endsWith(QStringLiteral(": ") + name), qPrintable(error.message()));
            // What an uncaught exception prints names the control too.
            QVERIFY(QString::fromUtf8(error.what()).endsWith(QStringLiteral(": ") + name));
        }
        QVERIFY(thrown);
    }
};

QTEST_MAIN(TestNamedWidgets)
#include "tst_named_widgets.moc"
