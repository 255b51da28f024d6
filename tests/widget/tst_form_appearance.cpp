/*
 * Drives the main form through its public members and checks how it looks: colours, digit fonts,
 * label geometry and the hidden or restored control panel. Colour tests take a named snapshot of
 * the form before and after an action and compare the difference with a list of expected names, so
 * a change that leaks to another element is caught as well as one that is missing. Geometry tests
 * show the window first and wait for resizes to arrive before measuring. The tests build their own
 * form through a fixture, so no form state passes from one test to the next.
 */
#include "support/fakes.h"
#include "ui/widgets/color_dialog.h"
#include "ui/widgets/glyph.h"
#include "ui/widgets/group_box.h"
#include "ui/widgets/image.h"
#include "ui/widgets/label.h"
#include "ui/widgets/panel.h"
#include "ui/widgets/shape.h"
#include "ui/widgets/speed_button.h"
#include "ui/widgets/spin_edit.h"
#include "ui/widgets/splitter.h"

#include <QImage>
#include <QMap>
#include <QTest>
#include <utility>

// The five colours, the digit size, how the display labels follow the window's size, and the
// hiding and restoring of the control panel.
class TestFormAppearance : public QObject
{
    Q_OBJECT

public:
    // Public because the free helpers below take it as a parameter type.
    enum Colour { PeriodColour, DigitsColour, PenaltiesColour, TimeoutsColour, BackgroundColour };
    // Registers the enum with the meta-object system, which lets it serve as a test data column
    // and be fetched by QFETCH.
    Q_ENUM(Colour)

private Q_SLOTS:
    // Qt Test runs the private slots as test functions. A slot with the suffix _data is not a test
    // itself: it supplies the rows for the slot of the same name without the suffix, so the two
    // must be renamed together.
    void buttonStartsOfferingToHide();
    void operations_data();
    void operations();
    void swatchClick_data();
    void swatchClick();
    void timeoutMarksAreSolidDiscs();
    void digitSize_data();
    void digitSize();
    void sameDigitSizeRaisesNothing();
    void resizeSplitsTheScoresAndWidensTheSmallLabels_data();
    void resizeSplitsTheScoresAndWidensTheSmallLabels();
    void hideAndRestore_data();
    void hideAndRestore();
    void sizeChangedWhileHiddenShowsAfterRestoring();
};

namespace {

using ColourOperation = void (THlavniForm::*)(const QColor &);
using SwatchClick = void (THlavniForm::*)();

// Ties a colour to the operation that sets it and to what that operation should touch. The
// initialisers in partsOf() rely on the order of these fields.
struct ColourParts
{
    // A pointer to a member function, so the same test body can call it on the fixture's form or
    // on a second one.
    ColourOperation operation;
    Panel *swatch;
    // The names must match the keys made by colours() letter for letter, including the .font,
    // .back, .fill and .outline endings.
    QStringList elements; // names in the snapshot below, the swatch and the dialog last
};

// Returns the expectations for one colour. The swatch pointer belongs to the form passed in, while
// the operation can be applied to another form too.
ColourParts partsOf(THlavniForm &form, TestFormAppearance::Colour colour)
{
    // Two sides with nine marks, each with a fill and an outline, make 36 names. Only the timeout
    // colour uses them; adding its swatch and dialog gives 38.
    QStringList marks;
    for (const char *side : { "ShapeDomaci", "ShapeHoste" }) {
        for (int number = 1; number <= 9; ++number) {
            marks << QStringLiteral("%1%2.fill").arg(QLatin1String(side)).arg(number)
                  << QStringLiteral("%1%2.outline").arg(QLatin1String(side)).arg(number);
        }
    }
    switch (colour) {
    case TestFormAppearance::PeriodColour:
        return { &THlavniForm::PBarvaCastUtkani, form.PanelBarvaCastUtkani,
            { "CastUtkani.font", "PanelBarvaCastUtkani", "DialogBarvaCastUtkani" } };
    case TestFormAppearance::DigitsColour:
        return { &THlavniForm::PBarvaCislice, form.PanelBarvaCislice,
            { "SkoreDomaci.font", "SkoreHoste.font", "Cas.font", "PanelBarvaCislice",
                "DialogBarvaCislice" } };
    case TestFormAppearance::PenaltiesColour:
        return { &THlavniForm::PBarvaTrestySety, form.PanelBarvaTrestySety,
            { "TrestySetyDomaci.font", "TrestySetyHoste.font", "PanelBarvaTrestySety",
                "DialogBarvaTrestySety" } };
    case TestFormAppearance::TimeoutsColour:
        return { &THlavniForm::PBarvaTimeouty, form.PanelBarvaTimeouty,
            marks << "PanelBarvaTimeouty"
                  << "DialogBarvaTimeouty" };
    case TestFormAppearance::BackgroundColour:
        return { &THlavniForm::PBarvaPozadi, form.PanelBarvaPozadi,
            { "PanelSkoreCas", "PanelSkore", "SkoreDomaci.back", "SkoreHoste.back",
                "PanelTimeoutyDomaci", "PanelTimeoutyHoste", "Cas.back", "PanelBarvaPozadi",
                "DialogBarvaPozadi" } };
    }
    // Reached only for a value outside the enum. It yields a null operation, a null swatch and an
    // empty list.
    return {};
}

// Gives the click handler itself, so that a test can open a dialog again without sending a mouse
// event.
SwatchClick clickOf(TestFormAppearance::Colour colour)
{
    switch (colour) {
    case TestFormAppearance::PeriodColour:
        return &THlavniForm::PanelBarvaCastUtkaniClick;
    case TestFormAppearance::DigitsColour:
        return &THlavniForm::PanelBarvaCisliceClick;
    case TestFormAppearance::PenaltiesColour:
        return &THlavniForm::PanelBarvaTrestySetyClick;
    case TestFormAppearance::TimeoutsColour:
        return &THlavniForm::PanelBarvaTimeoutyClick;
    case TestFormAppearance::BackgroundColour:
        // Falls to the return below the switch, which keeps a return value on every path.
        break;
    }
    return &THlavniForm::PanelBarvaPozadiClick;
}

// Every colour of the display, the control panel, the swatches and the dialogs, by name.
QMap<QString, QColor> colours(THlavniForm &form)
{
    // The snapshot has 65 entries: 12 for the labels, 11 for the panels, 36 for the timeout marks,
    // 5 for the dialogs and 1 for the splitter. The names are fixed, so two snapshots hold the
    // same keys and can be compared entry by entry. An element missing here would escape the check
    // for unexpected changes.
    QMap<QString, QColor> all;
    const std::pair<const char *, Label *> labels[] = {
        { "SkoreDomaci", form.SkoreDomaci },
        { "SkoreHoste", form.SkoreHoste },
        { "CastUtkani", form.CastUtkani },
        { "Cas", form.Cas },
        { "TrestySetyDomaci", form.TrestySetyDomaci },
        { "TrestySetyHoste", form.TrestySetyHoste },
    };
    for (const auto &[name, label] : labels) {
        all.insert(QLatin1String(name) + QStringLiteral(".font"), label->fontColor());
        all.insert(QLatin1String(name) + QStringLiteral(".back"), label->color());
    }
    const std::pair<const char *, Panel *> panels[] = {
        { "PanelSkoreCas", form.PanelSkoreCas },
        { "PanelSkore", form.PanelSkore },
        { "PanelCas", form.PanelCas },
        { "PanelTimeoutyDomaci", form.PanelTimeoutyDomaci },
        { "PanelTimeoutyHoste", form.PanelTimeoutyHoste },
        { "PanelOvladani", form.PanelOvladani },
        { "PanelBarvaCastUtkani", form.PanelBarvaCastUtkani },
        { "PanelBarvaCislice", form.PanelBarvaCislice },
        { "PanelBarvaTrestySety", form.PanelBarvaTrestySety },
        { "PanelBarvaTimeouty", form.PanelBarvaTimeouty },
        { "PanelBarvaPozadi", form.PanelBarvaPozadi },
    };
    for (const auto &[name, panel] : panels)
        all.insert(QLatin1String(name), panel->color());
    // The marks are numbered from 1, so index 0 of the arrays is not read.
    for (int number = 1; number <= 9; ++number) {
        for (const auto &[side, shape] :
            { std::pair<const char *, Shape *>("ShapeDomaci", form.ShapeDomaci[number]),
                std::pair<const char *, Shape *>("ShapeHoste", form.ShapeHoste[number]) }) {
            const QString name = QLatin1String(side) + QString::number(number);
            all.insert(name + QStringLiteral(".fill"), shape->brushColor());
            all.insert(name + QStringLiteral(".outline"), shape->penColor());
        }
    }
    const std::pair<const char *, ColorDialog *> dialogs[] = {
        { "DialogBarvaCastUtkani", form.DialogBarvaCastUtkani },
        { "DialogBarvaCislice", form.DialogBarvaCislice },
        { "DialogBarvaTrestySety", form.DialogBarvaTrestySety },
        { "DialogBarvaTimeouty", form.DialogBarvaTimeouty },
        { "DialogBarvaPozadi", form.DialogBarvaPozadi },
    };
    for (const auto &[name, dialog] : dialogs)
        all.insert(QLatin1String(name), dialog->color());
    // The splitter's colour is read from its palette, under the role it uses for its background.
    all.insert(QStringLiteral("Splitter1"),
        form.Splitter1->palette().color(form.Splitter1->backgroundRole()));
    return all;
}

// Which colours changed between two snapshots.
QStringList changed(const QMap<QString, QColor> &before, const QMap<QString, QColor> &after)
{
    // A QMap is walked in key order, so the names come out sorted. That lets the results for two
    // different forms be compared directly as lists.
    QStringList names;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (before.value(it.key()) != it.value())
            names.append(it.key());
    }
    return names;
}

// Differs from the default colours listed in swatchClick_data(), so applying it to an untouched
// form shows up as a change.
const QColor kViolet(0x80, 0x20, 0xc0);

// Returns void because QVERIFY leaves the function with a plain return when it fails.
void showAndWait(THlavniForm &form)
{
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
}

// Whether the button shows the picture of the holder, as a button draws pictures.
bool showsPictureOf(SpeedButton *button, Image *holder)
{
    // Both pictures are brought to one pixel format first, so that a difference in storage format
    // alone does not make them unequal.
    const auto pixels = [](const QPixmap &pixmap) {
        return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    };
    // Without the null check, an empty holder and a button without a glyph could count as a match.
    // The holder's picture goes through transparentGlyph() because the button is expected to hold
    // the converted picture and not the raw one.
    return !holder->picture().isNull()
        && pixels(button->glyph()) == pixels(transparentGlyph(holder->picture()));
}

} // namespace

void TestFormAppearance::buttonStartsOfferingToHide()
{
    FormFixture fixture;
    THlavniForm &form = fixture.create();
    QCOMPARE(form.SpeedButtonSchovatObnovit->tag(), 0);
    QVERIFY(showsPictureOf(form.SpeedButtonSchovatObnovit, form.ImageSchovat));
    // Also proves that the two pictures differ; if they were alike, the check above would say
    // nothing about which one is shown.
    QVERIFY(!showsPictureOf(form.SpeedButtonSchovatObnovit, form.ImageObnovit));
}

void TestFormAppearance::operations_data()
{
    QTest::addColumn<Colour>("colour");
    QTest::newRow("period") << PeriodColour;
    QTest::newRow("digits") << DigitsColour;
    QTest::newRow("penalties or sets") << PenaltiesColour;
    QTest::newRow("timeout marks") << TimeoutsColour;
    QTest::newRow("background") << BackgroundColour;
}

// Each operation colours its elements, its swatch and its dialog, and nothing else: the
// background leaves the clock band's panel, the splitter, the transparent labels and the
// control panel alone.
void TestFormAppearance::operations()
{
    QFETCH(Colour, colour);

    FormFixture fixture;
    THlavniForm &form = fixture.create();
    const ColourParts parts = partsOf(form, colour);
    const auto before = colours(form);

    (form.*parts.operation)(kViolet);

    const auto after = colours(form);
    const QStringList expected = parts.elements;
    // Checked before the colours so that a misspelt name is reported by name. QMap::value() would
    // otherwise return an invalid colour, and the failure would look like a wrong colour.
    for (const QString &name : expected)
        QVERIFY2(before.contains(name), qPrintable(name));
    for (const QString &name : expected)
        QCOMPARE(after.value(name), kViolet);
    // What remains after the expected names are removed has changed without being listed, and
    // those names become the failure message.
    QStringList unexpected = changed(before, after);
    for (const QString &name : expected)
        unexpected.removeAll(name);
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char(' '))));
}

void TestFormAppearance::swatchClick_data()
{
    QTest::addColumn<Colour>("colour");
    // An invalid QColor is the value that stands for Cancel in the rows, and the test tells the
    // two cases apart with isValid().
    QTest::addColumn<QColor>("choice"); // invalid: Cancel
    QTest::addColumn<QColor>("preselected");

    // The settings file is absent, so the dialogs open with the default colours.
    const QColor green(0x80, 0xff, 0x80), cyan(0x80, 0xff, 0xff), red(0xff, 0, 0),
        yellow(0xff, 0xff, 0), black(0, 0, 0);
    QTest::newRow("period OK") << PeriodColour << kViolet << cyan;
    QTest::newRow("period Cancel") << PeriodColour << QColor() << cyan;
    QTest::newRow("digits OK") << DigitsColour << kViolet << green;
    QTest::newRow("digits Cancel") << DigitsColour << QColor() << green;
    // Accepting the colour already in use must leave the snapshot as it was, just like Cancel.
    QTest::newRow("digits OK, same colour") << DigitsColour << green << green;
    QTest::newRow("penalties OK") << PenaltiesColour << kViolet << red;
    QTest::newRow("penalties Cancel") << PenaltiesColour << QColor() << red;
    QTest::newRow("timeouts OK") << TimeoutsColour << kViolet << yellow;
    QTest::newRow("timeouts Cancel") << TimeoutsColour << QColor() << yellow;
    QTest::newRow("background OK") << BackgroundColour << kViolet << black;
    QTest::newRow("background Cancel") << BackgroundColour << QColor() << black;
}

// A click on a swatch opens its dialog with the colour in use; OK applies the choice through
// the colour's operation, Cancel changes nothing. The next opening preselects what is in use.
void TestFormAppearance::swatchClick()
{
    QFETCH(Colour, colour);
    QFETCH(QColor, choice);
    QFETCH(QColor, preselected);

    FormFixture fixture;
    THlavniForm &form = fixture.create();
    showAndWait(form);
    const ColourParts parts = partsOf(form, colour);
    const auto before = colours(form);

    // The answer has to be queued before the click, because the dialog is opened and answered
    // while the click is handled.
    fixture.colors.choices.enqueue(choice);
    QTest::mouseClick(parts.swatch, Qt::LeftButton);

    // Comparing the whole list also proves that the click opened one dialog and no more.
    QCOMPARE(fixture.colors.preselected, QList<QColor>({ preselected }));
    const auto after = colours(form);
    if (!choice.isValid() || choice == preselected) {
        QCOMPARE(changed(before, after), QStringList());
    } else {
        // A second, untouched form receives the choice straight through the operation. The click
        // must change the same names as that direct call, which links this test to the lists
        // checked in operations().
        FormFixture reference;
        THlavniForm &direct = reference.create();
        (direct.*parts.operation)(choice);
        QCOMPARE(changed(before, after), changed(before, colours(direct)));
    }

    // Opened again (Cancel), it preselects the colour now in use.
    (form.*clickOf(colour))();
    // No choice is queued for this second opening. For "period OK" the record becomes cyan,
    // violet; for "period Cancel" it becomes cyan, cyan.
    QCOMPARE(fixture.colors.preselected.size(), 2);
    QCOMPARE(fixture.colors.preselected.last(), choice.isValid() ? choice : preselected);
}

void TestFormAppearance::timeoutMarksAreSolidDiscs()
{
    FormFixture fixture;
    THlavniForm &form = fixture.create();
    form.PBarvaTimeouty(kViolet);
    form.SpinEditTimeoutyDomaci->setValue(1);
    showAndWait(form);

    // The first mark of the home side, matching the count of 1 set above.
    Shape *mark = form.ShapeDomaci[1];
    const QImage image = mark->grab().toImage();
    const QPoint centre(mark->width() / 2, mark->height() / 2);
    // The centre and the ring of the outline are of the one colour.
    QCOMPARE(QColor(image.pixel(centre)), kViolet);
    // A disc touches its bounding box at the middle of each edge, so one pixel in from the top at
    // the centre column lies on the outline, as does one pixel in from the left at the centre row.
    // A corner would lie outside the disc.
    QCOMPARE(QColor(image.pixel(centre.x(), 1)), kViolet);
    QCOMPARE(QColor(image.pixel(1, centre.y())), kViolet);
}

void TestFormAppearance::digitSize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("large");
    QTest::addColumn<int>("small");

    // In these rows the large size equals the field's value and the small one is half of it,
    // brought down to a multiple of five: 25 gives 12 and then 10, 35 gives 17 and then 15. The
    // rows 25 and 35 are the ones that tell this from plain halving.
    QTest::newRow("10") << 10 << 10 << 5;
    QTest::newRow("25") << 25 << 25 << 10;
    QTest::newRow("30") << 30 << 30 << 15;
    QTest::newRow("35") << 35 << 35 << 15;
    QTest::newRow("300") << 300 << 300 << 150;
}

// A change of the size field sets the six fonts and sizes the labels to their bands.
void TestFormAppearance::digitSize()
{
    QFETCH(int, size);
    QFETCH(int, large);
    QFETCH(int, small);

    FormFixture fixture;
    THlavniForm &form = fixture.create();
    showAndWait(form);
    // A resize leaves the small labels wider than their bands; the size handler undoes it.
    form.resize(form.width() + 41, form.height() + 20);
    // Resizes take effect through the event loop, so the test polls. Equal widths show that the
    // resize has widened the label, since the band PanelSkore is two pixels narrower than
    // PanelSkoreCas.
    QTRY_COMPARE(form.CastUtkani->width(), form.PanelSkoreCas->width());
    // Start from another size, so that the field's text really changes.
    form.SpinEditVelikost->setValue(size == 10 ? 300 : 10);
    // The value set just above has already sized the labels to their bands. One more pixel of
    // window width widens them again, so the checks below can pass only if the next change of size
    // narrows them.
    form.resize(form.width() + 1, form.height());
    QTRY_COMPARE(form.CastUtkani->width(), form.PanelSkoreCas->width());

    form.SpinEditVelikost->setValue(size);

    for (Label *label : { form.SkoreDomaci, form.SkoreHoste, form.Cas })
        QCOMPARE(label->font().pointSize(), large);
    for (Label *label : { form.CastUtkani, form.TrestySetyDomaci, form.TrestySetyHoste })
        QCOMPARE(label->font().pointSize(), small);

    // The expected sizes are read from the panels rather than written as numbers, so they hold
    // whatever the platform makes of the window. Halving is integer division: a band 401 wide
    // gives two scores of 200.
    const QSize band = form.PanelSkore->size();
    const QSize clock = form.PanelCas->size();
    QCOMPARE(form.SkoreDomaci->size(), QSize(band.width() / 2, band.height()));
    QCOMPARE(form.SkoreHoste->size(), QSize(band.width() / 2, band.height()));
    QCOMPARE(form.CastUtkani->size(), band);
    QCOMPARE(form.Cas->size(), clock);
    QCOMPARE(form.TrestySetyDomaci->size(), clock);
    QCOMPARE(form.TrestySetyHoste->size(), clock);
    // The sizes stick while the layout settles.
    QCoreApplication::processEvents();
    QCOMPARE(form.CastUtkani->size(), band);
    QCOMPARE(form.TrestySetyHoste->size(), clock);
}

// Assigning the size the field already shows runs no handler: the labels keep the widths a
// resize gave them.
void TestFormAppearance::sameDigitSizeRaisesNothing()
{
    FormFixture fixture;
    THlavniForm &form = fixture.create();
    showAndWait(form);
    form.resize(form.width() + 30, form.height());
    // Waits for the wide state; the checks after the assignment mean something only if the labels
    // were wide before it.
    QTRY_COMPARE(form.CastUtkani->width(), form.PanelSkoreCas->width());
    const int fontBefore = form.Cas->font().pointSize();

    form.SpinEditVelikost->setValue(form.SpinEditVelikost->value());

    // Had the size handler run, this label would have been cut to the width of PanelSkore, two
    // pixels less.
    QCOMPARE(form.CastUtkani->width(), form.PanelSkoreCas->width());
    QCOMPARE(form.TrestySetyDomaci->width(), form.PanelSkoreCas->width());
    QCOMPARE(form.Cas->font().pointSize(), fontBefore);
}

void TestFormAppearance::resizeSplitsTheScoresAndWidensTheSmallLabels_data()
{
    QTest::addColumn<int>("dw");
    QTest::addColumn<int>("dh");

    QTest::newRow("wider by an even step") << 100 << 0;
    // The odd step gives a band of the other parity than the even step, provided the band widens
    // with the window, so both outcomes of the middle column check are met.
    QTest::newRow("wider by an odd step") << 101 << 30;
    QTest::newRow("taller") << 0 << 120;
}

void TestFormAppearance::resizeSplitsTheScoresAndWidensTheSmallLabels()
{
    QFETCH(int, dw);
    QFETCH(int, dh);

    FormFixture fixture;
    THlavniForm &form = fixture.create();
    showAndWait(form);
    const QSize target = form.size() + QSize(dw, dh);
    form.resize(target);
    // The requested size may arrive later than the call, and the geometry below is meaningful only
    // once it has.
    QTRY_COMPARE(form.size(), target);

    // All the widths below are derived from this one. PanelSkoreCas around it is two pixels wider.
    const int band = form.PanelSkore->width();
    QCOMPARE(form.PanelSkoreCas->width(), band + 2);
    QCOMPARE(form.SkoreDomaci->width(), band / 2);
    QCOMPARE(form.SkoreHoste->width(), band / 2);
    // The guest score keeps to the right edge; an odd band's middle column stays uncovered.
    QCOMPARE(form.SkoreDomaci->x(), 0);
    // QRect::right() is x plus width minus 1, hence the band - 1 here and the + 1 in the next
    // check. With a band of 401, the home score covers 0 to 199 and the guest score 201 to 400,
    // which leaves column 200 free: 201 - 200 = 1 = 401 % 2.
    QCOMPARE(form.SkoreHoste->geometry().right(), band - 1);
    QCOMPARE(form.SkoreHoste->x() - (form.SkoreDomaci->geometry().right() + 1), band % 2);
    // The period and the penalty-or-set labels take the whole display area's width.
    QCOMPARE(form.CastUtkani->width(), band + 2);
    QCOMPARE(form.TrestySetyDomaci->width(), band + 2);
    QCOMPARE(form.TrestySetyHoste->width(), band + 2);
    // Heights follow the bands through the layout.
    QCOMPARE(form.SkoreDomaci->height(), form.PanelSkore->height());
    QCOMPARE(form.CastUtkani->height(), form.PanelSkore->height());
    QCOMPARE(form.Cas->size(), form.PanelCas->size());
}

void TestFormAppearance::hideAndRestore_data()
{
    QTest::addColumn<QColor>("background");
    // An invalid colour means that the test leaves the background at its default.
    QTest::newRow("default black") << QColor();
    QTest::newRow("violet") << kViolet;
}

// The small button hides the three groups, leaving a band of the background colour with the
// ring; a second click brings back the groups, the window's colour and the cross.
void TestFormAppearance::hideAndRestore()
{
    QFETCH(QColor, background);

    FormFixture fixture;
    THlavniForm &form = fixture.create();
    showAndWait(form);
    if (background.isValid())
        form.PBarvaPozadi(background);
    // Colour and geometry are saved before the first click, as the panel takes on another colour
    // while its groups are hidden.
    const QColor windowColour = form.PanelOvladani->color();
    const QRect panel = form.PanelOvladani->geometry();
    // A precondition for the rest: if the two colours were equal, the checks after either click
    // could not tell a hidden panel from a restored one.
    QVERIFY(windowColour != form.PanelBarvaPozadi->color());

    QTest::mouseClick(form.SpeedButtonSchovatObnovit, Qt::LeftButton);
    // The tag records the state: 1 while the groups are hidden and 0 while they are shown.
    QCOMPARE(form.SpeedButtonSchovatObnovit->tag(), 1);
    QVERIFY(form.GroupBoxTimer->isHidden());
    QVERIFY(form.GroupBoxHodnoty->isHidden());
    QVERIFY(form.GroupBoxNastaveni->isHidden());
    QCOMPARE(form.PanelOvladani->color(), form.PanelBarvaPozadi->color());
    QVERIFY(showsPictureOf(form.SpeedButtonSchovatObnovit, form.ImageObnovit));
    // The button must stay visible, since it is the only control used here to bring the groups
    // back.
    QVERIFY(form.SpeedButtonSchovatObnovit->isVisible());
    // The panel keeps its place and size although its groups are gone, so the display above it
    // does not jump.
    QCOMPARE(form.PanelOvladani->geometry(), panel);

    QTest::mouseClick(form.SpeedButtonSchovatObnovit, Qt::LeftButton);
    QCOMPARE(form.SpeedButtonSchovatObnovit->tag(), 0);
    // isVisible() is also false when a parent is hidden, so it is a stronger check than the
    // opposite of isHidden() and needs the window to be on screen.
    QVERIFY(form.GroupBoxTimer->isVisible());
    QVERIFY(form.GroupBoxHodnoty->isVisible());
    QVERIFY(form.GroupBoxNastaveni->isVisible());
    QCOMPARE(form.PanelOvladani->color(), windowColour);
    QVERIFY(showsPictureOf(form.SpeedButtonSchovatObnovit, form.ImageSchovat));
    QCOMPARE(form.PanelOvladani->geometry(), panel);
}

void TestFormAppearance::sizeChangedWhileHiddenShowsAfterRestoring()
{
    FormFixture fixture;
    THlavniForm &form = fixture.create();
    showAndWait(form);
    // Calls the toggle directly; the second call below undoes the first, so the two must stay
    // paired around the change.
    form.PSchovatObnovit();
    form.SpinEditVelikost->setValue(form.SpinEditVelikost->value() + 5); // as Ctrl+Up does
    form.PSchovatObnovit();

    // The field is visible again only if everything that contains it has been shown.
    QVERIFY(form.SpinEditVelikost->isVisible());
    // The expected 35 rests on a starting size of 30. A different default would need new numbers
    // here and in the font checks below, where 35 gives the small labels 15.
    QCOMPARE(form.SpinEditVelikost->text(), QStringLiteral("35"));
    QCOMPARE(form.Cas->font().pointSize(), 35);
    QCOMPARE(form.TrestySetyHoste->font().pointSize(), 15);
}

// Supplies main() with an application object, which widgets need. The moc output is included after
// it because the Q_OBJECT class is defined in a source file and not in a header; without that
// include its meta-object code would be missing at link time.
QTEST_MAIN(TestFormAppearance)
#include "tst_form_appearance.moc"
