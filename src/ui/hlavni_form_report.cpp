#include "board/journal.h"
#include "record/match_log.h"
#include "record/match_log_store.h"
#include "ui/hlavni_form.h"
#include "ui/match_window.h"
#include "ui/report_panel.h"

#include <QLocale>

namespace {

QString pastLabel(const PastMatch &match)
{
    const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    return QStringLiteral("%1 · %2 – %3 · událostí: %4")
        .arg(czech.toString(match.began, QStringLiteral("d. M. yyyy H:mm")), shownTeamName(match.homeName, Team::Home),
            shownTeamName(match.guestName, Team::Guest), QString::number(match.events));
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
