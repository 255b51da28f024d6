// Writes the sample match's exports (CSV and PDF) into the folder given, and the printable
// page as report.html beside them, for the tests that read them with a user's tools. Other
// team names may be given, and the language ("--lang en"; the program's otherwise).
#include "report/match_summary.h"
#include "report/report_files.h"
#include "report/report_html.h"
#include "settings/language.h"
#include "support/sample_match.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    Language language = programLanguage();
    if (arguments.size() > 2 && arguments.at(1) == QLatin1String("--lang")) {
        const std::optional<Language> asked = languageFromCode(arguments.at(2));
        if (!asked) {
            std::fprintf(stderr, "unknown language %s\n", qPrintable(arguments.at(2)));
            return 2;
        }
        language = *asked;
        arguments.remove(1, 2);
    }
    if (arguments.size() != 3 && arguments.size() != 5) {
        std::fprintf(stderr, "usage: report_sample [--lang CODE] FOLDER CSS [HOME GUEST]\n");
        return 2;
    }
    MatchRecord record = SampleMatch::record();
    if (arguments.size() == 5) {
        record.homeName = arguments.at(3);
        record.guestName = arguments.at(4);
    }
    const ExportResult result = exportMatch(record, arguments.at(1), {}, language);
    if (!result.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(result.error));
        return 1;
    }
    for (const QString &path : result.written)
        std::printf("%s\n", qPrintable(path));
    QFile css(arguments.at(2));
    QFile page(QDir(arguments.at(1)).filePath(QStringLiteral("report.html")));
    if (!css.open(QIODevice::ReadOnly) || !page.open(QIODevice::WriteOnly)
        || page.write(reportHtml(summarize(record, language), css.readAll(), 200, language)) < 0) {
        std::fprintf(stderr, "cannot write report.html\n");
        return 1;
    }
    std::printf("%s\n", qPrintable(page.fileName()));
    return 0;
}
