#include "board/actions.h"
#include "settings/language.h"
#include "support/clock_form.h"
#include "support/journal_sample.h"
#include "ui/classic_style.h"
#include "ui/match_window.h"
#include "ui/recovery_window.h"
#include "ui/widgets/label.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include <tuple>

// Every caption of the operator's windows fits the control that draws it, at the windows'
// default sizes, in each language the program speaks: a longer word in a translation must
// not be cut off, nor run into its neighbour, where the Czech one fits.
class TestCaptionFit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // The program's own look, whose margins the captions have to fit.
        useClassicStyle(0, nullptr);
    }
    void captionsFit_data();
    void captionsFit();
};

namespace {

// The language as the program takes it at start-up, for as long as this lives; then Czech,
// the language every other test speaks.
class Speaking
{
public:
    explicit Speaking(Language language)
    {
        // Qt's own catalogue may be missing; ours is built into the program.
        const QString missing = useLanguage(language);
        QVERIFY2(!missing.contains(QStringLiteral("velorina_")), qPrintable(missing));
    }
    ~Speaking() { useLanguage(Language::Czech); }
    Speaking(const Speaking &) = delete;
    Speaking &operator=(const Speaking &) = delete;
};

// One caption: where it is, what it says, the room it needs and the room it has.
struct Fit
{
    QString where;
    QString text;
    int needed = 0;
    int room = 0;
};

QString shownText(const QString &text)
{
    // A mnemonic's & is drawn as an underline; && is one &.
    QString shown = text;
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    shown.remove(QLatin1Char('&'));
    shown.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return shown;
}

// How far a line's ink reaches: its advance, less the blank the last letter leaves after it
// (or more, where the letter leans out beyond its advance).
int inkWidth(const QFontMetrics &metrics, const QString &line)
{
    if (line.isEmpty())
        return 0;
    return metrics.horizontalAdvance(line) - metrics.rightBearing(line.back());
}

int widestLine(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, inkWidth(metrics, line));
    return widest;
}

int widestWord(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &word : text.split(QRegularExpression(QStringLiteral("\\s+"))))
        widest = qMax(widest, inkWidth(metrics, word));
    return widest;
}

QString nameOf(const QWidget *widget)
{
    QString name = widget->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(widget->metaObject()->className());
    return name;
}

// Where a caption's text is drawn inside its label, as the label's alignment puts it.
QRect textRect(const Label &label)
{
    const QFontMetrics metrics(label.font());
    const QRect bounds = label.geometry();
    // A wrapped caption breaks its lines within the label's width.
    const int wide = label.wordWrap() ? qMin(widestLine(metrics, label.caption()), bounds.width())
                                      : widestLine(metrics, label.caption());
    int left = bounds.left();
    if (label.horizontalAlignment() & Qt::AlignRight)
        left = bounds.right() + 1 - wide;
    else if (label.horizontalAlignment() & Qt::AlignHCenter)
        left = bounds.left() + (bounds.width() - wide) / 2;
    return QRect(left, bounds.top(), wide, metrics.height());
}

std::optional<Fit> fitOf(QWidget *widget)
{
    const QFontMetrics metrics(widget->font());
    QStyle *style = widget->style();
    if (auto *label = qobject_cast<Label *>(widget)) {
        if (label->caption().isEmpty())
            return std::nullopt;
        const int needed = label->wordWrap() ? widestWord(metrics, label->caption())
                                             : widestLine(metrics, label->caption());
        return Fit { nameOf(widget), label->caption(), needed, label->width() };
    }
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
            return std::nullopt;
        const QString text = label->buddy() ? shownText(label->text()) : label->text();
        const int needed
            = label->wordWrap() ? widestWord(metrics, text) : widestLine(metrics, text);
        int room = label->contentsRect().width() - 2 * label->margin();
        if (label->indent() > 0)
            room -= label->indent();
        return Fit { nameOf(widget), text, needed, room };
    }
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        if (button->text().isEmpty())
            return std::nullopt;
        const QString text = shownText(button->text());
        int needed = widestLine(metrics, text);
        if (!button->icon().isNull())
            needed += button->iconSize().width() + 4;
        if (qobject_cast<QCheckBox *>(button)) {
            needed += style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button)
                + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
        } else if (qobject_cast<QRadioButton *>(button)) {
            needed += style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button)
                + style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button);
        } else if (auto *push = qobject_cast<QPushButton *>(button)) {
            // The label is drawn inside the frame, and inside the default button's ring.
            needed += 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
            if (push->autoDefault() || push->isDefault())
                needed
                    += 2 * style->pixelMetric(QStyle::PM_ButtonDefaultIndicator, nullptr, button);
        }
        return Fit { nameOf(widget), text, needed, button->width() };
    }
    if (auto *box = qobject_cast<QGroupBox *>(widget)) {
        if (box->title().isEmpty())
            return std::nullopt;
        // The style places the title from the caption's side; the box must reach its end.
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.textAlignment = box->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.lineWidth = 1;
        const QRect title
            = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        const int needed
            = (box->alignment() & Qt::AlignRight) ? box->width() - title.left() : title.right() + 1;
        return Fit { nameOf(widget), shownText(box->title()), needed, box->width() };
    }
    return std::nullopt;
}

struct Opened
{
    QTemporaryDir dir;
    MatchJournal journal { dir.path() + QStringLiteral("/state/Velorina") };
    FormFixture fixture { dir.path() + QStringLiteral("/velorina") };
};

using Open = std::function<QWidget *(Opened &)>;

QWidget *mainWindow(Opened &opened)
{
    THlavniForm &form = opened.fixture.create();
    form.show();
    return &form;
}

QWidget *matchWindow(Opened &opened)
{
    THlavniForm &form = opened.fixture.create();
    // A running penalty shows its row and its button too.
    form.runMatchAction(PenaltyAction { Team::Home, 7, 1200 });
    form.showMatchWindow();
    return form.matchWindow();
}

QWidget *recoveryOffer(Opened &opened)
{
    opened.journal.setSettingsFile(opened.dir.path() + QStringLiteral("/velorina.ini"));
    [&] { QVERIFY(!opened.journal.write(sampleEntry()).has_value()); }();
    opened.fixture.journal = &opened.journal;
    THlavniForm &form = opened.fixture.create();
    form.show();
    return form.recoveryWindow();
}

} // namespace

Q_DECLARE_METATYPE(Language)
Q_DECLARE_METATYPE(Open)

void TestCaptionFit::captionsFit_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<Open>("open");
    // Laid out by hand, or at a size of their own; the offer is as large as its text.
    QTest::addColumn<bool>("fixedSize");
    const std::tuple<const char *, Open, bool> windows[] = {
        { "main window", mainWindow, true },
        { "match window", matchWindow, true },
        { "recovery offer", recoveryOffer, false },
    };
    for (const auto &[language, name] :
        { std::pair { Language::Czech, "Czech" }, std::pair { Language::English, "English" } }) {
        for (const auto &[window, open, fixedSize] : windows)
            QTest::addRow("%s, %s", name, window) << language << open << fixedSize;
    }
}

void TestCaptionFit::captionsFit()
{
    QFETCH(Language, language);
    QFETCH(Open, open);
    QFETCH(bool, fixedSize);
    const auto opened = [&open](std::unique_ptr<Opened> &place) {
        place = std::make_unique<Opened>();
        QWidget *window = open(*place);
        if (window) {
            window->show();
            if (!QTest::qWaitForWindowExposed(window))
                return static_cast<QWidget *>(nullptr);
        }
        return window;
    };
    // The size the window opens at in the source language: a translation must not make the
    // window's controls ask for more, or the window would open larger than it was designed.
    std::unique_ptr<Opened> czech;
    QSize czechSize;
    if (language != Language::Czech && fixedSize) {
        QWidget *window = opened(czech);
        QVERIFY(window);
        czechSize = window->size();
        czech.reset();
    }
    const Speaking speaking(language);
    if (QTest::currentTestFailed())
        return;
    std::unique_ptr<Opened> place;
    QWidget *window = opened(place);
    QVERIFY(window);

    QStringList problems;
    int checked = 0;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(window))
            continue;
        const std::optional<Fit> fit = fitOf(widget);
        if (!fit)
            continue;
        ++checked;
        // A pixel is how the platforms' font engines round the advances (the Windows build's
        // fonts under Wine measure the fixed Czech captions a pixel wider), not a letter cut.
        if (fit->needed > fit->room + 1) {
            problems.append(QStringLiteral("%1 \"%2\": the text needs %3 px, the control has %4 px")
                                .arg(fit->where, fit->text)
                                .arg(fit->needed)
                                .arg(fit->room));
        }
    }
    // The main window's small captions widen to their text: then they must still leave their
    // neighbours' captions alone.
    for (QWidget *parent : window->findChildren<QWidget *>()) {
        QList<Label *> captions;
        for (Label *label : parent->findChildren<Label *>(Qt::FindDirectChildrenOnly)) {
            if (label->isVisibleTo(window) && !label->caption().isEmpty())
                captions.append(label);
        }
        for (qsizetype i = 0; i < captions.size(); ++i) {
            for (qsizetype j = i + 1; j < captions.size(); ++j) {
                if (textRect(*captions[i]).intersects(textRect(*captions[j]))) {
                    problems.append(QStringLiteral("%1 \"%2\" runs into %3 \"%4\"")
                                        .arg(nameOf(captions[i]), captions[i]->caption(),
                                            nameOf(captions[j]), captions[j]->caption()));
                }
            }
        }
    }
    if (czechSize.isValid()
        && (window->width() > czechSize.width() || window->height() > czechSize.height())) {
        problems.append(QStringLiteral("the window opens at %1 x %2 px, in Czech at %3 x %4 px: "
                                       "its captions ask for more room")
                            .arg(window->width())
                            .arg(window->height())
                            .arg(czechSize.width())
                            .arg(czechSize.height()));
    }
    const QSize screen = window->screen()->availableSize();
    if (window->frameGeometry().width() > screen.width()
        || window->frameGeometry().height() > screen.height()) {
        problems.append(QStringLiteral("the window (%1 x %2 px) is larger than the screen")
                            .arg(window->frameGeometry().width())
                            .arg(window->frameGeometry().height()));
    }
    QVERIFY2(checked > 0, "no caption found: the window has nothing to check");
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestCaptionFit)
#include "tst_caption_fit.moc"
