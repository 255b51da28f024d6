/*
 * Turns failure values into translated sentences for the operator. A write failure is reduced to
 * its cause by one helper, and the public functions wrap that cause in a sentence naming the file
 * concerned. A settings problem quotes the rejected value and says what applies instead, and a PIN
 * that could not be stored reuses the write failure text.
 */
#include "ui/problem_texts.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// The cause alone, for a sentence that names the file already.
QString failureCause(const WriteFailure &failure)
{
    switch (failure.step) {
    case WriteFailure::Step::MakeFolder:
        return QCoreApplication::translate("ProblemTexts", "složku %1 nelze vytvořit")
            .arg(QDir::toNativeSeparators(failure.path));
    // The path is left out here because the callers put the file's name in front of the cause.
    case WriteFailure::Step::ReplaceFile:
        break;
    }
    return failure.systemReason;
}

} // namespace

QString writeFailureText(const WriteFailure &failure)
{
    // This cause already names the folder that could not be made, so no path is put before it.
    if (failure.step == WriteFailure::Step::MakeFolder)
        return failureCause(failure);
    return QStringLiteral("%1: %2").arg(
        QDir::toNativeSeparators(failure.path), failureCause(failure));
}

QString journalFailureText(const QString &journalPath, const WriteFailure &failure)
{
    // Both values go into one arg call, so a "%2" inside the path is not taken for a placeholder.
    return QCoreApplication::translate("ProblemTexts", "průběh zápasu nelze zapisovat do %1: %2")
        .arg(journalPath, failureCause(failure));
}

QString matchLogFailureText(const QString &logPath, const WriteFailure &failure)
{
    return QCoreApplication::translate("ProblemTexts", "záznam zápasu nelze zapisovat do %1: %2")
        .arg(logPath, failureCause(failure));
}

QString feedSettingsProblemText(const FeedSettingsProblem &problem)
{
    using namespace SettingsKeys;
    switch (problem.kind) {
    case FeedSettingsProblem::Kind::NoPort:
        return QCoreApplication::translate(
            "ProblemTexts", "[Prenos] Port=%1 není číslo portu od 1 do 65535; platí %2")
            .arg(problem.written, QString::number(FeedSettings::kDefaultPort));
    case FeedSettingsProblem::Kind::NoAddress:
        return QCoreApplication::translate(
            "ProblemTexts", "[Prenos] Adresa=%1 není adresa; platí %2")
            .arg(problem.written, PrenosAdresa.defaultValue());
    case FeedSettingsProblem::Kind::NoPin:
        return QCoreApplication::translate(
            "ProblemTexts", "[Prenos] Pin=%1 není PIN o šesti číslicích; platí PIN programu")
            .arg(problem.written);
    // The one kind caused by a failed write, so its text comes from the failure rather than from a
    // written value.
    case FeedSettingsProblem::Kind::PinNotKept:
        break;
    }
    return QCoreApplication::translate(
        "ProblemTexts", "PIN nelze uložit (%1); platí jen do konce tohoto běhu")
        .arg(writeFailureText(problem.failure));
}
