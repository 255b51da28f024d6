#include "settings/command_line.h"
#include "ui/hotkey_table.h"
#include "version_number.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

// The manual pages as the package installs them, English and Czech, held to what the
// program does: every option each lists is one the program reads, each with its own entry,
// and every shortcut is listed with its default combination and its key in [Klavesy].
class TestManualPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void titleCarriesTheVersion_data() { pages(); }
    void titleCarriesTheVersion();
    void everyOptionIsRead_data() { pages(); }
    void everyOptionIsRead();
    void everyShortcutIsListed_data() { pages(); }
    void everyShortcutIsListed();

private:
    // One row per page: its text and the names of its sections in its language.
    static void pages();
    // The text of one section, from its .SH line to the next.
    static QString section(const QString &page, const QString &name);
};

void TestManualPage::pages()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("synopsis");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("shortcuts");
    QTest::newRow("English") << QString::fromUtf8(VELORINA_MANUAL_PAGE) << "SYNOPSIS"
                             << "OPTIONS"
                             << "SHORTCUTS";
    QTest::newRow("Czech") << QString::fromUtf8(VELORINA_CZECH_MANUAL_PAGE) << "POUŽITÍ"
                           << "VOLBY"
                           << "KLÁVESOVÉ ZKRATKY";
}

namespace {

QString pageAt(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

QString TestManualPage::section(const QString &page, const QString &name)
{
    const QString heading = QStringLiteral(".SH ") + name + QLatin1Char('\n');
    const qsizetype start = page.indexOf(heading);
    if (start < 0)
        return {};
    const qsizetype end = page.indexOf(QStringLiteral("\n.SH "), start + heading.size());
    return page.mid(start + heading.size(), end < 0 ? -1 : end - start - heading.size());
}

void TestManualPage::titleCarriesTheVersion()
{
    QFETCH(QString, path);
    const QString page = pageAt(path);
    QVERIFY2(page.startsWith(QStringLiteral(".TH VELORINA 1 ")), qPrintable(path));
    QVERIFY(page.section(QLatin1Char('\n'), 0, 0)
                .contains(QStringLiteral("\"Velorina " VELORINA_VERSION "\"")));
}

void TestManualPage::everyOptionIsRead()
{
    QFETCH(QString, path);
    QFETCH(QString, synopsis);
    QFETCH(QString, options);
    const QString page = pageAt(path);
    const QString usage = section(page, synopsis);
    const QString entries = section(page, options);
    QVERIFY(!usage.isEmpty());
    QVERIFY(!entries.isEmpty());

    // In roff a hyphen of an option is written "\-".
    static const QRegularExpression option(QStringLiteral(R"(\\-\\-([a-z\\-]*))"));
    QStringList listed;
    for (const QRegularExpressionMatch &match : option.globalMatch(usage)) {
        QString name = QStringLiteral("--") + match.captured(1);
        listed.append(name.remove(QLatin1Char('\\')));
    }
    QVERIFY2(listed.size() > 1, qPrintable(listed.join(QLatin1Char(' '))));

    for (const QString &name : std::as_const(listed)) {
        // The program knows it: given with a value, no complaint that it is unknown.
        const CommandLine parsed = parseCommandLine({ name, QStringLiteral("1") });
        for (const QString &error : parsed.errors)
            QVERIFY2(!error.startsWith(QStringLiteral("neznámá volba")), qPrintable(error));
        // And the page explains it: an entry of its own under the options.
        QString roff = name;
        roff.replace(QLatin1Char('-'), QStringLiteral("\\-"));
        const QRegularExpression entry(QStringLiteral("\\.TP\\n\\.B[IR]? ")
            + QRegularExpression::escape(roff) + QStringLiteral("(\\n| )"));
        QVERIFY2(entry.match(entries).hasMatch(), qPrintable(name));
    }
}

void TestManualPage::everyShortcutIsListed()
{
    QFETCH(QString, path);
    QFETCH(QString, shortcuts);
    const QString listed = section(pageAt(path), shortcuts);
    QVERIFY(!listed.isEmpty());
    for (const HotkeyAction &action : hotkeyActions()) {
        // .B <combination>, what it does on one line, .RB ( <key> )
        const QRegularExpression entry(QStringLiteral("\\.B ")
            + QRegularExpression::escape(combinationText(action.defaultCombination))
            + QStringLiteral("\n[^.\n][^\n]*\n\\.RB \\( ") + QRegularExpression::escape(action.name)
            + QStringLiteral(" \\)\n"));
        QVERIFY2(entry.match(listed).hasMatch(), qPrintable(action.name));
    }
}

QTEST_MAIN(TestManualPage)
#include "tst_manual_page.moc"
