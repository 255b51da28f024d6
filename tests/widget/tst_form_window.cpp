#include "support/clock_form.h"

#include <QCoreApplication>
#include <QTest>

// The main window as the desktop sees it: its state across the end of a period, the
// session manager's request, and the caption while minimised.
class TestFormWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A window minimised from any state comes back in that state when the period ends.
    void endOfPeriodRestoresTheEarlierState_data()
    {
        QTest::addColumn<Qt::WindowStates>("state");
        QTest::newRow("normal") << Qt::WindowStates(Qt::WindowNoState);
        QTest::newRow("maximised") << Qt::WindowStates(Qt::WindowMaximized);
        QTest::newRow("full screen") << Qt::WindowStates(Qt::WindowFullScreen);
    }
    void endOfPeriodRestoresTheEarlierState()
    {
        QFETCH(Qt::WindowStates, state);
        FormFixture fixture;
        THlavniForm &form = createClockForm(fixture);
        form.setWindowState(state);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        setClock(form, QStringLiteral("00:00.0"), QStringLiteral("00:00.5"), false);
        form.PStartStop();
        form.setWindowState(form.windowState() | Qt::WindowMinimized);
        QTRY_VERIFY(form.isMinimized());

        Qt::WindowStates whileOpen = Qt::WindowMinimized;
        fixture.messages.whileOpen = [&] { whileOpen = form.windowState() & ~Qt::WindowActive; };
        tickAt(fixture, 500);
        QCOMPARE(fixture.messages.shown.size(), 1);
        QCOMPARE(whileOpen, state);
        QCOMPARE(form.windowState() & ~Qt::WindowActive, state);
        QVERIFY(form.isVisible());
    }

    // A log-off that was cancelled leaves the close question on: the next close asks, and
    // a Yes stops the clock.
    void closesAskAgainAfterTheSessionRequest()
    {
        FormFixture fixture;
        THlavniForm &form = createClockForm(fixture);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.PStartStop();

        // During the request a close goes without the question and the clock runs on.
        form.sessionEndQuery();
        QVERIFY(form.close());
        QVERIFY(fixture.messages.shown.isEmpty());
        QVERIFY(form.Timer1->isActive());

        // The request returned; the session goes on with the window shown again.
        QCoreApplication::processEvents();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        fixture.messages.answers.enqueue(MessageBoxResult::No);
        fixture.messages.answers.enqueue(MessageBoxResult::Yes);
        QVERIFY(!form.close());
        QCOMPARE(fixture.messages.shown.size(), 1);
        QVERIFY(form.isVisible());
        QVERIFY(form.Timer1->isActive());
        QVERIFY(form.close());
        // The question, then the played match's report offered.
        QCOMPARE(fixture.messages.shown.size(), 3);
        QCOMPARE(
            fixture.messages.shown[1].text, QStringLiteral("Chcete opravdu aplikaci ukončit?"));
        QVERIFY(!form.Timer1->isActive());
    }

    // The session does end: the window goes at once, with no question and no report
    // offered, and the clock is not stopped; also when the request that came before has
    // returned already, as it has on Windows by the time the end is told.
    void sessionEndClosesWithoutAsking_data()
    {
        QTest::addColumn<bool>("requestReturned");
        QTest::newRow("without a request") << false;
        QTest::newRow("after the request returned") << true;
    }
    void sessionEndClosesWithoutAsking()
    {
        QFETCH(bool, requestReturned);
        FormFixture fixture;
        THlavniForm &form = createClockForm(fixture);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.PStartStop();
        if (requestReturned) {
            form.sessionEndQuery();
            QCoreApplication::processEvents();
        }

        form.sessionEnded();

        QVERIFY(!form.isVisible());
        QVERIFY(fixture.messages.shown.isEmpty());
        QVERIFY(form.Timer1->isActive());
    }

    // Minimised, the window's name is the running clock, whole seconds while it runs and
    // with its tenths once stopped; restored, it is the caption again at once.
    void minimisedNameFollowsTheClock()
    {
        FormFixture fixture;
        THlavniForm &form = createClockForm(fixture);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QString caption = form.TitulekOkna;
        QVERIFY(caption.startsWith(QStringLiteral("Velorina " VELORINA_VERSION " - ")));
        QCOMPARE(form.windowTitle(), caption);
        const QString iconText = form.windowIconText();

        setClock(form, QStringLiteral("00:00.0"), QStringLiteral("99:59.9"), false);
        form.PStartStop();
        tickAt(fixture, 300);
        // Not minimised: the caption never shows the clock.
        QCOMPARE(form.windowTitle(), caption);

        form.setWindowState(Qt::WindowMinimized);
        QTRY_VERIFY(form.isMinimized());
        QCOMPARE(form.windowTitle(), QStringLiteral("00:00 - Velorina"));
        tickAt(fixture, 1000);
        QCOMPARE(form.windowTitle(), QStringLiteral("00:01 - Velorina"));
        tickAt(fixture, 1500);
        QCOMPARE(form.windowTitle(), QStringLiteral("00:01 - Velorina"));
        tickAt(fixture, 2000);
        QCOMPARE(form.windowTitle(), QStringLiteral("00:02 - Velorina"));
        // The icon name is the application title, as before.
        QCOMPARE(form.windowIconText(), QStringLiteral("00:02 - Velorina"));

        form.setWindowState(Qt::WindowNoState);
        QTRY_VERIFY(!form.isMinimized());
        QCOMPARE(form.windowTitle(), caption);
        tickAt(fixture, 3000);
        QCOMPARE(form.windowTitle(), caption);

        tickAt(fixture, 3400);
        form.PStartStop();
        form.setWindowState(Qt::WindowMinimized);
        QTRY_VERIFY(form.isMinimized());
        QCOMPARE(form.windowTitle(), QStringLiteral("00:03.4 - Velorina"));
        QVERIFY(iconText != form.windowIconText());
    }
};

QTEST_MAIN(TestFormWindow)
#include "tst_form_window.moc"
