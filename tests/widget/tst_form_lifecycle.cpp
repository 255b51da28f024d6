#include "support/fakes.h"
#include "ui/widgets/label.h"
#include "ui/widgets/time_edit.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

// The window's life: its titles as it is created, the first focus, the close question and
// the release of the hotkeys.
class TestFormLifecycle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void titlesAfterCreation_data();
    void titlesAfterCreation();
    void firstShowFocusesStartOnlyOnce();
    void closeQuestion_data();
    void closeQuestion();
    void noKeepsARunningClockWithoutAGap();
    void destructionReleasesAllHotkeys();
};

void TestFormLifecycle::titlesAfterCreation_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("nazevVerze");

    QTest::newRow("compiled version")
        << QStringLiteral(VELORINA_VERSION) << QStringLiteral("Velorina " VELORINA_VERSION);
    // An unreadable version leaves the space, so captions read "Velorina  - ...".
    QTest::newRow("no version") << ""
                                << "Velorina ";
}

void TestFormLifecycle::titlesAfterCreation()
{
    QFETCH(QString, version);
    QFETCH(QString, nazevVerze);

    FormFixture fixture;
    fixture.environment.version = version;
    THlavniForm &form = fixture.create();

    QCOMPARE(form.NazevAplikace, QStringLiteral("Velorina"));
    QCOMPARE(form.NazevVerze, nazevVerze);
    // The settings file beside the program does not exist here.
    QCOMPARE(form.windowTitle(), nazevVerze + QStringLiteral(" - velorina.ini (nenalezen)"));
    QCOMPARE(form.applicationTitle(), QStringLiteral("00:00.0 - Velorina"));
    QVERIFY(form.windowTitle() != form.applicationTitle());
}

void TestFormLifecycle::firstShowFocusesStartOnlyOnce()
{
    FormFixture fixture;
    THlavniForm &form = fixture.create();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    QTRY_COMPARE(form.focusWidget(), static_cast<QWidget *>(form.StartStop));
    QVERIFY(!form.PrvniZobrazeni);

    // Another show keeps the focus where the operator left it.
    form.MaskEditStopCas->setFocus();
    form.hide();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.focusWidget(), static_cast<QWidget *>(form.MaskEditStopCas));
}

void TestFormLifecycle::closeQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");

    QTest::newRow("yes") << int(MessageBoxResult::Yes) << true;
    QTest::newRow("no") << int(MessageBoxResult::No) << false;
}

void TestFormLifecycle::closeQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);

    FormFixture fixture;
    THlavniForm &form = fixture.create();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.StartStopClick(); // running
    QVERIFY(form.Timer1->isActive());
    fixture.time.advanceMs(1234);
    form.Timer1Timer();

    fixture.messages.answers.enqueue(answer);
    QCOMPARE(form.close(), closes);

    // Closing after a played match offers its report next (the scripted answer: No).
    QCOMPARE(fixture.messages.shown.size(), closes ? 2 : 1);
    const auto &box = fixture.messages.shown.first();
    QCOMPARE(box.text, QStringLiteral("Chcete opravdu aplikaci ukončit?"));
    QCOMPARE(box.caption, QStringLiteral("Velorina " VELORINA_VERSION " - ukončení aplikace"));
    QCOMPARE(box.flags, 0x0134u);
    if (closes) {
        QVERIFY(fixture.messages.shown[1].text.startsWith(
            QStringLiteral("Uložit protokol zápasu (CSV a PDF) do složky")));
        QCOMPARE(fixture.messages.shown[1].caption,
            QStringLiteral("Velorina " VELORINA_VERSION " - dotaz"));
    }

    QCOMPARE(form.isVisible(), !closes);
    QCOMPARE(form.Timer1->isActive(), !closes);
    if (closes) {
        // Stopped first: the big clock shows the start text with its tenths.
        QCOMPARE(form.Cas->caption(), QStringLiteral("00:01.2"));
        QCOMPARE(form.StartStop->text(), QStringLiteral("START"));
    }
}

void TestFormLifecycle::noKeepsARunningClockWithoutAGap()
{
    FormFixture fixture;
    THlavniForm &form = fixture.create();
    form.show();
    form.StartStopClick();

    // Time passes while the question waits; the clock goes on from its start stamp.
    fixture.messages.whileOpen = [&] {
        fixture.time.advanceMs(5000);
        form.Timer1Timer();
    };
    fixture.messages.answers.enqueue(MessageBoxResult::No);
    QVERIFY(!form.close());

    fixture.time.advanceMs(300);
    form.Timer1Timer();
    QVERIFY(form.Timer1->isActive());
    QCOMPARE(form.MaskEditStartCas->fieldText(), QStringLiteral("00:05.3"));
}

void TestFormLifecycle::destructionReleasesAllHotkeys()
{
    FormFixture fixture;
    fixture.create();
    QCOMPARE(fixture.hotkeys.registered.size(), 23);
    fixture.form.reset();
    QList<int> all;
    for (int id = 1; id <= 23; ++id)
        all.append(id);
    QCOMPARE(fixture.hotkeys.unregistered, all);
    QVERIFY(fixture.hotkeys.registered.isEmpty());
}

QTEST_MAIN(TestFormLifecycle)
#include "tst_form_lifecycle.moc"
