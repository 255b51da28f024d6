/*
 * Exports match reports through ReportPanel into a temporary folder and checks the files, the
 * result text and the folder kept for next time. makePanel() gives the panel functions that read
 * the members of the test object, so a test steers a living panel by changing m_current, m_past or
 * m_chosen. init() resets those members and picks the state folder before each run. The remembered
 * folder is kept on disk for a state folder and settings path, which is why a second panel made in
 * the same test finds it again.
 */
#include "report/match_csv.h"
#include "settings/state_files.h"
#include "support/fakes.h"
#include "support/sample_match.h"
#include "ui/report_panel.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// No file is read from this path here; it tells apart what is remembered for different settings
// files.
const QString kSettings = QStringLiteral("/hala/velorina.ini");
// The file name expected for SampleMatch::record(): the day, the home team and the visitors. The
// tests add ".csv" or ".pdf".
const QString kBase = QStringLiteral("2026-03-14 HC Škoda Plzeň, _B_ - Ďáblové Čížkovice");

// Hidden files are listed too, so a leftover starting with a dot would fail a comparison. Sorting
// by name puts .csv before .pdf. A folder that does not exist gives an empty list, so this can be
// polled before an export has made the folder.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class TestReportPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function, and again before each row of a test with data.
    void init();
    void startsInTheDocumentsFolderThenTheRememberedOne();
    void exportsByKeyboardAlone_data();
    void exportsByKeyboardAlone();
    void saysWhyAFolderRefuses();
    void exportsAPastMatch();
    void exportsInTheChosenLanguage();
    void offersTheReportAtClosing();

private:
    std::unique_ptr<ReportPanel> makePanel();

    // One folder serves the whole run and is removed with the test object. Tests therefore use
    // different names inside it.
    QTemporaryDir m_dir;
    QString m_state;
    QString m_documents;
    MatchRecord m_current;
    // Past matches as a label and a function that loads the record; an empty result from it means
    // the match cannot be read.
    QList<ReportPanel::Choice> m_past;
    QString m_chosen;
};

void TestReportPanel::init()
{
    // Named after the test function, so no folder remembered by one test is offered in another.
    // Rows of the same test do share it: a later row starts with the folder the row before it
    // exported to.
    m_state = m_dir.filePath(QStringLiteral("state-%1").arg(QTest::currentTestFunction()));
    m_documents = m_dir.filePath(QStringLiteral("Dokumenty"));
    QDir().mkpath(m_documents);
    // Set anew each time, since one of the tests removes the variable.
    qputenv("XDG_DOCUMENTS_DIR", m_documents.toUtf8());
    m_current = SampleMatch::record();
    m_past.clear();
    m_chosen.clear();
}

std::unique_ptr<ReportPanel> TestReportPanel::makePanel()
{
    ReportPanel::Sources sources;
    // The functions capture this and read the members when called, so the panel must not outlive
    // the test object.
    sources.current = [this] { return m_current; };
    sources.past = [this] { return m_past; };
    sources.stateFolder = m_state;
    sources.settingsPath = kSettings;
    sources.chooseFolder = [this](QWidget *, const QString &) { return m_chosen; };
    return std::make_unique<ReportPanel>(sources);
}

void TestReportPanel::startsInTheDocumentsFolderThenTheRememberedOne()
{
    // The field shows a folder as the system writes it (backslashes on Windows).
    QCOMPARE(makePanel()->folder(), QDir::toNativeSeparators(m_documents));
    // Without the variable the folder depends on the system, so the test asks just that there is
    // one.
    qunsetenv("XDG_DOCUMENTS_DIR");
    QVERIFY(!makePanel()->folder().isEmpty());

    // Chosen in the dialog: kept in the state folder, not in the settings file.
    const QString chosen = m_dir.filePath(QStringLiteral("Protokoly"));
    // Nothing creates this folder here: choosing it is enough for it to be shown and remembered.
    m_chosen = chosen;
    {
        auto panel = makePanel();
        panel->ButtonVybrat->click();
        QCOMPARE(panel->folder(), QDir::toNativeSeparators(chosen));
    }
    // The file holds the path as Qt writes it, with forward slashes, in UTF-8 and ended by a
    // newline; the native form is for the field alone. A missing file reads as empty and fails the
    // comparison.
    QCOMPARE(StateFile(m_state, kSettings, QStringLiteral("protokoly")).read().value_or(""),
        chosen.toUtf8() + '\n');
    QCOMPARE(makePanel()->folder(), QDir::toNativeSeparators(chosen));
    // A dialog closed without a choice changes nothing.
    m_chosen.clear();
    auto panel = makePanel();
    panel->ButtonVybrat->click();
    QCOMPARE(panel->folder(), QDir::toNativeSeparators(chosen));
    // Another settings file has its own.
    ReportPanel::Sources other;
    // The match and dialog functions stay unset, so making a panel and asking for its folder must
    // work without them.
    other.stateFolder = m_state;
    other.settingsPath = QStringLiteral("/jina/hala.ini");
    // The variable was removed above and has to be back, or the expected Documents folder would
    // not be the one offered.
    qputenv("XDG_DOCUMENTS_DIR", m_documents.toUtf8());
    QCOMPARE(ReportPanel(other).folder(), QDir::toNativeSeparators(m_documents));
}

void TestReportPanel::exportsByKeyboardAlone_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("Enter in the folder: both")
        << int(Qt::Key_Return) << QStringList { kBase + ".csv", kBase + ".pdf" };
    QTest::newRow("Alt+E: both") << int(Qt::Key_E)
                                 << QStringList { kBase + ".csv", kBase + ".pdf" };
    QTest::newRow("Alt+C: the CSV") << int(Qt::Key_C) << QStringList { kBase + ".csv" };
    QTest::newRow("Alt+F: the PDF") << int(Qt::Key_F) << QStringList { kBase + ".pdf" };
}

void TestReportPanel::exportsByKeyboardAlone()
{
    QFETCH(int, key);
    QFETCH(QStringList, files);
    // Each row has its own folder, so files of an earlier row cannot satisfy a later one. The
    // folder is not made here; the export has to create it.
    const QString target = m_dir.filePath(QStringLiteral("ven-%1").arg(QTest::currentDataTag()));
    auto panel = makePanel();
    panel->show();
    panel->activateWindow();
    // Keyboard shortcuts work in the active window, so the keys below must wait for it.
    QVERIFY(QTest::qWaitForWindowActive(panel.get()));

    // Alt+K reaches the folder; what is typed there is the folder.
    QTest::keyClick(panel.get(), Qt::Key_K, Qt::AltModifier);
    QTRY_VERIFY(panel->EditSlozka->hasFocus());
    // The field already holds the offered folder; selecting it makes the typed path replace it and
    // not join it.
    panel->EditSlozka->selectAll();
    QTest::keyClicks(panel->EditSlozka, target);
    if (key == Qt::Key_Return)
        QTest::keyClick(panel->EditSlozka, Qt::Key_Return);
    else
        QTest::keyClick(panel.get(), Qt::Key(key), Qt::AltModifier);

    // A button's mnemonic clicks it as a press would, a moment later.
    QTRY_COMPARE(filesIn(target), files);
    QVERIFY2(panel->LabelVysledek->text().startsWith(QStringLiteral("Uloženo do ") + target),
        qPrintable(panel->LabelVysledek->text()));
    for (const QString &file : files)
        QVERIFY(panel->LabelVysledek->text().contains(file));
    // The CSV sorts first wherever it is written, so the other branch is taken by the Alt+F row
    // alone.
    if (files.first().endsWith(QStringLiteral(".csv"))) {
        QFile csv(QDir(target).filePath(files.first()));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QCOMPARE(csv.readAll(), matchCsv(m_current));
    } else {
        QFile pdf(QDir(target).filePath(files.first()));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.readAll().startsWith("%PDF-"));
    }
    // The folder that worked is the one offered next time.
    QCOMPARE(makePanel()->folder(), QDir::toNativeSeparators(target));
}

void TestReportPanel::saysWhyAFolderRefuses()
{
#ifndef Q_OS_UNIX
    QSKIP("a folder no one may write needs an access list; Wine keeps to Unix modes, which the "
          "superuser running these tests passes");
#endif
    const QString locked = m_dir.filePath(QStringLiteral("zamceno"));
    QVERIFY(QDir().mkpath(locked));
    // The owner may list and enter the folder but not create anything in it.
    QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    auto panel = makePanel();
    panel->setFolder(locked);
    // The two values choose the CSV and the PDF, in that order; { true, false } further down
    // writes the CSV alone.
    QVERIFY(!panel->exportChosen({ true, true }).ok());
    QVERIFY(filesIn(locked).isEmpty());
    QCOMPARE(panel->LabelVysledek->text(),
        QStringLiteral("Protokol nelze uložit: do složky %1 nelze zapisovat (nemáte oprávnění)")
            .arg(locked));
    // Nothing kept of a folder that did not work; what was typed stays for mending.
    QVERIFY(!StateFile(m_state, kSettings, QStringLiteral("protokoly")).read());
    QCOMPARE(panel->folder(), QDir::toNativeSeparators(locked));

    // A plain file in place of a folder gets its own reason, different from the one for missing
    // rights.
    const QString file = m_dir.filePath(QStringLiteral("soubor.txt"));
    QFile made(file);
    QVERIFY(made.open(QIODevice::WriteOnly));
    made.close();
    panel->setFolder(file);
    QVERIFY(!panel->exportChosen({ true, false }).ok());
    QVERIFY(panel->LabelVysledek->text().endsWith(QStringLiteral("není složka")));
    QFile::setPermissions(
        locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void TestReportPanel::exportsAPastMatch()
{
    MatchRecord earlier = SampleMatch::record();
    earlier.homeName = QStringLiteral("Minulí");
    // Seven days before 14 March 2026 is 7 March, the day expected in the file name below.
    earlier.began = earlier.began.addDays(-7);
    m_past = { { QStringLiteral("7. 3. 2026 18:00 Minulí – Ďáblové Čížkovice 3 : 2"),
                   [earlier] { return std::optional(earlier); } },
        { QStringLiteral("nečitelný"), [] { return std::optional<MatchRecord>(); } } };
    auto panel = makePanel();
    // The match being played is item 0 and the past ones follow, so m_past[0] is item 1 and the
    // unreadable match is item 2.
    QCOMPARE(panel->ComboZapas->count(), 3);
    QCOMPARE(panel->ComboZapas->itemText(0), QStringLiteral("Tento zápas"));
    QCOMPARE(panel->ComboZapas->itemText(1), m_past[0].label);

    const QString target = m_dir.filePath(QStringLiteral("minule"));
    panel->setFolder(target);
    panel->ComboZapas->setCurrentIndex(1);
    QVERIFY(panel->exportChosen({ true, false }).ok());
    const QString name = QStringLiteral("2026-03-07 Minulí - Ďáblové Čížkovice.csv");
    QCOMPARE(filesIn(target), QStringList { name });
    QFile csv(QDir(target).filePath(name));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QCOMPARE(csv.readAll(), matchCsv(earlier));

    panel->ComboZapas->setCurrentIndex(2);
    QVERIFY(!panel->exportChosen({ true, true }).ok());
    QCOMPARE(
        panel->LabelVysledek->text(), QStringLiteral("Protokol nelze uložit: zápas nelze načíst"));
    // The failed export neither adds a file nor touches the list of those written for the other
    // match.
    QCOMPARE(filesIn(target), QStringList { name });

    // A list read again keeps the choice.
    panel->refreshPast();
    QCOMPARE(panel->ComboZapas->currentIndex(), 2);
}

// The record's language is the program's until the operator picks another for it.
void TestReportPanel::exportsInTheChosenLanguage()
{
    auto panel = makePanel();
    QCOMPARE(panel->ComboJazyk->currentData().toString(), languageCode(programLanguage()));
    const QString target = m_dir.filePath(QStringLiteral("jazyky"));
    panel->setFolder(target);
    for (const Language language : { Language::English, Language::Czech }) {
        // Found by its language code, so the test does not depend on the order or wording of the
        // items.
        panel->ComboJazyk->setCurrentIndex(panel->ComboJazyk->findData(languageCode(language)));
        QVERIFY(panel->exportChosen({ true, false }).ok());
        const QStringList files = filesIn(target);
        // The file of the round before was removed, so the one file found must come from this
        // export.
        QCOMPARE(files.size(), 1);
        QFile csv(QDir(target).filePath(files.first()));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QCOMPARE(csv.readAll(), matchCsv(m_current, language));
        csv.close(); // Windows removes no open file
        QVERIFY(QFile::remove(csv.fileName()));
    }
    // If both languages gave the same bytes, the comparisons in the loop could not tell whether
    // the choice was used.
    QVERIFY(matchCsv(m_current, Language::English) != matchCsv(m_current, Language::Czech));
}

void TestReportPanel::offersTheReportAtClosing()
{
    ScriptedMessageBox messages;
    const QString caption = QStringLiteral("Velorina 1.0");
    auto panel = makePanel();
    const QString target = m_dir.filePath(QStringLiteral("pri-zavreni"));
    panel->setFolder(target);

    // Nothing played: nothing asked.
    m_current = MatchRecord {};
    // A record that holds nothing but a team's name does not count as a played match.
    m_current.events = { SampleMatch::named(Team::Home, QStringLiteral("Jen jméno")) };
    panel->offerAtClose(messages, nullptr, caption);
    QVERIFY(messages.shown.isEmpty());

    // Played: asked; No writes nothing.
    m_current = SampleMatch::record();
    // Each box shown needs its answer queued beforehand. Where no box is expected none is queued,
    // and the count of shown boxes is checked.
    messages.answers.enqueue(MessageBoxResult::No);
    panel->offerAtClose(messages, nullptr, caption);
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown[0].text,
        QStringLiteral("Uložit protokol zápasu (CSV a PDF) do složky \"%1\"?")
            .arg(QDir::toNativeSeparators(target)));
    QCOMPARE(messages.shown[0].caption, caption + QStringLiteral(" - dotaz"));
    QCOMPARE(
        messages.shown[0].flags, unsigned(MessageBoxFlags::YesNo + MessageBoxFlags::IconQuestion));
    // Neither the question nor the answer No may create the folder.
    QVERIFY(!QFileInfo::exists(target));

    // Yes writes both.
    messages.answers.enqueue(MessageBoxResult::Yes);
    panel->offerAtClose(messages, nullptr, caption);
    QCOMPARE(messages.shown.size(), 2);
    QCOMPARE(filesIn(target), (QStringList { kBase + ".csv", kBase + ".pdf" }));

    // Written and unchanged since: not asked again; changed: asked again.
    panel->offerAtClose(messages, nullptr, caption);
    QCOMPARE(messages.shown.size(), 2);
    // One more event makes the record differ from the one exported, so the next closing asks
    // again.
    m_current.events.append(SampleMatch::at(2, QStringLiteral("00:00.0"), EventKind::ClockStarted));
#ifndef Q_OS_UNIX
    // Placed in the middle so that the checks above still run on every system; a skip ends the
    // test here.
    QSKIP("a folder no one may write needs an access list; Wine keeps to Unix modes, which the "
          "superuser running these tests passes");
#endif
    const QString locked = m_dir.filePath(QStringLiteral("zamceno-pri-zavreni"));
    QVERIFY(QDir().mkpath(locked));
    QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    panel->setFolder(locked);
    messages.answers.enqueue(MessageBoxResult::Yes);
    panel->offerAtClose(messages, nullptr, caption);
    // The folder refuses: said in a box, the match stays among the past ones.
    QCOMPARE(messages.shown.size(), 4);
    QVERIFY(messages.shown[3].text.startsWith(
        QStringLiteral("Protokol nelze uložit: do složky %1 nelze zapisovat").arg(locked)));
    QCOMPARE(messages.shown[3].caption, caption + QStringLiteral(" - kritická chyba"));
    QCOMPARE(messages.shown[3].flags, unsigned(MessageBoxFlags::IconError));
    QFile::setPermissions(
        locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QTEST_MAIN(TestReportPanel)
#include "tst_report_panel.moc"
