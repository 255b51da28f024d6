#pragma once

#include "record/match_record.h"
#include "report/report_files.h"

#include <QGroupBox>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class MessageBoxService;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The match window's exports: the folder (remembered in the state folder, never in the
// settings file), which match (this one or one of the past matches kept beside the
// journal), and CSV and PDF written together or each alone, all by the keyboard. It also
// offers the report when the program is closed with a match played.
class ReportPanel : public QGroupBox
{
    Q_OBJECT
public:
    struct Choice
    {
        QString label; // as the list shows it: when it began, the teams, the score
        std::function<std::optional<MatchRecord>()> load;
    };
    struct Sources
    {
        std::function<MatchRecord()> current;
        std::function<QList<Choice>()> past;
        // Where the chosen folder is kept: the state folder and the settings file it belongs
        // to. Empty: it is not kept.
        QString stateFolder;
        QString settingsPath;
        // Asks the operator for a folder (a dialog), given the current one; empty: none.
        std::function<QString(QWidget *parent, const QString &current)> chooseFolder;
    };

    explicit ReportPanel(Sources sources, QWidget *parent = nullptr);

    QString folder() const;
    void setFolder(const QString &folder);
    // The past matches read again (the list changes only when a match ends).
    void refreshPast();

    // Writes the chosen match; says what was written, or why not, below the buttons.
    ExportResult exportChosen(ExportFormats formats);

    // At closing: when a match was played and not exported since its last change, asks
    // whether to write its report into the folder, and does. A failure is said, and the
    // program closes all the same: the match stays among the past ones.
    void offerAtClose(MessageBoxService &messages, QWidget *owner, const QString &captionBase);

    // The folder the panel begins with when none is remembered.
    static QString defaultFolder();

    QLineEdit *EditSlozka = nullptr;
    QPushButton *ButtonVybrat = nullptr;
    QComboBox *ComboZapas = nullptr;
    QComboBox *ComboJazyk = nullptr; // the record's language, the program's at first
    QPushButton *ButtonExport = nullptr;
    QPushButton *ButtonCsv = nullptr;
    QPushButton *ButtonPdf = nullptr;
    QLabel *LabelVysledek = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::optional<MatchRecord> chosenRecord() const;
    Language chosenLanguage() const;
    void rememberFolder();
    void say(const QString &text, bool problem);

    Sources m_sources;
    QList<Choice> m_past;
    // The record as last written by the panel: closing does not offer it again.
    std::optional<MatchRecord> m_exported;
};
