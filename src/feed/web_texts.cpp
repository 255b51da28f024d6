#include "feed/web_texts.h"

#include "board/board_state.h"
#include "feed/state_json.h"

#include <QUrlQuery>

#include <algorithm>
#include <iterator>

namespace {

// Words written in the pages' markup, between double braces.
const char *const kMarkup[] = {
    //: The board page's title, in the browser's tab
    QT_TRANSLATE_NOOP("web", "Velorina – tabule"),
    //: The stream overlay page's title
    QT_TRANSLATE_NOOP("web", "Velorina – překryv"),
    //: The phone remote page's title
    QT_TRANSLATE_NOOP("web", "Velorina – dálkové ovládání"),
    //: The page has lost its connection to the program
    QT_TRANSLATE_NOOP("web", "bez spojení"),
    //: Before the period's number at the top of the remote
    QT_TRANSLATE_NOOP("web", "Perioda"),
    //: The button that starts or stops the game clock
    QT_TRANSLATE_NOOP("web", "Start / Stop"),
    //: The button that starts a timeout
    QT_TRANSLATE_NOOP("web", "Time-out"),
    //: The button that goes back one period
    QT_TRANSLATE_NOOP("web", "Perioda −"),
    //: The button that goes on one period
    QT_TRANSLATE_NOOP("web", "Perioda +"),
    QT_TRANSLATE_NOOP("web", "Názvy týmů"),
    //: The field for the home team's name, for a screen reader
    QT_TRANSLATE_NOOP("web", "Název domácích"),
    //: The field for the guest team's name, for a screen reader
    QT_TRANSLATE_NOOP("web", "Název hostů"),
    //: The button that sets a team's name
    QT_TRANSLATE_NOOP("web", "Nastavit"),
    //: The heading of the controls that give a timed penalty
    QT_TRANSLATE_NOOP("web", "Trest na čas"),
    QT_TRANSLATE_NOOP("web", "Tým"),
    //: The home team, in a list to choose from and in the running penalties
    QT_TRANSLATE_NOOP("web", "Domácí"),
    //: The guest team, in a list to choose from and in the running penalties
    QT_TRANSLATE_NOOP("web", "Hosté"),
    //: The player field's placeholder: a short hint
    QT_TRANSLATE_NOOP("web", "Hráč"),
    QT_TRANSLATE_NOOP("web", "Číslo hráče"),
    QT_TRANSLATE_NOOP("web", "Jiná délka trestu"),
    //: The button that gives a penalty of the length typed
    QT_TRANSLATE_NOOP("web", "Jiná délka"),
    //: The list of running penalties, for a screen reader
    QT_TRANSLATE_NOOP("web", "Běžící trest"),
    //: The button that ends the chosen penalty early
    QT_TRANSLATE_NOOP("web", "Ukončit trest"),
    //: The button that sounds the horn
    QT_TRANSLATE_NOOP("web", "Siréna"),
};

struct ScriptText
{
    const char *key;
    const char *source;
};

// Words the scripts show, by the key they read them with.
const ScriptText kScript[] = {
    //: A row of counters on the remote
    { "score", QT_TRANSLATE_NOOP("web", "Skóre") },
    //: A row of counters on the remote: the penalty counter, which some sports use for sets
    { "penalties", QT_TRANSLATE_NOOP("web", "Tresty / sety") },
    //: A row of counters on the remote
    { "timeouts", QT_TRANSLATE_NOOP("web", "Oddechy") },
    //: The program refused what the remote asked
    { "unknownCommand", QT_TRANSLATE_NOOP("web", "Neznámý povel") },
    { "wrongPin", QT_TRANSLATE_NOOP("web", "Špatný PIN") },
    { "tooManyPins", QT_TRANSLATE_NOOP("web", "Příliš mnoho špatných PINů, počkejte minutu") },
    //: An answer of the program the remote has no words for: %1 is its HTTP status
    { "error", QT_TRANSLATE_NOOP("web", "Chyba %1") },
    { "enterPin", QT_TRANSLATE_NOOP("web", "Zadejte PIN") },
    //: The remote could not reach the program
    { "offline", QT_TRANSLATE_NOOP("web", "Bez spojení") },
    //: The program refused a name, a penalty or its end
    { "badValue", QT_TRANSLATE_NOOP("web", "Neplatná hodnota") },
    { "playerRange", QT_TRANSLATE_NOOP("web", "Číslo hráče 1 až 99") },
    //: A penalty's length was typed wrong: minutes and seconds
    { "lengthFormat", QT_TRANSLATE_NOOP("web", "Délka MM:SS") },
    { "teamHome", QT_TRANSLATE_NOOP("web", "Domácí") },
    { "teamGuest", QT_TRANSLATE_NOOP("web", "Hosté") },
    { "noPenalty", QT_TRANSLATE_NOOP("web", "Žádný běžící trest") },
};

QString word(Language language, const char *source)
{
    return translatedIn(language, "web", source);
}

} // namespace

Language pageLanguage(QByteArrayView query)
{
    const QUrlQuery items(QString::fromUtf8(query));
    return languageFromCode(items.queryItemValue(QStringLiteral("lang")))
        .value_or(programLanguage());
}

QByteArray translatedPage(QByteArray html, Language language)
{
    static const QByteArray root = QByteArrayLiteral("<html lang=\"cs\"");
    html.replace(root, "<html lang=\"" + languageCode(language).toLatin1() + '"');
    QByteArray out;
    out.reserve(html.size());
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = html.indexOf("{{", from);
        const qsizetype close = open < 0 ? -1 : html.indexOf("}}", open + 2);
        if (close < 0)
            break;
        out += html.mid(from, open - from);
        const QByteArray source = html.mid(open + 2, close - open - 2);
        const char *const *declared = std::find_if(std::begin(kMarkup), std::end(kMarkup),
            [&source](const char *text) { return source == text; });
        // A text the table does not declare stays as written, braces and all, for the pages'
        // test to find.
        out += declared == std::end(kMarkup) ? html.mid(open, close + 2 - open)
                                             : word(language, *declared).toHtmlEscaped().toUtf8();
        from = close + 2;
    }
    out += html.mid(from);
    return out;
}

QByteArray textsBlock(Language language)
{
    QByteArray json = "{\"home\":" + jsonString(shownTeamName(QString(), Team::Home, language))
        + ",\"guest\":" + jsonString(shownTeamName(QString(), Team::Guest, language));
    for (const ScriptText &text : kScript)
        json += ",\"" + QByteArray(text.key) + "\":" + jsonString(word(language, text.source));
    json += '}';
    // Inside a script element only "</script" or "<!--" could end or change it; with no "<"
    // at all neither can appear, and JSON reads "\u003c" as "<".
    json.replace('<', "\\u003c");
    return "<script type=\"application/json\" id=\"texts\">" + json + "</script>\n";
}
