#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

class QLocale;

// The languages the program speaks. Czech is the source of every text; the others come
// from translation catalogues compiled into the program.
enum class Language { Czech, English };

// Every language, in the order the operator is offered them.
QList<Language> allLanguages();
// A language's own name, as its speakers write it ("čeština", "English"): the same in every
// language, so that each finds their own.
QString languageName(Language language);

// "cs" or "en": the code in [Velorina] Jazyk=, --jazyk, <html lang> and ?lang=.
QString languageCode(Language language);
// The language a code names, without regard to case or blanks around it; none for any
// other text.
std::optional<Language> languageFromCode(QStringView code);

// The language for a system whose locale is `system`: Czech for Czech and Slovak and for a
// system without a language (C, POSIX), English for every other.
Language languageOfLocale(const QLocale &system);

// The locale of the system's display language: Windows' display language, or on Linux the
// first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG (not the form of numbers, which may differ).
QLocale systemDisplayLocale();

// Which language wins: the command line's, else the settings file's (written by hand),
// else the system's. Codes that name no language are passed over.
Language chooseLanguage(const std::optional<QString> &commandLine,
    const std::optional<QString> &settingsFile, const QLocale &system);

// The language the program chose at start-up (Czech until it has chosen).
Language programLanguage();
// Makes `language` the program's: its catalogues (ours and Qt's own, when Qt ships one)
// go into the application, which must exist, and its locale becomes the default for
// numbers and dates. Called once, before any window. Gives an empty text when done, else
// what is missing (the texts then stay Czech or Qt's own stay English).
QString useLanguage(Language language);

// A text in `language`, whatever the program's: for what is made in a language the
// operator picks (a page's ?lang=, an exported record). `context` and `source` as given
// to QT_TRANSLATE_NOOP; `n` chooses a plural form where the source has "%n".
QString translatedIn(Language language, const char *context, const char *source, int n = -1);

// The locale of a language, for numbers and dates made in it.
QLocale localeOf(Language language);
