#pragma once

#include "settings/language.h"

#include <QByteArray>
#include <QByteArrayView>

// The pages' words. The markup writes each in its source language between double braces,
// "{{bez spojení}}"; the scripts read theirs by key from a JSON block the server puts in
// the page. Every one is declared in this file's tables, so the translation layer sees it
// and the pages never hold a second copy of a translation.

// The language a page is asked for: "lang=cs" or "lang=en" in the query; the program's
// language for anything else.
Language pageLanguage(QByteArrayView query);

// The page with every "{{source}}" replaced by its translation, escaped for HTML, and the
// root element's lang set to the language's code.
QByteArray translatedPage(QByteArray html, Language language);

// `<script type="application/json" id="texts">{...}</script>`: the scripts' texts by key,
// and the default team names ("home", "guest"), safe inside a script element.
QByteArray textsBlock(Language language);
