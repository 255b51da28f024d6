#pragma once

#include "report/match_summary.h"
#include "settings/language.h"

#include <QByteArray>

// The match report as one self-contained printable HTML page (UTF-8), with the chart as
// inline SVG: the same content as the PDF. `css` goes into the page's own style element.
// Each list shows at most `most` entries and then says how many more there were, and the
// chart at most two points a column whatever the record holds, so the page stays small
// however long the match was. The page's words and its lang are `language`'s; the summary
// should be made in the same language, for the default team names.
QByteArray reportHtml(const MatchSummary &summary, const QByteArray &css, int most = 200,
    Language language = programLanguage());
