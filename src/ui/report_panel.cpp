/*
 * Exports the current match or a past one as CSV, PDF or both into a folder the operator can
 * change. The callbacks in the sources supply the records, the list of past matches and the folder
 * chooser. The buttons and Enter in the folder field lead to one export routine, which picks the
 * record, writes the files and shows the result in the panel. At close a separate path offers the
 * current match through message boxes. The two paths share the last exported record, so that a
 * match already saved and unchanged since is not offered again.
 */
#include "ui/report_panel.h"

#include "platform/message_box.h"
#include "report/file_names.h"
#include "report/match_summary.h"
#include "settings/state_files.h"
#include "ui/match_window.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

namespace {

// Reading and writing the remembered folder must use the same kind, or the saved folder would not
// be found at the next start.
const QString kFolderKind = QStringLiteral("protokoly");

QString askForFolder(QWidget *parent, const QString &current)
{
    return QFileDialog::getExistingDirectory(
        parent, ReportPanel::tr("Složka pro protokoly zápasů"), current);
}

} // namespace

QString ReportPanel::defaultFolder()
{
    return defaultExportFolder(qEnvironmentVariable("XDG_DOCUMENTS_DIR"),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath());
}

ReportPanel::ReportPanel(Sources sources, QWidget *parent)
    : QGroupBox(tr("Protokol zápasu"), parent)
    , m_sources(std::move(sources))
{
    setObjectName(QStringLiteral("ReportPanel"));
    // Filled in once here, so that the button's handler can call the chooser without testing it.
    if (!m_sources.chooseFolder)
        m_sources.chooseFolder = askForFolder;

    auto *form = new QFormLayout(this);
    EditSlozka = new QLineEdit;
    EditSlozka->setToolTip(tr("Složka, do které se protokoly ukládají (Enter uloží CSV i PDF)"));
    ButtonVybrat = new QPushButton(tr("&Vybrat…"));
    ButtonVybrat->setAutoDefault(false);
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(EditSlozka, 1);
    folderRow->addWidget(ButtonVybrat);
    auto *folderLabel = new QLabel(tr("Slož&ka:"));
    folderLabel->setBuddy(EditSlozka);
    form->addRow(folderLabel, folderRow);

    ComboZapas = new QComboBox;
    // The matches' labels are long; the window stays as narrow as its other parts.
    ComboZapas->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboZapas->setMinimumContentsLength(8);
    ComboZapas->setToolTip(tr("Tento zápas, nebo některý z minulých"));
    auto *matchLabel = new QLabel(tr("&Zápas:"));
    matchLabel->setBuddy(ComboZapas);
    form->addRow(matchLabel, ComboZapas);

    // The record goes to a federation or a club of another tongue as often as it stays home.
    ComboJazyk = new QComboBox;
    // The code travels with each entry as its data: the preselection below searches by it, and
    // chosenLanguage() turns it back into a language whatever the shown name is.
    for (const Language language : allLanguages())
        ComboJazyk->addItem(languageName(language), languageCode(language));
    ComboJazyk->setCurrentIndex(ComboJazyk->findData(languageCode(programLanguage())));
    ComboJazyk->setToolTip(tr("Jazyk protokolu (CSV a PDF)"));
    auto *languageLabel = new QLabel(tr("&Jazyk:"));
    languageLabel->setBuddy(ComboJazyk);
    form->addRow(languageLabel, ComboJazyk);

    ButtonExport = new QPushButton(tr("&Export CSV a PDF"));
    ButtonCsv = new QPushButton(QStringLiteral("&CSV"));
    ButtonPdf = new QPushButton(QStringLiteral("PD&F"));
    // Two rows, so that the window keeps its width beside the log.
    auto *each = new QHBoxLayout;
    each->addWidget(ButtonCsv);
    each->addWidget(ButtonPdf);
    each->addStretch();
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(ButtonExport, 0, Qt::AlignLeft);
    buttons->addLayout(each);
    for (QPushButton *button : { ButtonExport, ButtonCsv, ButtonPdf })
        button->setAutoDefault(false);
    form->addRow(buttons);
    LabelVysledek = new QLabel;
    LabelVysledek->setWordWrap(true);
    LabelVysledek->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(LabelVysledek);

    // The first flag asks for CSV, the second for PDF.
    connect(ButtonExport, &QPushButton::clicked, this, [this] { exportChosen({ true, true }); });
    connect(ButtonCsv, &QPushButton::clicked, this, [this] { exportChosen({ true, false }); });
    connect(ButtonPdf, &QPushButton::clicked, this, [this] { exportChosen({ false, true }); });
    connect(EditSlozka, &QLineEdit::returnPressed, this, [this] { exportChosen({ true, true }); });
    connect(ButtonVybrat, &QPushButton::clicked, this, [this] {
        const QString chosen = m_sources.chooseFolder(this, folder());
        // A cancelled dialog gives an empty path; both the field and the remembered folder then
        // stay as they were.
        if (chosen.isEmpty())
            return;
        setFolder(chosen);
        rememberFolder();
    });

    QString remembered;
    // Without a state folder nothing is remembered between runs, and the default folder is
    // offered. Trimming removes the newline that rememberFolder() appends; a file holding only
    // blanks counts as nothing remembered.
    if (!m_sources.stateFolder.isEmpty()) {
        const std::optional<QByteArray> kept
            = StateFile(m_sources.stateFolder, m_sources.settingsPath, kFolderKind).read();
        if (kept)
            remembered = QString::fromUtf8(*kept).trimmed();
    }
    setFolder(remembered.isEmpty() ? defaultFolder() : remembered);
    refreshPast();
}

QString ReportPanel::folder() const
{
    return EditSlozka->text().trimmed();
}

void ReportPanel::setFolder(const QString &folder)
{
    EditSlozka->setText(QDir::toNativeSeparators(folder));
}

// Rebuilds the past matches and the combo box together, because chosenRecord() relies on entry n
// standing for m_past[n - 1], with entry 0 for the current match.
void ReportPanel::refreshPast()
{
    const int chosen = ComboZapas->currentIndex();
    m_past = m_sources.past ? m_sources.past() : QList<Choice>();
    ComboZapas->clear();
    ComboZapas->addItem(tr("Tento zápas"));
    for (const Choice &match : std::as_const(m_past))
        ComboZapas->addItem(match.label);
    // The selection is kept by position. With entry 3 chosen and only three entries left (0 to 2),
    // it falls back to 0, the current match; so does the first filling, where nothing was chosen
    // yet.
    ComboZapas->setCurrentIndex(chosen > 0 && chosen < ComboZapas->count() ? chosen : 0);
}

void ReportPanel::showEvent(QShowEvent *event)
{
    QGroupBox::showEvent(event);
    // Past matches are read again at each showing, so the list reflects what the source gives by
    // then.
    refreshPast();
}

std::optional<MatchRecord> ReportPanel::chosenRecord() const
{
    const int index = ComboZapas->currentIndex();
    // Entry 0, or no selection at all (-1), means the current match. Entry 3 loads m_past.at(2).
    // An empty result makes exportChosen() report that the match cannot be loaded.
    if (index <= 0)
        return m_sources.current ? std::optional(m_sources.current()) : std::nullopt;
    return m_past.at(index - 1).load();
}

Language ReportPanel::chosenLanguage() const
{
    return languageFromCode(ComboJazyk->currentData().toString()).value_or(programLanguage());
}

void ReportPanel::say(const QString &text, bool problem)
{
    // The empty style sheet takes away the red left by an earlier failure.
    LabelVysledek->setStyleSheet(problem ? QStringLiteral("color: #c00000") : QString());
    LabelVysledek->setText(text);
}

// Stores the folder with forward slashes, whatever separators the field shows. Called after a
// successful export or a choice in the dialog, so a folder merely typed in is not kept until an
// export into it succeeds.
void ReportPanel::rememberFolder()
{
    if (m_sources.stateFolder.isEmpty())
        return;
    // Not worth troubling the operator about: the folder is only offered again next time.
    StateFile(m_sources.stateFolder, m_sources.settingsPath, kFolderKind)
        .write(QDir::fromNativeSeparators(folder()).toUtf8() + '\n');
}

ExportResult ReportPanel::exportChosen(ExportFormats formats)
{
    ExportResult result;
    const std::optional<MatchRecord> record = chosenRecord();
    if (!record) {
        result.error = tr("zápas nelze načíst");
        say(tr("Protokol nelze uložit: %1").arg(result.error), true);
        return result;
    }
    result = exportMatch(*record, QDir::fromNativeSeparators(folder()), formats, chosenLanguage());
    // Bare file names are enough for the message, which gives the folder separately.
    QStringList names;
    for (const QString &path : std::as_const(result.written))
        names.append(QFileInfo(path).fileName());
    // A failed export may still have written a file. If the CSV was written and the PDF was not,
    // the message adds the CSV's name in brackets. Returning here leaves the remembered folder and
    // m_exported untouched.
    if (!result.ok()) {
        const QString partly = names.isEmpty()
            ? QString()
            : tr(" (uloženo jen: %1)").arg(names.join(QStringLiteral(", ")));
        say(tr("Protokol nelze uložit: %1").arg(result.error + partly), true);
        return result;
    }
    rememberFolder();
    // Exporting a past match must not silence the question at close, which concerns the current
    // match alone. An export in a single format is enough to count.
    if (ComboZapas->currentIndex() <= 0)
        m_exported = record;
    say(tr("Uloženo do %1: %2").arg(folder(), names.join(QStringLiteral(", "))), false);
    return result;
}

void ReportPanel::offerAtClose(
    MessageBoxService &messages, QWidget *owner, const QString &captionBase)
{
    if (!m_sources.current)
        return;
    const MatchRecord record = m_sources.current();
    // The records are compared by value, so a match that changed after its export is offered
    // again. One that was not played is never offered.
    if (!summarize(record).played || (m_exported && *m_exported == record))
        return;
    const int answer = messages.show(owner,
        tr("Uložit protokol zápasu (CSV a PDF) do složky \"%1\"?").arg(folder()),
        captionBase + tr(" - dotaz"), MessageBoxFlags::YesNo + MessageBoxFlags::IconQuestion);
    if (answer != MessageBoxResult::Yes)
        return;
    // Saves the current match whatever the combo box shows, but in the language chosen there.
    const ExportResult result
        = exportMatch(record, QDir::fromNativeSeparators(folder()), {}, chosenLanguage());
    // A failure is told in a box rather than in the panel's label, and m_exported stays as it was,
    // so a further call would ask again.
    if (!result.ok()) {
        messages.show(owner,
            tr("Protokol nelze uložit: %1\n\nZápas zůstává mezi minulými zápasy v okně \"%2\", "
               "odkud jej lze uložit později.")
                .arg(result.error, MatchWindow::title()),
            captionBase + tr(" - kritická chyba"), MessageBoxFlags::IconError);
        return;
    }
    // Set only after success; a repeated call with an unchanged match then returns without asking.
    m_exported = record;
    rememberFolder();
}
