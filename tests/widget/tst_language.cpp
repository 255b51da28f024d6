// Which language the program speaks and what comes with it: our texts, Qt's own texts in
// its boxes and dialogs, and the locale of numbers.

#include "board/board_state.h"
#include "platform/message_box.h"
#include "settings/command_line.h"
#include "settings/language.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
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

Q_DECLARE_METATYPE(Language)

class TestLanguage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void chosen_data()
    {
        QTest::addColumn<QString>("commandLine"); // "-" for none
        QTest::addColumn<QString>("settingsFile"); // "-" for none
        QTest::addColumn<QString>("system");
        QTest::addColumn<Language>("expected");
        const QString none = QStringLiteral("-");
        QTest::newRow("Czech system") << none << none << "cs_CZ" << Language::Czech;
        QTest::newRow("Slovak system") << none << none << "sk_SK" << Language::Czech;
        QTest::newRow("no language (C)") << none << none << "C" << Language::Czech;
        QTest::newRow("German system") << none << none << "de_AT" << Language::English;
        QTest::newRow("Polish system") << none << none << "pl_PL" << Language::English;
        QTest::newRow("file wins over the system") << none << "en" << "cs_CZ" << Language::English;
        QTest::newRow("file, any case and blanks") << none << " CS " << "de_DE" << Language::Czech;
        QTest::newRow("command line wins over the file")
            << "cs" << "en" << "en_GB" << Language::Czech;
        QTest::newRow("unknown file value passed over") << none << "de" << "de_DE" << Language::English;
        QTest::newRow("empty file value passed over") << none << "" << "cs_CZ" << Language::Czech;
    }
    void chosen()
    {
        QFETCH(QString, commandLine);
        QFETCH(QString, settingsFile);
        QFETCH(QString, system);
        QFETCH(Language, expected);
        const auto given = [](const QString &value) {
            return value == QLatin1String("-") ? std::nullopt : std::optional<QString>(value);
        };
        QCOMPARE(chooseLanguage(given(commandLine), given(settingsFile), QLocale(system)), expected);
    }

    void commandLineOption()
    {
        QCOMPARE(parseCommandLine({ "--jazyk", "en" }).language, QStringLiteral("en"));
        const CommandLine wrong = parseCommandLine({ "--jazyk", "de", "turnaj" });
        QVERIFY(!wrong.language);
        QCOMPARE(wrong.errors.size(), 1);
        QCOMPARE(wrong.settingsArguments, QStringList { "turnaj" }); // the rest is still read
    }

    // Our texts, Qt's own and the numbers follow the language; choosing again undoes the
    // last choice. Without a catalogue Qt speaks English: a missing load would show.
    void everythingFollows_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QStringList>("questionButtons");
        QTest::addColumn<QString>("colorCaption");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("decimal");
        QTest::newRow("English") << Language::English << QStringList { "&No", "&Yes" }
                                 << "Select Color" << "HOME" << "1.5";
        QTest::newRow("Czech") << Language::Czech << QStringList { "&Ano", "&Ne" }
                               << "Vybrat barvu" << "DOMÁCÍ" << "1,5";
        QTest::newRow("English again") << Language::English << QStringList { "&No", "&Yes" }
                                       << "Select Color" << "HOME" << "1.5";
    }
    void everythingFollows()
    {
        QFETCH(Language, language);
        QFETCH(QStringList, questionButtons);
        QFETCH(QString, colorCaption);
        QFETCH(QString, home);
        QFETCH(QString, decimal);
        QCOMPARE(useLanguage(language), QString());
        QCOMPARE(programLanguage(), language);
        namespace Flags = MessageBoxFlags;
        QCOMPARE(buttonTexts(Flags::YesNo + Flags::IconQuestion), questionButtons);
        QCOMPARE(colorDialogTexts().first(), colorCaption);
        QCOMPARE(shownTeamName(QString(), Team::Home), home);
        QCOMPARE(shownTeamName(QStringLiteral("  "), Team::Home), home);
        QCOMPARE(shownTeamName(QStringLiteral("Kometa"), Team::Home), QStringLiteral("Kometa"));
        QCOMPARE(QLocale().toString(1.5), decimal);
    }

    // A text in a language other than the program's, for a page or a record made in it.
    void translatedInAnyLanguage()
    {
        QCOMPARE(useLanguage(Language::Czech), QString());
        QCOMPARE(shownTeamName(QString(), Team::Guest, Language::English), QStringLiteral("GUESTS"));
        QCOMPARE(shownTeamName(QString(), Team::Guest, Language::Czech), QStringLiteral("HOSTÉ"));
        QCOMPARE(shownTeamName(QString(), Team::Guest), QStringLiteral("HOSTÉ"));
        // A text the catalogue does not have stays in the source language.
        QCOMPARE(translatedIn(Language::English, "Team", "žádný takový"), QStringLiteral("žádný takový"));
    }
};

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
