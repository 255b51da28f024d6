#include "board/journal.h"
#include "record/match_log.h"
#include "record/match_log_store.h"
#include "ui/hlavni_form.h"
#include "ui/match_window.h"
#include "ui/report_panel.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

QString pastLabel(const PastMatch &match)
{
    //: When a past match began, as a QDateTime format.
    const QString began = QCoreApplication::translate("THlavniForm", "d. M. yyyy H:mm");
    //: A past match in the report's list: when it began, the teams, how many events.
    return QCoreApplication::translate(
        "THlavniForm", "%1 · %2 – %3 · událostí: %n", nullptr, match.events)
        .arg(QLocale().toString(match.began, began), shownTeamName(match.homeName, Team::Home),
            shownTeamName(match.guestName, Team::Guest));
}

} // namespace

void THlavniForm::addReportPanel()
{
    ReportPanel::Sources sources;
    sources.current = [this] { return m_log ? m_log->record() : MatchRecord {}; };
    // Past matches and the chosen folder live beside the journal; without one, neither.
    const QString folder = m_services.journal ? m_services.journal->folder() : QString();
    if (!folder.isEmpty()) {
        sources.stateFolder = folder;
        sources.settingsPath = CestaINI;
        sources.past = [folder] {
            QList<ReportPanel::Choice> choices;
            for (const PastMatch &match : pastMatches(folder)) {
                choices.append(
                    { pastLabel(match), [path = match.path] { return readMatchLog(path); } });
            }
            return choices;
        };
    }
    m_report = new ReportPanel(sources);
    m_match->addSection(m_report);
}

void THlavniForm::offerReport()
{
    if (m_report)
        m_report->offerAtClose(*m_services.messages, this, NazevVerze);
}
