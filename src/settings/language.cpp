/*
 * Decides which language the program speaks and puts its translations in place. A choice goes from
 * the command line, the settings file or the system's locale through chooseLanguage() to
 * useLanguage(), which swaps the application's translators and the default locale. Czech is the
 * language of the source texts, so it needs no catalogue of the program's own. translatedIn()
 * works apart from that: it reads catalogues of its own and leaves the current choice alone.
 */
#include "settings/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QList>
#include <QPointer>
#include <QTranslator>

#include <array>
#include <memory>

namespace {

// Czech until useLanguage() is first called, in line with untranslated texts.
Language chosen = Language::Czech;
// What the last choice put into the application, taken out again by the next.
QList<QPointer<QTranslator>> installed;

struct LanguageRow
{
    Language language;
    const char *code;
    const char *name; // in the language itself, UTF-8
    QLocale::Language locale;
    QLocale::Territory territory;
};

// catalogue() uses the enum's value as an index into arrays of this length, so each Language needs
// a value below the number of rows. The first row is also what rowOf() falls back to.
constexpr std::array Languages {
    LanguageRow { Language::Czech, "cs", "čeština", QLocale::Czech, QLocale::CzechRepublic },
    LanguageRow { Language::English, "en", "English", QLocale::English, QLocale::UnitedKingdom },
};

const LanguageRow &rowOf(Language language)
{
    for (const LanguageRow &row : Languages) {
        if (row.language == language)
            return row;
    }
    return Languages.front();
}

// Our catalogue of a language that is not the source: compiled into the program.
QString catalogueOf(Language language)
{
    return QStringLiteral(":/i18n/velorina_%1.qm").arg(languageCode(language));
}

// The catalogues read once each, for texts made in a language other than the program's.
const QTranslator *catalogue(Language language)
{
    static std::array<std::unique_ptr<QTranslator>, Languages.size()> loaded;
    // Remembers failures too: a catalogue that did not load is not looked for again, and the
    // caller gets null each time.
    static std::array<bool, Languages.size()> tried {};
    const auto index = static_cast<std::size_t>(language);
    if (!tried[index]) {
        tried[index] = true;
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(catalogueOf(language)))
            loaded[index] = std::move(translator);
    }
    return loaded[index].get();
}

} // namespace

QList<Language> allLanguages()
{
    QList<Language> languages;
    for (const LanguageRow &row : Languages)
        languages.append(row.language);
    return languages;
}

QString languageName(Language language)
{
    return QString::fromUtf8(rowOf(language).name);
}

QString languageCode(Language language)
{
    return QString::fromLatin1(rowOf(language).code);
}

// Blanks around the code and its case do not matter, so " EN" is English, but the rest must match
// whole: "en_GB" gives nothing.
std::optional<Language> languageFromCode(QStringView code)
{
    const QStringView trimmed = code.trimmed();
    for (const LanguageRow &row : Languages) {
        if (trimmed.compare(QLatin1String(row.code), Qt::CaseInsensitive) == 0)
            return row.language;
    }
    return std::nullopt;
}

Language languageOfLocale(const QLocale &system)
{
    switch (system.language()) {
    case QLocale::Czech:
    case QLocale::Slovak:
    // The C locale names no real language, so the source texts are used as they are.
    case QLocale::C:
        return Language::Czech;
    default:
        return Language::English;
    }
}

QLocale systemDisplayLocale()
{
    // The language of the user interface can differ from the one set for number and date formats,
    // so the first entry of uiLanguages() is preferred.
    const QStringList languages = QLocale::system().uiLanguages();
    return languages.isEmpty() ? QLocale::system() : QLocale(languages.first());
}

Language chooseLanguage(const std::optional<QString> &commandLine,
    const std::optional<QString> &settingsFile, const QLocale &system)
{
    // A code that is not known counts as not given: with "de" in the settings file and nothing on
    // the command line, the system's locale decides.
    for (const std::optional<QString> &given : { commandLine, settingsFile }) {
        if (given) {
            if (const std::optional<Language> language = languageFromCode(*given))
                return *language;
        }
    }
    return languageOfLocale(system);
}

Language programLanguage()
{
    return chosen;
}

// Needs the application object to exist, as the translators are installed in it and owned by it.
// Returns an empty text when all catalogues loaded, else one message naming those that did not;
// the language stays chosen either way.
QString useLanguage(Language language)
{
    chosen = language;
    QLocale::setDefault(localeOf(language));
    for (const QPointer<QTranslator> &translator : std::as_const(installed)) {
        // The pointer is null when the translator has already been destroyed, for example along
        // with the application that owns it.
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    installed.clear();
    QStringList missing;
    if (language != Language::Czech) {
        auto *ours = new QTranslator(QCoreApplication::instance());
        if (ours->load(catalogueOf(language))) {
            QCoreApplication::installTranslator(ours);
            installed.append(ours);
        } else {
            missing.append(catalogueOf(language));
            delete ours;
        }
    }
    // Qt's own texts (the buttons of message boxes, the colour dialog), from the package
    // qt6-translations-l10n or the folder the Windows build ships.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Loaded for Czech as well, since Qt's own source texts are English.
    const QString qtName = QStringLiteral("qtbase_") + languageCode(language);
    auto *qt = new QTranslator(QCoreApplication::instance());
    if (qt->load(qtName, folder)) {
        QCoreApplication::installTranslator(qt);
        installed.append(qt);
    } else {
        delete qt;
        missing.append(QDir::toNativeSeparators(QDir(folder).filePath(qtName + QStringLiteral(".qm"))));
    }
    if (missing.isEmpty())
        return QString();
    // Translated only now, with the new catalogues installed, so the message comes in the new
    // language where that one loaded.
    return QCoreApplication::translate("Language", "chybí překlady %1; texty zůstanou v jiném jazyce")
        .arg(missing.join(QStringLiteral(", ")));
}

// A negative n means the text has no count. Otherwise n selects the plural form in the catalogue
// and then replaces "%n".
QString translatedIn(Language language, const char *context, const char *source, int n)
{
    QString text = QString::fromUtf8(source);
    if (language != Language::Czech) {
        if (const QTranslator *translator = catalogue(language)) {
            // An empty result means the catalogue lacks the text, so the source text stays.
            if (QString found = translator->translate(context, source, nullptr, n); !found.isEmpty())
                text = found;
        }
    }
    // QTranslator::translate() leaves "%n" in place, unlike QCoreApplication's. The number is
    // written the way the asked language does, not the program's: 1234 in English becomes "1,234".
    if (n >= 0)
        text.replace(QStringLiteral("%n"), localeOf(language).toString(n));
    return text;
}

QLocale localeOf(Language language)
{
    const LanguageRow &row = rowOf(language);
    return QLocale(row.locale, row.territory);
}
