#pragma once

// Fake services for widget tests: a clock the test advances, boxes that answer from a
// script without opening a window, a recorder of sound cues, hotkeys fired by hand, a
// colour dialog with a scripted answer and a recorder of the problems told to the operator.

#include "platform/color_dialog_service.h"
#include "platform/hotkeys.h"
#include "platform/message_box.h"
#include "platform/problem_notice.h"
#include "platform/sound_cues.h"
#include "support/fake_time_source.h"
#include "ui/hlavni_form.h"
#include "version_number.h"

#include <QList>
#include <QMap>
#include <QQueue>
#include <QStringList>
#include <functional>
#include <memory>

class ScriptedMessageBox final : public MessageBoxService
{
public:
    struct Shown
    {
        QString text;
        QString caption;
        unsigned flags;
    };
    QList<Shown> shown;
    QQueue<int> answers; // next answers; when empty, `defaultAnswer`
    int defaultAnswer = MessageBoxResult::No;
    std::function<void()> whileOpen; // runs "inside" the box, as its modal loop would
    int depth = 0; // boxes open now
    QList<int> closedByProgram; // the depth of each box the program closed itself

    int show(QWidget *, const QString &text, const QString &caption, unsigned flags) override
    {
        shown.append({ text, caption, flags });
        ++depth;
        if (whileOpen)
            whileOpen();
        --depth;
        return answers.isEmpty() ? defaultAnswer : answers.dequeue();
    }
    void closeLatest() override
    {
        if (depth > 0)
            closedByProgram.append(depth);
    }
};

class CueRecorder final : public SoundCues
{
public:
    QStringList played;
    void play(const QString &name) override { played.append(name); }
    int count(const QString &name) const { return int(played.count(name)); }
};

class FakeHotkeys final : public HotkeyService
{
public:
    QMap<int, QPair<Qt::KeyboardModifiers, Qt::Key>> registered;
    QList<int> unregistered;
    QList<int> refused; // ids whose registration fails, as if another program held them
    QWidget *attachedTo = nullptr;
    QList<int> attempted; // every registration asked for, in order

    void attach(QWidget *window) override { attachedTo = window; }
    bool registerHotkey(int id, Qt::KeyboardModifiers modifiers, Qt::Key key) override
    {
        attempted.append(id);
        if (refused.contains(id))
            return false;
        registered.insert(id, { modifiers, key });
        return true;
    }
    void unregisterHotkey(int id) override
    {
        registered.remove(id);
        unregistered.append(id);
    }
    void press(int id) { Q_EMIT activated(id); }

    // As an X keymap's console switches: each held as Ctrl+Shift and its key unless that
    // is another id's own combination.
    QList<QKeyCombination> consoleSwitches;
    bool switchesConsole(QKeyCombination combination) const override
    {
        return consoleSwitches.contains(combination);
    }
    std::optional<QKeyCombination> standIn(int id) const override
    {
        if (!registered.contains(id))
            return std::nullopt;
        const auto shifted = qMakePair(
            Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier), registered[id].second);
        for (auto it = registered.cbegin(); it != registered.cend(); ++it) {
            if (it.key() != id && it.value() == shifted)
                return std::nullopt;
        }
        return QKeyCombination(shifted.first, shifted.second);
    }
};

class ScriptedColorDialog final : public ColorDialogService
{
public:
    QList<QColor> preselected; // the colour each run opened with
    QQueue<QColor> choices; // an invalid colour (or none left) means Cancel
    std::function<void()> whileOpen;

    bool run(QWidget *, QColor &color, QList<QColor> &) override
    {
        preselected.append(color);
        if (whileOpen)
            whileOpen();
        if (choices.isEmpty())
            return false;
        const QColor chosen = choices.dequeue();
        if (!chosen.isValid())
            return false;
        color = chosen;
        return true;
    }
};

class ProblemRecorder final : public ProblemReports
{
public:
    QStringList reported; // every call, in order, repeats included
    void report(const QString &problem) override { reported.append(problem); }
};

// Everything a test needs to build the window with fakes.
struct FormFixture
{
    FakeTimeSource time;
    ScriptedMessageBox messages;
    CueRecorder sounds;
    FakeHotkeys hotkeys;
    ScriptedColorDialog colors;
    ProblemRecorder problems;
    BoardPublisher *board = nullptr; // none: the window keeps its own
    MatchJournal *journal = nullptr; // none: no journal
    Environment environment;
    std::unique_ptr<THlavniForm> form;

    // The program path points at a settings file that normally does not exist, so the
    // window starts from the defaults unless a test writes one.
    explicit FormFixture(const QString &programPath = QStringLiteral("/nonexistent/velorina"),
        const QStringList &arguments = {})
    {
        environment.programPath = programPath;
        environment.arguments = arguments;
        environment.version = QStringLiteral(VELORINA_VERSION);
    }

    THlavniForm &create()
    {
        Services services;
        services.time = &time;
        services.messages = &messages;
        services.sounds = &sounds;
        services.hotkeys = &hotkeys;
        services.colors = &colors;
        services.board = board;
        services.journal = journal;
        services.problems = &problems;
        form = std::make_unique<THlavniForm>(services, environment);
        return *form;
    }
};
