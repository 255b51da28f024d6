#include "settings/command_line.h"
#include "ui/hotkey_table.h"
#include "version_number.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

// The manual page as the package installs it, held to what the program does: every option
// it lists is one the program reads, each with its own entry, and every shortcut is listed
// with its default combination and its key in [Klavesy].
class TestManualPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void titleCarriesTheVersion();
    void everyOptionIsRead();
    void everyShortcutIsListed();

private:
    // The text of one section, from its .SH line to the next.
    QString section(const QString &name) const;
    QString m_page;
};

void TestManualPage::initTestCase()
{
    QFile file(QStringLiteral(VELORINA_MANUAL_PAGE));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    m_page = QString::fromUtf8(file.readAll());
}

QString TestManualPage::section(const QString &name) const
{
    const QString heading = QStringLiteral(".SH ") + name + QLatin1Char('\n');
    const qsizetype start = m_page.indexOf(heading);
    if (start < 0)
        return {};
    const qsizetype end = m_page.indexOf(QStringLiteral("\n.SH "), start + heading.size());
    return m_page.mid(start + heading.size(), end < 0 ? -1 : end - start - heading.size());
}

void TestManualPage::titleCarriesTheVersion()
{
    QVERIFY2(m_page.startsWith(QStringLiteral(".TH VELORINA 1 ")), qPrintable(m_page.left(80)));
    QVERIFY(m_page.section(QLatin1Char('\n'), 0, 0)
                .contains(QStringLiteral("\"Velorina " VELORINA_VERSION "\"")));
}

void TestManualPage::everyOptionIsRead()
{
    const QString synopsis = section(QStringLiteral("SYNOPSIS"));
    const QString options = section(QStringLiteral("OPTIONS"));
    QVERIFY(!synopsis.isEmpty());
    QVERIFY(!options.isEmpty());

    // In roff a hyphen of an option is written "\-".
    static const QRegularExpression option(QStringLiteral(R"(\\-\\-([a-z\\-]*))"));
    QStringList listed;
    for (const QRegularExpressionMatch &match : option.globalMatch(synopsis)) {
        QString name = QStringLiteral("--") + match.captured(1);
        listed.append(name.remove(QLatin1Char('\\')));
    }
    QVERIFY2(listed.size() > 1, qPrintable(listed.join(QLatin1Char(' '))));

    for (const QString &name : std::as_const(listed)) {
        // The program knows it: given with a value, no complaint that it is unknown.
        const CommandLine parsed = parseCommandLine({ name, QStringLiteral("1") });
        for (const QString &error : parsed.errors)
            QVERIFY2(!error.startsWith(QStringLiteral("neznámá volba")), qPrintable(error));
        // And the page explains it: an entry of its own under OPTIONS.
        QString roff = name;
        roff.replace(QLatin1Char('-'), QStringLiteral("\\-"));
        const QRegularExpression entry(QStringLiteral("\\.TP\\n\\.B[IR]? ")
            + QRegularExpression::escape(roff) + QStringLiteral("(\\n| )"));
        QVERIFY2(entry.match(options).hasMatch(), qPrintable(name));
    }
}

void TestManualPage::everyShortcutIsListed()
{
    const QString shortcuts = section(QStringLiteral("SHORTCUTS"));
    QVERIFY(!shortcuts.isEmpty());
    for (const HotkeyAction &action : hotkeyActions()) {
        // .B <combination>, what it does on one line, .RB ( <key> )
        const QRegularExpression entry(QStringLiteral("\\.B ")
            + QRegularExpression::escape(combinationText(action.defaultCombination))
            + QStringLiteral("\n[^.\n][^\n]*\n\\.RB \\( ") + QRegularExpression::escape(action.name)
            + QStringLiteral(" \\)\n"));
        QVERIFY2(entry.match(shortcuts).hasMatch(), qPrintable(action.name));
    }
}

QTEST_MAIN(TestManualPage)
#include "tst_manual_page.moc"
