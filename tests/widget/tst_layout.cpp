// The window as laid out: the tree of named controls with their bounds, texts, hints and
// fonts, the settings of each kind, how the bands and the marks follow a resize, the Tab
// round, the Enter key's default button and the small pictures.

#include "support/active_window.h"
#include "support/fakes.h"
#include "support/icon_reader.h"
#include "ui/fonts.h"
#include "ui/pictures.h"
#include "ui/widgets/bit_button.h"
#include "ui/widgets/check_box.h"
#include "ui/widgets/color_dialog.h"
#include "ui/widgets/group_box.h"
#include "ui/widgets/image.h"
#include "ui/widgets/label.h"
#include "ui/widgets/panel.h"
#include "ui/widgets/placement.h"
#include "ui/widgets/shape.h"
#include "ui/widgets/speed_button.h"
#include "ui/widgets/spin_edit.h"
#include "ui/widgets/splitter.h"
#include "ui/widgets/time_edit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Every control of the layout at the design size: name, class, parent, bounds, shown.
struct Node
{
    // Doubles as the object name looked up in the window and as the data tag of the tree() row, so
    // it has to be unique: tree() demands exactly one widget of that name.
    const char *name;
    // The class name from the widget's own meta-object. A row naming a Qt class, such as
    // QPushButton, therefore fails as soon as the control becomes a subclass with a meta-object of
    // its own.
    const char *kind;
    // Object name of the direct parent widget; a more distant ancestor does not satisfy tree().
    // HlavniForm stands for the window itself.
    const char *parent;
    // Left, top, width and height, relative to the parent's top left corner, as
    // QWidget::geometry() gives them.
    QRect bounds;
    // Compared with isVisibleTo() of the window, which asks whether the control would show if the
    // window did. That is why tree() can check it on a window that was never shown.
    bool shown;
};

// The heights add up: in the upper panel a bevel pixel, 110 of score, 3 of splitter, 110 of clock
// and another bevel pixel make 225, and the control panel's 107 bring the window to 332. Of the
// nine marks in each timeout row the first, fifth and ninth stand here; marks() checks them all.
// controlOf() also reads this table, so a focusable control missing from it would be reported
// under its nearest listed ancestor.
const Node kTree[] = {
    { "PanelSkoreCas", "Panel", "HlavniForm", { 0, 0, 918, 225 }, true },
    { "PanelSkore", "Panel", "PanelSkoreCas", { 1, 1, 916, 110 }, true },
    { "Splitter1", "Splitter", "PanelSkoreCas", { 1, 111, 916, 3 }, true },
    { "PanelCas", "Panel", "PanelSkoreCas", { 1, 114, 916, 110 }, true },
    { "SkoreDomaci", "Label", "PanelSkore", { 0, 0, 458, 110 }, true },
    { "SkoreHoste", "Label", "PanelSkore", { 458, 0, 458, 110 }, true },
    { "CastUtkani", "Label", "PanelSkore", { 0, 0, 916, 110 }, true },
    { "PanelTimeoutyDomaci", "Panel", "PanelSkore", { -1, 3, 210, 20 }, true },
    { "PanelTimeoutyHoste", "Panel", "PanelSkore", { 707, 3, 210, 20 }, true },
    { "ShapeDomaci1", "Shape", "PanelTimeoutyDomaci", { 3, 0, 20, 20 }, false },
    { "ShapeDomaci5", "Shape", "PanelTimeoutyDomaci", { 95, 0, 20, 20 }, false },
    { "ShapeDomaci9", "Shape", "PanelTimeoutyDomaci", { 187, 0, 20, 20 }, false },
    { "ShapeHoste9", "Shape", "PanelTimeoutyHoste", { 3, 0, 20, 20 }, false },
    { "ShapeHoste5", "Shape", "PanelTimeoutyHoste", { 95, 0, 20, 20 }, false },
    { "ShapeHoste1", "Shape", "PanelTimeoutyHoste", { 187, 0, 20, 20 }, false },
    { "Cas", "Label", "PanelCas", { 0, 0, 916, 110 }, true },
    { "TrestySetyDomaci", "Label", "PanelCas", { 0, 0, 916, 110 }, true },
    { "TrestySetyHoste", "Label", "PanelCas", { 0, 0, 916, 110 }, true },
    { "PanelOvladani", "Panel", "HlavniForm", { 0, 225, 918, 107 }, true },
    { "SpeedButtonSchovatObnovit", "SpeedButton", "PanelOvladani", { 908, 2, 8, 8 }, true },
    { "GroupBoxTimer", "GroupBox", "PanelOvladani", { 11, 5, 237, 93 }, true },
    { "GroupBoxHodnoty", "GroupBox", "PanelOvladani", { 250, 5, 395, 93 }, true },
    { "GroupBoxNastaveni", "GroupBox", "PanelOvladani", { 647, 5, 259, 93 }, true },
    { "ComboBoxTypCasu", "QComboBox", "GroupBoxTimer", { 8, 19, 89, 21 }, true },
    { "StartStop", "QPushButton", "GroupBoxTimer", { 8, 51, 89, 25 }, true },
    { "LabelStartCas", "Label", "GroupBoxTimer", { 112, 16, 44, 14 }, true },
    { "LabelStopCas", "Label", "GroupBoxTimer", { 176, 16, 43, 14 }, true },
    { "MaskEditStartCas", "TimeEdit", "GroupBoxTimer", { 103, 32, 61, 28 }, true },
    { "MaskEditStopCas", "TimeEdit", "GroupBoxTimer", { 168, 32, 60, 28 }, true },
    { "Pozpatku", "CheckBox", "GroupBoxTimer", { 134, 66, 65, 17 }, true },
    { "GroupBoxDomaci", "GroupBox", "GroupBoxHodnoty", { 6, 8, 166, 77 }, true },
    { "GroupBoxCastUtkani", "GroupBox", "GroupBoxHodnoty", { 178, 8, 39, 77 }, true },
    { "GroupBoxHoste", "GroupBox", "GroupBoxHodnoty", { 223, 8, 166, 77 }, true },
    { "SpinEditCastUtkani", "SpinEdit", "GroupBoxCastUtkani", { 2, 29, 35, 26 }, true },
    { "PanelDomaci", "Panel", "GroupBoxDomaci", { 2, 15, 162, 60 }, true },
    { "PanelHoste", "Panel", "GroupBoxHoste", { 2, 15, 162, 60 }, true },
    { "LabelTimeoutyDomaci", "Label", "PanelDomaci", { 5, 12, 43, 14 }, true },
    { "LabelTrestySetyDomaci", "Label", "PanelDomaci", { 52, 0, 31, 28 }, true },
    { "LabelSkoreDomaci", "Label", "PanelDomaci", { 112, 10, 28, 14 }, true },
    { "SpinEditTimeoutyDomaci", "SpinEdit", "PanelDomaci", { 9, 28, 35, 26 }, true },
    { "SpinEditTrestySetyDomaci", "SpinEdit", "PanelDomaci", { 50, 28, 35, 26 }, true },
    { "CheckBoxTrestySetyDomaci", "CheckBox", "PanelDomaci", { 85, 32, 12, 17 }, true },
    { "SpinEditSkoreDomaci", "SpinEdit", "PanelDomaci", { 98, 26, 55, 29 }, true },
    { "LabelTimeoutyHoste", "Label", "PanelHoste", { 114, 12, 43, 14 }, true },
    { "LabelTrestySetyHoste", "Label", "PanelHoste", { 79, 0, 31, 28 }, true },
    { "LabelSkoreHoste", "Label", "PanelHoste", { 23, 10, 28, 14 }, true },
    { "SpinEditTimeoutyHoste", "SpinEdit", "PanelHoste", { 118, 28, 35, 26 }, true },
    { "SpinEditTrestySetyHoste", "SpinEdit", "PanelHoste", { 77, 28, 35, 26 }, true },
    { "CheckBoxTrestySetyHoste", "CheckBox", "PanelHoste", { 64, 32, 12, 17 }, true },
    { "SpinEditSkoreHoste", "SpinEdit", "PanelHoste", { 9, 26, 55, 29 }, true },
    { "ImageSchovat", "Image", "GroupBoxNastaveni", { 100, 20, 8, 8 }, false },
    { "ImageObnovit", "Image", "GroupBoxNastaveni", { 120, 20, 8, 8 }, false },
    { "GroupBoxVelikost", "GroupBox", "GroupBoxNastaveni", { 5, 34, 54, 54 }, true },
    { "GroupBoxBarva", "GroupBox", "GroupBoxNastaveni", { 61, 34, 193, 54 }, true },
    { "BitBtnNastaveniUlozit", "BitButton", "GroupBoxNastaveni", { 178, 11, 75, 25 }, true },
    { "SpinEditVelikost", "SpinEdit", "GroupBoxVelikost", { 6, 20, 42, 22 }, true },
    { "LabelBarvaCastUtkani", "Label", "GroupBoxBarva", { 13, 20, 20, 12 }, true },
    { "LabelBarvaCislice", "Label", "GroupBoxBarva", { 45, 20, 29, 12 }, true },
    { "LabelBarvaTrestySety", "Label", "GroupBoxBarva", { 84, 8, 27, 24 }, true },
    { "LabelBarvaTimeouty", "Label", "GroupBoxBarva", { 114, 20, 39, 12 }, true },
    { "LabelBarvaPozadi", "Label", "GroupBoxBarva", { 157, 20, 28, 12 }, true },
    { "PanelBarvaCastUtkani", "Panel", "GroupBoxBarva", { 6, 33, 33, 15 }, true },
    { "PanelBarvaCislice", "Panel", "GroupBoxBarva", { 43, 33, 33, 15 }, true },
    { "PanelBarvaTrestySety", "Panel", "GroupBoxBarva", { 80, 33, 33, 15 }, true },
    { "PanelBarvaTimeouty", "Panel", "GroupBoxBarva", { 117, 33, 33, 15 }, true },
    { "PanelBarvaPozadi", "Panel", "GroupBoxBarva", { 154, 33, 33, 15 }, true },
};

// Labels for which tree() accepts a width above the one in the table. The three wrapped penalty
// labels are left out on purpose: they break between words, so their width must match the table
// exactly.
const QStringList kSizedToText = { "LabelStartCas", "LabelStopCas", "LabelTimeoutyDomaci",
    "LabelSkoreDomaci", "LabelTimeoutyHoste", "LabelSkoreHoste", "LabelBarvaCastUtkani",
    "LabelBarvaCislice", "LabelBarvaTimeouty", "LabelBarvaPozadi" };

// Rounds a × b / c to the nearest integer, halves away from zero, as the placement does.
int mulDiv(int a, int b, int c)
{
    // The product is taken in 64 bits, so large coordinates cannot overflow int before the
    // division brings them back into range.
    const long long p = static_cast<long long>(a) * b;
    // Integer division truncates toward zero, so half of c is added first with the sign of the
    // product. For example 104 × 1198 / 916: 124592 + 458 = 125050, which divides to 136; and -1 ×
    // 1 / 2 gives (-1 - 1) / 2 = -1. The divisor c must be positive.
    return int((p + (p >= 0 ? c / 2 : -c / 2)) / c);
}

// The name of the control of the layout that `widget` belongs to (a spin edit's inner field
// answers for the spin edit).
QString controlOf(QWidget *widget, QWidget *window)
{
    // Climbs from the widget toward the window and answers with the first ancestor listed in
    // kTree. Stopping at the window keeps focus on the window itself from being taken for a
    // control.
    for (QWidget *w = widget; w && w != window; w = w->parentWidget()) {
        for (const Node &node : kTree) {
            if (w->objectName() == QLatin1String(node.name))
                return w->objectName();
        }
    }
    // Reached for a null widget, for the window itself and for a widget with no listed ancestor,
    // so a lost focus shows up as a readable text in a failed comparison instead of a crash.
    return QStringLiteral("<none>");
}

} // namespace

// Most tests follow one pattern: a _data() slot names a control in the row's tag, and the test
// builds a new window with freshWindow() and finds the control by that tag. No window is shared
// between rows, so a test may hide, disable or disconnect things without restoring them.
class TestLayout : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    // Declared after m_folder and therefore destroyed before it, so the temporary folder with the
    // settings is removed only once the fixture that was given a path in it is gone.
    std::unique_ptr<FormFixture> m_fixture;
    // Not owned: it refers to the window that the fixture's create() returned. control() and tab()
    // go through it unchecked, so a test has to call freshWindow() before either of them.
    THlavniForm *m_form = nullptr;

    // A window of the design size: the settings beside the program ask for it, so that the
    // bounds below are those of the layout.
    THlavniForm &freshWindow(bool show = true)
    {
        // Dropped before the new one is made. With the assignment below alone, the new fixture
        // would be built while the old one still existed, and the two would overlap.
        m_fixture.reset();
        QFile ini(m_folder.filePath(QStringLiteral("velorina.ini")));
        // All tests share m_folder, so Truncate is needed to discard whatever an earlier window
        // left in the file. Failing to write ends the whole run, because without these settings
        // the expected bounds would mean nothing.
        if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write the settings");
        // The file is opened without the Text flag, so the line ends reach the disk exactly as
        // spelled here on every platform. The size is the design size that kTree and window()
        // expect.
        ini.write("[Velorina]\r\nOknoPoziceX=172\r\nOknoPoziceY=133\r\n"
                  "OknoSirka=918\r\nOknoVyska=332\r\n");
        // Closing flushes the buffered text. It has to happen before the fixture is made, or the
        // settings might still be missing from the disk when they are read.
        ini.close();
        // The fixture gets the path without a suffix; the settings written above are that same
        // path with ".ini" added.
        m_fixture = std::make_unique<FormFixture>(m_folder.filePath(QStringLiteral("velorina")));
        m_form = &m_fixture->create();
        // Recorded as a failure of the calling test, which goes on to report what else broke.
        if (show)
            QTest::qVerify(showActive(*m_form), "showActive(*m_form)",
                "the window did not become active", __FILE__, __LINE__);
        return *m_form;
    }

    // Searches the whole tree below the window, not just its direct children. The result is null
    // both when no object has the name and when the object is not a T, so callers with a name from
    // a data row check it first or compare it with a known control.
    template <class T = QWidget> T *control(const QString &name) const
    {
        return m_form->findChild<T *>(name);
    }

    // Presses Tab (or Backtab) on whatever has the focus and says where the focus went.
    QString tab(Qt::Key key)
    {
        // The key has to go to the widget that really holds the focus, which for a spin edit is
        // its inner field; sent to the window it would not test the same path.
        QWidget *focused = QApplication::focusWidget();
        if (!focused)
            return QStringLiteral("<no focus>");
        // The focus is read again after the key, since the widget that received Tab is normally no
        // longer the focused one. controlOf() then turns an inner field into the control's name.
        QTest::keyClick(focused, key);
        return controlOf(QApplication::focusWidget(), m_form);
    }

private Q_SLOTS:
    // QtTest calls this after every test function and every data row, also when a check has failed
    // and returned early, so a broken test cannot leave its window to the next one.
    void cleanup()
    {
        // Cleared before the fixture goes, so that the pointer never refers to a destroyed window.
        m_form = nullptr;
        m_fixture.reset();
    }

    // One row per entry of kTree, tagged with the control's name. tree() reads the name back from
    // the tag, so it needs no column of its own.
    void tree_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<bool>("shown");
        for (const Node &node : kTree) {
            QTest::newRow(node.name)
                << QString::fromLatin1(node.kind) << QString::fromLatin1(node.parent) << node.bounds
                << node.shown;
        }
    }
    // Checks one control per row in a window of its own, built but not shown, so a wrong control
    // is reported by name and the others are still checked.
    void tree()
    {
        QFETCH(QString, kind);
        QFETCH(QString, parent);
        QFETCH(QRect, bounds);
        QFETCH(bool, shown);
        // As created: a resize of the shown window moves the docked and anchored controls
        // (see resizing) and widens some display labels to the display area (appearance).
        THlavniForm &form = freshWindow(false);
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        // All matches are collected instead of the first, because findChild() would silently hide
        // a second control with the same name.
        const auto found = form.findChildren<QWidget *>(name);
        QCOMPARE(found.size(), 1);
        QWidget *widget = found.first();
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), kind);
        QCOMPARE(widget->parentWidget()->objectName(), parent);
        // Captions sized to their text widen to the right where the stand-in font needs it.
        auto *label = qobject_cast<Label *>(widget);
        // The allowance works one way: if the caption needs 50 pixels, the 44 of LabelStartCas
        // become 50, while a caption of 40 leaves 44. A label narrower than the table still fails.
        if (label && kSizedToText.contains(name))
            bounds.setWidth(
                qMax(bounds.width(), label->fontMetrics().horizontalAdvance(label->caption())));
        QCOMPARE(widget->geometry(), bounds);
        // Asked relative to the window: isVisible() would be false for every control here, because
        // the window itself is not shown.
        QCOMPARE(widget->isVisibleTo(&form), shown);
    }

    // Checks the window itself: its name, size, title, icon and colours, and that the public
    // members refer to the same objects that a search by name finds.
    void window()
    {
        THlavniForm &form = freshWindow();
        QCOMPARE(form.objectName(), QStringLiteral("HlavniForm"));
        QCOMPARE(form.size(), QSize(918, 332));
        QCOMPARE(form.minimumSize(), QSize(918, 332));
        QCOMPARE(form.NazevAplikace, QStringLiteral("Velorina"));
        QVERIFY(form.toolTip().isEmpty());
        QCOMPARE(form.palette().color(QPalette::Window), form.palette().color(QPalette::Button));
        QVERIFY(!form.windowIcon().isNull());
        // Both sides must be in one pixel format, because QImage treats pictures of different
        // formats as unequal even when they look the same.
        QCOMPARE(form.windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_RGB32),
            programIconImage());
        // The whole tree is named: the members are the controls of those names.
        QCOMPARE(form.PanelSkoreCas, control("PanelSkoreCas"));
        QCOMPARE(form.Splitter1, control("Splitter1"));
        // The mark arrays are indexed by the number in the name, counting from 1; the guest row
        // below uses index 9 as its last mark.
        QCOMPARE(form.ShapeDomaci[1], control("ShapeDomaci1"));
        QCOMPARE(form.ShapeHoste[9], control("ShapeHoste9"));
        QCOMPARE(form.BitBtnNastaveniUlozit, control("BitBtnNastaveniUlozit"));
        QCOMPARE(form.SpinEditVelikost, control("SpinEditVelikost"));
    }

    // Covers the objects of the window that are not laid out as controls: the timer and the colour
    // dialogs.
    void components()
    {
        THlavniForm &form = freshWindow(false);
        QCOMPARE(form.Timer1->objectName(), QStringLiteral("Timer1"));
        // Ten milliseconds means a hundred ticks a second, and the precise type below asks Qt for
        // millisecond accuracy. The timer must be idle at this point: merely creating the window
        // must not set it running.
        QCOMPARE(form.Timer1->interval(), 10);
        QCOMPARE(form.Timer1->timerType(), Qt::PreciseTimer);
        QVERIFY(!form.Timer1->isActive());
        const auto dialogs = form.findChildren<ColorDialog *>();
        // The count catches a sixth dialog that the two parallel lists below would never look at.
        QCOMPARE(dialogs.size(), 5);
        const QStringList names = { "DialogBarvaCastUtkani", "DialogBarvaCislice",
            "DialogBarvaTrestySety", "DialogBarvaTimeouty", "DialogBarvaPozadi" };
        const ColorDialog *members[] = { form.DialogBarvaCastUtkani, form.DialogBarvaCislice,
            form.DialogBarvaTrestySety, form.DialogBarvaTimeouty, form.DialogBarvaPozadi };
        // Both lists are in the same order, so each member is compared with the name it is
        // declared under; two swapped dialogs would fail here.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(members[i]->objectName(), names[i]);
    }

    // The rows are UTF-8 literals turned into QString below. Blanks count: the two penalty labels
    // of the score groups have three between the words, the one in the colour group has two.
    void captions_data()
    {
        QTest::addColumn<QString>("caption");
        const char *rows[][2] = {
            { "SkoreDomaci", "0" },
            { "SkoreHoste", "0" },
            { "CastUtkani", "1" },
            { "TrestySetyDomaci", "0" },
            { "TrestySetyHoste", "0" },
            { "GroupBoxTimer", "" },
            { "GroupBoxHodnoty", "" },
            { "GroupBoxNastaveni", "Nastavení" },
            { "StartStop", "START" },
            { "LabelStartCas", "Start čas" },
            { "LabelStopCas", "Stop čas" },
            { "Pozpatku", "Pozpátku" },
            { "GroupBoxDomaci", "DOMÁCÍ" },
            { "GroupBoxCastUtkani", "Část" },
            { "GroupBoxHoste", "HOSTÉ" },
            { "LabelTimeoutyDomaci", "Timeouty" },
            { "LabelTrestySetyDomaci", "Tresty   Sety" },
            { "LabelSkoreDomaci", "Skóre" },
            { "CheckBoxTrestySetyDomaci", "" },
            { "LabelTimeoutyHoste", "Timeouty" },
            { "LabelTrestySetyHoste", "Tresty   Sety" },
            { "LabelSkoreHoste", "Skóre" },
            { "CheckBoxTrestySetyHoste", "" },
            { "GroupBoxVelikost", "Velikost" },
            { "GroupBoxBarva", "Barva" },
            { "BitBtnNastaveniUlozit", "Uložit" },
            { "LabelBarvaCastUtkani", "Část" },
            { "LabelBarvaCislice", "Číslice" },
            { "LabelBarvaTrestySety", "Tresty  Sety" },
            { "LabelBarvaTimeouty", "Timeouty" },
            { "LabelBarvaPozadi", "Pozadí" },
            { "SpeedButtonSchovatObnovit", "" },
        };
        for (const auto &row : rows)
            QTest::newRow(row[0]) << QString::fromUtf8(row[1]);
    }
    // Finds the control by the row's tag and reads its text by kind, since labels, buttons and
    // group boxes each keep it under a different accessor.
    void captions()
    {
        QFETCH(QString, caption);
        freshWindow(false);
        QWidget *widget = control(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(widget);
        // Stays empty for a widget that is none of the three kinds below, so such a widget could
        // match only a row that expects an empty caption.
        QString shown;
        if (auto *label = qobject_cast<Label *>(widget))
            shown = label->caption();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            shown = button->text();
        else if (auto *box = qobject_cast<QGroupBox *>(widget))
            shown = box->title();
        QCOMPARE(shown.toUtf8(), caption.toUtf8());
    }

    // Neighbouring literals are joined by the compiler into one hint, so the blank at the end of a
    // part belongs to the text. A control added here must also enter the list in
    // onlyListedControlsHaveHints(), and the other way round.
    void hints_data()
    {
        QTest::addColumn<QString>("hint");
        const char *rows[][2] = {
            { "SpeedButtonSchovatObnovit",
                "Schovat/Obnovit panel ovládání - kombinace kláves: CTRL-Q" },
            { "ComboBoxTypCasu",
                "Typ času - Timeout - kombinace kláves: CTRL-T (při zastaveném čase lze měnit)" },
            { "StartStop", "START/STOP - kombinace kláves: CTRL-mezerník (přehraje zvuk)" },
            { "MaskEditStartCas", "Počáteční čas - max. 99:59.9 (při zastaveném čase lze měnit)" },
            { "MaskEditStopCas",
                "Konečný čas - max. 99:59.9 (po dosažení přehraje zvuk a zobrazí hlášku)" },
            { "Pozpatku", "Timer - čas poběží pozpátku (při zastaveném čase lze měnit)" },
            { "SpinEditCastUtkani",
                "Část utkání (polovina, třetina, čtvrtina...) - kombinace kláves: CTRL-F7 a "
                "CTRL-ALT-F7" },
            { "SpinEditSkoreDomaci",
                "Přidat/Odebrat branku/bod DOMÁCÍ - kombinace kláves: "
                "CTRL-D a CTRL-ALT-D (přehraje zvuk)" },
            { "SpinEditTrestySetyDomaci",
                "Přidat/Odebrat trest/set DOMÁCÍ - kombinace kláves: CTRL-F5 a CTRL-ALT-F5" },
            { "SpinEditTimeoutyDomaci",
                "Přidat/Odebrat timeout DOMÁCÍ - kombinace kláves: CTRL-F1 a CTRL-ALT-F1" },
            { "CheckBoxTrestySetyDomaci", "Zapnout/Vypnout zobrazení trestů/setů" },
            { "SpinEditSkoreHoste",
                "Přidat/Odebrat branku/bod HOSTÉ - kombinace kláves: "
                "CTRL-H a CTRL-ALT-H (přehraje zvuk)" },
            { "SpinEditTrestySetyHoste",
                "Přidat/Odebrat trest/set HOSTÉ - kombinace kláves: CTRL-F8 a CTRL-ALT-F8" },
            { "SpinEditTimeoutyHoste",
                "Přidat/Odebrat timeout HOSTÉ - kombinace kláves: CTRL-F12 a CTRL-ALT-F12" },
            { "CheckBoxTrestySetyHoste", "Zapnout/Vypnout zobrazení trestů/setů" },
            { "SpinEditVelikost",
                "Zvětšit/Zmenšit velikost číslic - kombinace kláves: "
                "CTRL-[šipka nahoru]/CTRL-[šipka dolů]" },
        };
        for (const auto &row : rows)
            QTest::newRow(row[0]) << QString::fromUtf8(row[1]);
    }
    void hints()
    {
        QFETCH(QString, hint);
        freshWindow(false);
        QWidget *widget = control(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(widget);
        QCOMPARE(widget->toolTip().toUtf8(), hint.toUtf8());
    }

    // The counterpart of hints(): that test proves the listed hints are right, this one that no
    // other widget has any, inner widgets of compound controls included.
    void onlyListedControlsHaveHints()
    {
        THlavniForm &form = freshWindow(false);
        QStringList withHint;
        for (QWidget *widget : form.findChildren<QWidget *>()) {
            if (!widget->toolTip().isEmpty())
                withHint << widget->objectName();
        }
        // findChildren() returns widgets in tree order, which says nothing about hints, so both
        // lists are sorted before comparing. Duplicates are kept, so a hint repeated on a second
        // widget of the same name would fail too.
        withHint.sort();
        QStringList expected = { "SpeedButtonSchovatObnovit", "ComboBoxTypCasu", "StartStop",
            "MaskEditStartCas", "MaskEditStopCas", "Pozpatku", "SpinEditCastUtkani",
            "SpinEditSkoreDomaci", "SpinEditTrestySetyDomaci", "SpinEditTimeoutyDomaci",
            "CheckBoxTrestySetyDomaci", "SpinEditSkoreHoste", "SpinEditTrestySetyHoste",
            "SpinEditTimeoutyHoste", "CheckBoxTrestySetyHoste", "SpinEditVelikost" };
        expected.sort();
        QCOMPARE(withHint, expected);
    }

    // layoutName is the font the design asks for, not necessarily the one in use: fonts() passes
    // it through fontFamilyFor() and compares the result, so the rows hold on machines without
    // these fonts.
    void fonts_data()
    {
        QTest::addColumn<QString>("layoutName");
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("bold");
        QTest::newRow("HlavniForm") << "MS Sans Serif" << 8 << false;
        QTest::newRow("SkoreDomaci") << "Tahoma" << 30 << true;
        QTest::newRow("SkoreHoste") << "Tahoma" << 30 << true;
        QTest::newRow("CastUtkani") << "Tahoma" << 15 << true;
        QTest::newRow("TrestySetyHoste") << "Tahoma" << 15 << true;
        QTest::newRow("StartStop") << "Verdana" << 12 << true;
        QTest::newRow("LabelStartCas") << "Arial" << 8 << false;
        QTest::newRow("MaskEditStartCas") << "MS Sans Serif" << 12 << false;
        QTest::newRow("MaskEditStopCas") << "MS Sans Serif" << 12 << false;
        QTest::newRow("Pozpatku") << "Arial" << 8 << false;
        QTest::newRow("GroupBoxHoste") << "MS Sans Serif" << 8 << false;
        QTest::newRow("GroupBoxNastaveni") << "MS Sans Serif" << 8 << false;
        QTest::newRow("SpinEditCastUtkani") << "Tahoma" << 10 << true;
        QTest::newRow("SpinEditTrestySetyDomaci") << "Tahoma" << 10 << true;
        QTest::newRow("SpinEditSkoreHoste") << "Tahoma" << 12 << true;
        QTest::newRow("LabelTrestySetyHoste") << "Arial" << 8 << false;
        QTest::newRow("SpinEditVelikost") << "MS Sans Serif" << 8 << false;
        QTest::newRow("LabelBarvaTrestySety") << "Arial" << 7 << false;
        QTest::newRow("BitBtnNastaveniUlozit") << "MS Sans Serif" << 8 << false;
    }
    void fonts()
    {
        QFETCH(QString, layoutName);
        QFETCH(int, points);
        QFETCH(bool, bold);
        THlavniForm &form = freshWindow(false);
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        // The window is picked by hand because findChild() searches below an object and never
        // returns the object itself.
        QWidget *widget = name == QLatin1String("HlavniForm") ? &form : control(name);
        QVERIFY(widget);
        const QFont font = widget->font();
        QCOMPARE(font.family(), fontFamilyFor(layoutName));
        // pointSize() is -1 for a font set in pixels, so this also proves that the size was given
        // in points.
        QCOMPARE(font.pointSize(), points);
        QCOMPARE(font.bold(), bold);
    }

    // standIn is the family expected where the design's font is absent; wineFile is the font file
    // whose presence means the design's own name is expected, and is empty where no such file is
    // looked for.
    void fontStandIns_data()
    {
        QTest::addColumn<QString>("layoutName");
        QTest::addColumn<QString>("standIn");
        QTest::addColumn<QString>("wineFile");
        QTest::newRow("Tahoma") << "Tahoma"
                                << "DejaVu Sans"
                                << "tahoma.ttf";
        QTest::newRow("MS Sans Serif") << "MS Sans Serif"
                                       << "Liberation Sans"
                                       << "ms_sans_serif.ttf";
        QTest::newRow("Arial") << "Arial"
                               << "Liberation Sans"
                               << "";
        QTest::newRow("Verdana") << "Verdana"
                                 << "DejaVu Sans"
                                 << "";
    }
    // Decides from what is installed which family the mapping has to give, then asks the font
    // system whether a label would really get it.
    void fontStandIns()
    {
        QFETCH(QString, layoutName);
        QFETCH(QString, standIn);
        QFETCH(QString, wineFile);
        const QString family = fontFamilyFor(layoutName);
        const bool wine = !wineFile.isEmpty()
            && QFile::exists(QStringLiteral("/usr/share/wine/fonts/") + wineFile);
        if (wine)
            QCOMPARE(family, layoutName);
        else if (!QFontDatabase::hasFamily(layoutName))
            QCOMPARE(family, standIn);
        // Whatever the name maps to is really there: a label gets that family, not a
        // fallback of the font system.
        QVERIFY2(QFontDatabase::hasFamily(family), qPrintable(family));
        // QFontInfo reports the font that was actually matched, while QFont::family() would just
        // repeat the family that was requested.
        QCOMPARE(QFontInfo(layoutFont(layoutName, 12)).family(), family);
        // The bold digits find a bold face of the family.
        const QFontInfo bold(layoutFont(layoutName, 30, true));
        QCOMPARE(bold.family(), family);
        QVERIFY(bold.bold());
        // Bold Tahoma is a file of its own.
        if (wine && layoutName == QLatin1String("Tahoma"))
            QVERIFY(QFontDatabase::styles(family).contains(QStringLiteral("Bold")));
    }

    // The alignment is stored as int so that the column needs no metatype of its own. The wrapped
    // rows are the three penalty labels, whose caption is measured word by word.
    void labels_data()
    {
        QTest::addColumn<int>("horizontal");
        QTest::addColumn<bool>("centred");
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<bool>("wordWrap");
        QTest::newRow("SkoreDomaci") << int(Qt::AlignLeft) << true << false << false;
        QTest::newRow("SkoreHoste") << int(Qt::AlignRight) << true << false << false;
        QTest::newRow("CastUtkani") << int(Qt::AlignHCenter) << false << true << false;
        QTest::newRow("Cas") << int(Qt::AlignHCenter) << true << false << false;
        QTest::newRow("TrestySetyDomaci") << int(Qt::AlignLeft) << false << true << false;
        QTest::newRow("TrestySetyHoste") << int(Qt::AlignRight) << false << true << false;
        QTest::newRow("LabelTrestySetyDomaci") << int(Qt::AlignLeft) << false << true << true;
        QTest::newRow("LabelTrestySetyHoste") << int(Qt::AlignLeft) << false << true << true;
        QTest::newRow("LabelBarvaTrestySety") << int(Qt::AlignLeft) << false << true << true;
        QTest::newRow("LabelBarvaCislice") << int(Qt::AlignLeft) << false << true << false;
        QTest::newRow("LabelTimeoutyDomaci") << int(Qt::AlignLeft) << false << true << false;
        QTest::newRow("LabelStartCas") << int(Qt::AlignLeft) << false << true << false;
        QTest::newRow("LabelBarvaTimeouty") << int(Qt::AlignLeft) << false << true << false;
    }
    // Checks the label's settings first, then that its caption fits the width it was given with
    // whatever font this machine supplies.
    void labels()
    {
        QFETCH(int, horizontal);
        QFETCH(bool, centred);
        QFETCH(bool, transparent);
        QFETCH(bool, wordWrap);
        freshWindow(false);
        auto *label = control<Label>(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(label);
        QCOMPARE(int(label->horizontalAlignment()), horizontal);
        QCOMPARE(label->layout() == Label::Layout::Center, centred);
        QCOMPARE(label->isTransparent(), transparent);
        QCOMPARE(label->wordWrap(), wordWrap);
        // Whatever the font, the caption fits: a line, or each word of a wrapped caption.
        const QStringList lines = wordWrap
            ? label->caption().split(QLatin1Char(' '), Qt::SkipEmptyParts)
            : QStringList { label->caption() };
        // A wrapped caption is split at blanks and the empty parts are dropped, so "Tresty   Sety"
        // yields two words, each of which must fit on its own line.
        for (const QString &line : lines) {
#ifdef Q_OS_WIN
            // Windows sets 8 pt at 96 dpi in 11 whole pixels, where "Tresty" in Arial's
            // metrics (Liberation Sans under Wine) advances 32 pixels: one more than the 31 of
            // the penalty labels. Seen under Wine only; a real Windows draws with its own Arial.
            if (line == QLatin1String("Tresty") && label->width() == 31)
                QEXPECT_FAIL("", "one pixel short with whole-pixel Arial", Continue);
#endif
            // Equality is enough: a 31 pixel word fits a 31 pixel label. The failing text is
            // named, which tells the words of a wrapped caption apart.
            QVERIFY2(
                label->fontMetrics().horizontalAdvance(line) <= label->width(), qPrintable(line));
        }
    }

    // Later siblings lie over earlier ones: the period number over the scores, the counts of
    // penalties over the clock, the timeout rows over every label of the upper band.
    void stacking_data()
    {
        QTest::addColumn<QString>("below");
        QTest::addColumn<QString>("above");
        QTest::newRow("period over home score") << "SkoreDomaci"
                                                << "CastUtkani";
        QTest::newRow("period over guest score") << "SkoreHoste"
                                                 << "CastUtkani";
        QTest::newRow("home row over period") << "CastUtkani"
                                              << "PanelTimeoutyDomaci";
        QTest::newRow("guest row over period") << "CastUtkani"
                                               << "PanelTimeoutyHoste";
        QTest::newRow("home count over clock") << "Cas"
                                               << "TrestySetyDomaci";
        QTest::newRow("guest count over clock") << "Cas"
                                                << "TrestySetyHoste";
    }
    // Checks the order twice: by the position in the parent's list of children and by what
    // actually lies on top at a shared point.
    void stacking()
    {
        QFETCH(QString, below);
        QFETCH(QString, above);
        freshWindow(false);
        QWidget *lower = control(below);
        QWidget *upper = control(above);
        QCOMPARE(lower->parentWidget(), upper->parentWidget());
        // Qt stacks sibling widgets in the order of this list, the last one on top. It can be
        // compared only between children of one parent, hence the check above.
        const QObjectList siblings = lower->parentWidget()->children();
        QVERIFY(siblings.indexOf(lower) < siblings.indexOf(upper));
        // At a point of both, the upper one (or one laid over it later) takes the mouse.
        const QPoint shared = upper->geometry().intersected(lower->geometry()).center();
        QWidget *top = lower->parentWidget()->childAt(shared);
        // The upper widget is not demanded by name. The clock and the two penalty counts have the
        // same bounds, so at their centre the guest count may answer for the home one. The lower
        // widget or something inside it must not.
        QVERIFY(top && top != lower && !lower->isAncestorOf(top));
    }

    // Goes through all nine marks of both rows, including those that kTree leaves out.
    void marks()
    {
        THlavniForm &form = freshWindow(false);
        for (int k = 1; k <= 9; ++k) {
            for (Shape *mark : { form.ShapeDomaci[k], form.ShapeHoste[k] }) {
                QVERIFY(mark);
                QCOMPARE(mark->tag(), k);
                QCOMPARE(mark->penWidth(), 3);
                // isHidden() means hidden explicitly, so unlike !isVisible() it is not satisfied
                // merely because the window has not been shown.
                QVERIFY(mark->isHidden());
                QCOMPARE(mark->size(), QSize(20, 20));
            }
            // Home marks fill from the left edge, guest marks from the right.
            QCOMPARE(form.ShapeDomaci[k]->x(), 3 + 23 * (k - 1));
            QCOMPARE(form.ShapeHoste[k]->x(), 3 + 23 * (9 - k));
            QCOMPARE(form.ShapeDomaci[k]->objectName(), QStringLiteral("ShapeDomaci%1").arg(k));
            QCOMPARE(form.ShapeHoste[k]->objectName(), QStringLiteral("ShapeHoste%1").arg(k));
        }
    }

    // maxLength is the number of digits of the maximum: 1 for 9, and 3 for 999 and 300. Of these
    // fields the two scores alone accept typing.
    void spinEdits_data()
    {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("increment");
        QTest::addColumn<bool>("typing");
        QTest::addColumn<int>("maxLength");
        QTest::newRow("SpinEditCastUtkani") << 0 << 9 << 1 << 1 << false << 1;
        QTest::newRow("SpinEditTimeoutyDomaci") << 0 << 9 << 0 << 1 << false << 1;
        QTest::newRow("SpinEditTrestySetyDomaci") << 0 << 9 << 0 << 1 << false << 1;
        QTest::newRow("SpinEditSkoreDomaci") << 0 << 999 << 0 << 1 << true << 3;
        QTest::newRow("SpinEditTimeoutyHoste") << 0 << 9 << 0 << 1 << false << 1;
        QTest::newRow("SpinEditTrestySetyHoste") << 0 << 9 << 0 << 1 << false << 1;
        QTest::newRow("SpinEditSkoreHoste") << 0 << 999 << 0 << 1 << true << 3;
        QTest::newRow("SpinEditVelikost") << 10 << 300 << 30 << 5 << false << 3;
    }
    // Reads each limit back from the control, then checks that the inner field is drawn in the
    // button colour instead of the usual white of an entry field.
    void spinEdits()
    {
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, value);
        QFETCH(int, increment);
        QFETCH(bool, typing);
        QFETCH(int, maxLength);
        freshWindow(false);
        auto *spin = control<SpinEdit>(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(spin);
        QCOMPARE(spin->minimum(), minimum);
        QCOMPARE(spin->maximum(), maximum);
        QCOMPARE(spin->value(), value);
        QCOMPARE(spin->increment(), increment);
        QCOMPARE(spin->typingAllowed(), typing);
        QCOMPARE(spin->lineEdit()->maxLength(), maxLength);
        QCOMPARE(spin->lineEdit()->palette().color(QPalette::Base),
            spin->palette().color(QPalette::Button));
    }

    // Gathers the initial state that the tables do not cover: the list of time kinds, the check
    // boxes, the focus policies and the frames.
    void timerGroup()
    {
        THlavniForm &form = freshWindow(false);
        QCOMPARE(form.ComboBoxTypCasu->count(), 3);
        QCOMPARE(form.ComboBoxTypCasu->itemText(0), QStringLiteral("Timeout"));
        QCOMPARE(form.ComboBoxTypCasu->itemText(1), QStringLiteral("Hra"));
        QCOMPARE(form.ComboBoxTypCasu->itemText(2).toUtf8(), QByteArray("Přestávka"));
        // The second entry is preselected, not the first, so this index depends on the order of
        // the items checked above.
        QCOMPARE(form.ComboBoxTypCasu->currentIndex(), 1);
        QVERIFY(!form.ComboBoxTypCasu->isEditable());
        // Without focus the list is passed over by the Tab round, as is the direction box below.
        // The save button takes focus by a click, not by Tab, which is why tabRound() does not
        // list it.
        QCOMPARE(form.ComboBoxTypCasu->focusPolicy(), Qt::NoFocus);
        QCOMPARE(form.MaskEditStartCas->fieldText(), QStringLiteral("00:00.0"));
        QCOMPARE(form.MaskEditStartCas->palette().color(QPalette::Base),
            form.palette().color(QPalette::Button));
        QVERIFY(!form.Pozpatku->isChecked());
        QCOMPARE(form.Pozpatku->focusPolicy(), Qt::NoFocus);
        QVERIFY(form.CheckBoxTrestySetyDomaci->isChecked());
        QVERIFY(form.CheckBoxTrestySetyHoste->isChecked());
        QVERIFY(form.CheckBoxTrestySetyDomaci->text().isEmpty());
        QCOMPARE(form.BitBtnNastaveniUlozit->focusPolicy(), Qt::ClickFocus);
        // The two group boxes mirror each other: the home title is at the right, and the guest
        // title must not have the right flag at all, hence the comparison with an empty set of
        // flags.
        QCOMPARE(form.GroupBoxDomaci->alignment() & Qt::AlignRight, Qt::AlignRight);
        QCOMPARE(form.GroupBoxHoste->alignment() & Qt::AlignRight, Qt::Alignment());
        QCOMPARE(form.PanelSkoreCas->frame(), Panel::Frame::RaisedBevel);
        QCOMPARE(form.PanelOvladani->frame(), Panel::Frame::RaisedBevel);
        QCOMPARE(form.PanelSkore->frame(), Panel::Frame::None);
        QCOMPARE(form.PanelBarvaPozadi->frame(), Panel::Frame::SingleLine);
    }

    // The design values are in place before any handler listens: creating the window
    // plays no cue and asks nothing.
    void nothingHandledWhileCreated()
    {
        // The fixture's fakes record every sound, message and colour request, so empty records
        // prove that setting the initial values triggered no handler.
        freshWindow(false);
        QCOMPARE(m_fixture->sounds.played, QStringList());
        QCOMPARE(m_fixture->messages.shown.size(), 0);
        QCOMPARE(m_fixture->colors.preselected.size(), 0);
    }

    // Each binding of the layout reaches the window: taking it away finds it there.
    void bindings()
    {
        // disconnect() with a null slot removes every connection of that signal to the window and
        // returns whether there was one. The test thus needs neither the handlers' names nor their
        // effects, and the window is useless for further interaction afterwards.
        THlavniForm &form = freshWindow(false);
        THlavniForm *w = &form;
        // Each entry holds a function rather than a result, so nothing is disconnected until the
        // loop below runs it, and a failure can be reported under the entry's name.
        const std::pair<const char *, std::function<bool()>> bound[] = {
            { "Timer1",
                [w] { return QObject::disconnect(w->Timer1, &QTimer::timeout, w, nullptr); } },
            { "StartStop",
                [w] {
                    return QObject::disconnect(w->StartStop, &QPushButton::clicked, w, nullptr);
                } },
            { "ComboBoxTypCasu",
                [w] {
                    return QObject::disconnect(
                        w->ComboBoxTypCasu, &QComboBox::activated, w, nullptr);
                } },
            { "MaskEditStartCas",
                [w] {
                    return QObject::disconnect(
                        w->MaskEditStartCas, &TimeEdit::fieldTextChanged, w, nullptr);
                } },
            { "MaskEditStopCas",
                [w] {
                    return QObject::disconnect(
                        w->MaskEditStopCas, &TimeEdit::fieldTextChanged, w, nullptr);
                } },
            { "SpinEditSkoreDomaci",
                [w] {
                    return QObject::disconnect(
                        w->SpinEditSkoreDomaci, &SpinEdit::changed, w, nullptr);
                } },
            { "SpinEditSkoreHoste",
                [w] {
                    return QObject::disconnect(
                        w->SpinEditSkoreHoste, &SpinEdit::changed, w, nullptr);
                } },
            { "SpinEditCastUtkani",
                [w] {
                    return QObject::disconnect(
                        w->SpinEditCastUtkani, &SpinEdit::changed, w, nullptr);
                } },
            { "SpinEditTrestySetyDomaci",
                [w] {
                    return QObject::disconnect(
                        w->SpinEditTrestySetyDomaci, &SpinEdit::changed, w, nullptr);
                } },
            { "SpinEditTrestySetyHoste",
                [w] {
                    return QObject::disconnect(
                        w->SpinEditTrestySetyHoste, &SpinEdit::changed, w, nullptr);
                } },
            { "SpinEditTimeoutyDomaci",
                [w] {
                    return QObject::disconnect(
                        w->SpinEditTimeoutyDomaci, &SpinEdit::changed, w, nullptr);
                } },
            { "SpinEditTimeoutyHoste",
                [w] {
                    return QObject::disconnect(
                        w->SpinEditTimeoutyHoste, &SpinEdit::changed, w, nullptr);
                } },
            { "SpinEditVelikost",
                [w] {
                    return QObject::disconnect(w->SpinEditVelikost, &SpinEdit::changed, w, nullptr);
                } },
            { "CheckBoxTrestySetyDomaci",
                [w] {
                    return QObject::disconnect(
                        w->CheckBoxTrestySetyDomaci, &CheckBox::clickEvent, w, nullptr);
                } },
            { "CheckBoxTrestySetyHoste",
                [w] {
                    return QObject::disconnect(
                        w->CheckBoxTrestySetyHoste, &CheckBox::clickEvent, w, nullptr);
                } },
            { "PanelBarvaCastUtkani",
                [w] {
                    return QObject::disconnect(
                        w->PanelBarvaCastUtkani, &Panel::clicked, w, nullptr);
                } },
            { "PanelBarvaCislice",
                [w] {
                    return QObject::disconnect(w->PanelBarvaCislice, &Panel::clicked, w, nullptr);
                } },
            { "PanelBarvaTrestySety",
                [w] {
                    return QObject::disconnect(
                        w->PanelBarvaTrestySety, &Panel::clicked, w, nullptr);
                } },
            { "PanelBarvaTimeouty",
                [w] {
                    return QObject::disconnect(w->PanelBarvaTimeouty, &Panel::clicked, w, nullptr);
                } },
            { "PanelBarvaPozadi",
                [w] {
                    return QObject::disconnect(w->PanelBarvaPozadi, &Panel::clicked, w, nullptr);
                } },
            { "SpeedButtonSchovatObnovit",
                [w] {
                    return QObject::disconnect(
                        w->SpeedButtonSchovatObnovit, &SpeedButton::clicked, w, nullptr);
                } },
            { "BitBtnNastaveniUlozit",
                [w] {
                    return QObject::disconnect(
                        w->BitBtnNastaveniUlozit, &QPushButton::clicked, w, nullptr);
                } },
            { "hotkeys",
                [this, w] {
                    // The sender here is the fixture's hotkey service instead of a control, which
                    // is why this function captures the test object too.
                    return QObject::disconnect(
                        &m_fixture->hotkeys, &HotkeyService::activated, w, nullptr);
                } },
        };
        // Every signal may appear once in the list: a second disconnect of the same one would find
        // nothing and return false.
        for (const auto &[name, disconnect] : bound)
            QVERIFY2(disconnect(), name);
        // Nothing else has a handler: the direction box, the display and control panels.
        QVERIFY(!QObject::disconnect(w->Pozpatku, &CheckBox::clickEvent, w, nullptr));
        // These lines keep the list above complete in the other direction: once one of these
        // signals gets a handler in the window, the check fails and the binding has to be moved to
        // the list.
        QVERIFY(!QObject::disconnect(w->PanelSkore, &Panel::clicked, w, nullptr));
        QVERIFY(!QObject::disconnect(w->PanelOvladani, &Panel::clicked, w, nullptr));
    }

    // The swatches open their own dialogs, one each.
    void swatchesOpenTheirDialogs()
    {
        // Shown and active, because the swatches are clicked with real mouse events.
        THlavniForm &form = freshWindow();
        const Panel *swatches[] = { form.PanelBarvaCastUtkani, form.PanelBarvaCislice,
            form.PanelBarvaTrestySety, form.PanelBarvaTimeouty, form.PanelBarvaPozadi };
        const ColorDialog *dialogs[] = { form.DialogBarvaCastUtkani, form.DialogBarvaCislice,
            form.DialogBarvaTrestySety, form.DialogBarvaTimeouty, form.DialogBarvaPozadi };
        // One different colour per dialog serves as its mark: the colour a dialog was opened with
        // tells which dialog it was.
        const QColor distinct[] = { Qt::cyan, Qt::green, Qt::red, Qt::yellow, Qt::darkBlue };
        for (int i = 0; i < 5; ++i)
            const_cast<ColorDialog *>(dialogs[i])->setColor(distinct[i]);
        for (int i = 0; i < 5; ++i) {
            QTest::mouseClick(const_cast<Panel *>(swatches[i]), Qt::LeftButton);
            // The growing count proves that each click opened exactly one dialog, and the last
            // recorded colour that it was the swatch's own.
            QCOMPARE(m_fixture->colors.preselected.size(), i + 1);
            QCOMPARE(m_fixture->colors.preselected.last(), distinct[i]);
        }
    }

    // Starts on START and presses Tab once per stop, so the last press has to come back to START;
    // a stop too many or too few would shift the whole list.
    void tabRound()
    {
        THlavniForm &form = freshWindow();
        form.StartStop->setFocus(Qt::OtherFocusReason);
        QCOMPARE(controlOf(QApplication::focusWidget(), &form), QStringLiteral("StartStop"));
        // The order of the stops after START. In both halves the score precedes the penalties and
        // the timeouts, which differs from the left to right order of the home fields on the
        // screen.
        const QStringList round = { "MaskEditStartCas", "MaskEditStopCas", "SpinEditCastUtkani",
            "SpinEditSkoreDomaci", "SpinEditTrestySetyDomaci", "SpinEditTimeoutyDomaci",
            "SpinEditSkoreHoste", "SpinEditTrestySetyHoste", "SpinEditTimeoutyHoste",
            "SpinEditVelikost", "StartStop" };
        QStringList forward;
        for (int i = 0; i < round.size(); ++i)
            forward << tab(Qt::Key_Tab);
        QCOMPARE(forward, round);

        QStringList backward;
        for (int i = 0; i < round.size(); ++i)
            backward << tab(Qt::Key_Backtab);
        // START is both the last stop and the place where the backward round begins, so the
        // reversal skips it and puts it at the end: the first Backtab must reach SpinEditVelikost
        // and the last one START.
        QStringList reversed(round.crbegin() + 1, round.crend());
        reversed << QStringLiteral("StartStop");
        QCOMPARE(backward, reversed);
    }

    // clicked names the button that must be clicked once; an empty text means neither. Keypad
    // Enter arrives with KeypadModifier set, which must not count as a modifier, while Shift, Ctrl
    // and Alt each suppress the click.
    void enterKey_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("clicked");
        const int none = Qt::NoModifier;
        QTest::newRow("start field")
            << "MaskEditStartCas" << int(Qt::Key_Return) << none << "StartStop";
        QTest::newRow("stop field, keypad")
            << "MaskEditStopCas" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "StartStop";
        QTest::newRow("score field")
            << "SpinEditSkoreDomaci" << int(Qt::Key_Return) << none << "StartStop";
        QTest::newRow("size field")
            << "SpinEditVelikost" << int(Qt::Key_Return) << none << "StartStop";
        QTest::newRow("start button") << "StartStop" << int(Qt::Key_Return) << none << "StartStop";
        QTest::newRow("save button")
            << "BitBtnNastaveniUlozit" << int(Qt::Key_Return) << none << "BitBtnNastaveniUlozit";
        QTest::newRow("shift") << "MaskEditStartCas" << int(Qt::Key_Return)
                               << int(Qt::ShiftModifier) << "";
        QTest::newRow("ctrl") << "SpinEditSkoreHoste" << int(Qt::Key_Return)
                              << int(Qt::ControlModifier) << "";
        QTest::newRow("alt") << "MaskEditStopCas" << int(Qt::Key_Enter)
                             << int(Qt::AltModifier | Qt::KeypadModifier) << "";
    }
    // Sends one Enter to the focused control and counts the clicks on both buttons, so a key that
    // clicked the wrong button or clicked twice fails as well.
    void enterKey()
    {
        QFETCH(QString, focused);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, clicked);
        THlavniForm &form = freshWindow();
        QWidget *target = control(focused);
        target->setFocus(Qt::MouseFocusReason);
        // A control may hand its focus to an inner field. The key goes to the widget that really
        // has it, and the check below makes sure that this widget still belongs to the row's
        // control.
        QWidget *receiver = QApplication::focusWidget();
        QCOMPARE(controlOf(receiver, &form), focused);
        // The spies are attached after the focus has been set, so they count nothing but the
        // effect of the key.
        QSignalSpy start(form.StartStop, &QPushButton::clicked);
        QSignalSpy save(form.BitBtnNastaveniUlozit, &QPushButton::clicked);
        QTest::keyClick(receiver, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(start.size(), clicked == QLatin1String("StartStop") ? 1 : 0);
        QCOMPARE(save.size(), clicked == QLatin1String("BitBtnNastaveniUlozit") ? 1 : 0);
    }

    // Enter clicks START only while START could take the focus.
    void enterWithStartUnreachable_data()
    {
        // Names separated by commas; an empty text hides nothing, because the empty part is
        // skipped when the list is split.
        QTest::addColumn<QString>("hidden");
        QTest::addColumn<bool>("disable");
        QTest::newRow("control panel hidden")
            << "GroupBoxTimer,GroupBoxHodnoty,GroupBoxNastaveni" << false;
        QTest::newRow("timer group hidden") << "GroupBoxTimer" << false;
        QTest::newRow("START disabled") << "" << true;
    }
    void enterWithStartUnreachable()
    {
        QFETCH(QString, hidden);
        QFETCH(bool, disable);
        THlavniForm &form = freshWindow();
        // The focus starts outside the timer group, so with that group alone hidden a focused
        // field still exists to press Enter in.
        form.SpinEditSkoreHoste->setFocus(Qt::OtherFocusReason);
        for (const QString &name : hidden.split(QLatin1Char(','), Qt::SkipEmptyParts))
            control(name)->hide();
        form.StartStop->setDisabled(disable);
        QSignalSpy start(form.StartStop, &QPushButton::clicked);
        QSignalSpy save(form.BitBtnNastaveniUlozit, &QPushButton::clicked);
        // Hiding the group that holds the focused field can leave the program with no focused
        // widget; the key then goes to the window.
        QWidget *receiver = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
        QTest::keyClick(receiver, Qt::Key_Return);
        // The second key goes straight to the window, so both Enter keys and both ways in are
        // covered before the counts are read.
        QTest::keyClick(&form, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(start.size(), 0);
        QCOMPARE(save.size(), 0);
        // Back in reach, Enter clicks it again.
        for (const QString &name : hidden.split(QLatin1Char(','), Qt::SkipEmptyParts))
            control(name)->show();
        // Harmless in the rows that never disabled it, so one ending serves them all.
        form.StartStop->setEnabled(true);
        QTest::keyClick(&form, Qt::Key_Return);
        // A single click now proves that the zeros above came from START being out of reach and
        // not from a key that never arrived.
        QCOMPARE(start.size(), 1);
    }

    // The open list of kinds keeps its Enter: it picks the kind, START stays untouched.
    void enterInTheOpenListPicks()
    {
        THlavniForm &form = freshWindow();
        QSignalSpy start(form.StartStop, &QPushButton::clicked);
        QSignalSpy picked(form.ComboBoxTypCasu, &QComboBox::activated);
        form.ComboBoxTypCasu->showPopup();
        QAbstractItemView *list = form.ComboBoxTypCasu->view();
        // The list may appear only after some events have been processed, so its visibility is
        // awaited; a key sent earlier could miss it.
        QTRY_VERIFY(list->isVisible());
        // Making the third entry current does not pick it yet. The pick comes from Enter, and the
        // spy below must report index 2.
        list->setCurrentIndex(list->model()->index(2, 0));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(start.size(), 0);
        QCOMPARE(picked.size(), 1);
        QCOMPARE(picked.first().first().toInt(), 2);
    }

    // The bands follow the window; the group boxes stay at the left; the timeout rows and
    // the hide button keep their centres at the same fraction of their panel's width.
    void resizing_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::newRow("design") << QSize(918, 332);
        QTest::newRow("wider") << QSize(1200, 332);
        QTest::newRow("taller") << QSize(918, 600);
        QTest::newRow("odd") << QSize(1001, 451);
        QTest::newRow("large") << QSize(1917, 1000);
    }
    // Resizes a shown window and derives every expected rectangle from its new width and height,
    // so the design row checks the formulas against the bounds of kTree.
    void resizing()
    {
        QFETCH(QSize, client);
        THlavniForm &form = freshWindow();
        form.resize(client);
        // Resizing a shown window is confirmed by the window system later, so the size, and then
        // the first docked panel, are awaited; the other rectangles are read once those have
        // settled.
        QTRY_COMPARE(form.size(), client);
        const int w = client.width();
        const int h = client.height();
        QTRY_COMPARE(form.PanelOvladani->geometry(), QRect(0, h - 107, w, 107));
        QCOMPARE(form.PanelSkoreCas->geometry(), QRect(0, 0, w, h - 107));
        QCOMPARE(form.PanelSkore->geometry(), QRect(1, 1, w - 2, 110));
        QCOMPARE(form.Splitter1->geometry(), QRect(1, 111, w - 2, 3));
        // The clock band takes all the height that is left: the window's height less the control
        // panel's 107, the lower bevel pixel and the 114 above the band. At a height of 451 that
        // is 229, at the design height 110.
        QCOMPARE(form.PanelCas->geometry(), QRect(1, 114, w - 2, h - 107 - 1 - 114));
        QCOMPARE(form.Cas->geometry(), QRect(0, 0, w - 2, h - 107 - 1 - 114));

        // Inner width of the upper panel, without its bevel pixel on either side.
        const int band = w - 2;
        // 104 is the design centre of the home row, -1 + 105, and 812 that of the guest row, 707 +
        // 105. In a window 1200 wide the band is 1198, so the home centre moves to 136 and the row
        // to 31, and the guest row to 1062 - 105 = 957. The size stays 210 by 20.
        QCOMPARE(
            form.PanelTimeoutyDomaci->geometry(), QRect(mulDiv(104, band, 916) - 105, 3, 210, 20));
        QCOMPARE(
            form.PanelTimeoutyHoste->geometry(), QRect(mulDiv(812, band, 916) - 105, 3, 210, 20));
        // The button sits in the control panel, so the window's full width counts here. Its design
        // centre is 908 + 4 = 912; at a width of 1200 that becomes 1192 and the left edge 1188.
        QCOMPARE(
            form.SpeedButtonSchovatObnovit->geometry(), QRect(mulDiv(912, w, 918) - 4, 2, 8, 8));
        QCOMPARE(form.GroupBoxTimer->geometry(), QRect(11, 5, 237, 93));
        QCOMPARE(form.GroupBoxHodnoty->geometry(), QRect(250, 5, 395, 93));
        QCOMPARE(form.GroupBoxNastaveni->geometry(), QRect(647, 5, 259, 93));
    }

    // A barWidth of 0 leaves the splitter as it was created. 1198 gives a minimum of 1200 because
    // of the bevel pixel on each side, while 600 changes nothing: the design width remains the
    // lower bound.
    void minimumSize_data()
    {
        QTest::addColumn<int>("barWidth");
        QTest::addColumn<QSize>("minimum");
        QTest::newRow("as laid out") << 0 << QSize(918, 332);
        QTest::newRow("narrower bar") << 600 << QSize(918, 332);
        QTest::newRow("settings width") << 1198 << QSize(1200, 332);
    }
    void minimumSize()
    {
        QFETCH(int, barWidth);
        QFETCH(QSize, minimum);
        THlavniForm &form = freshWindow();
        if (barWidth)
            form.Splitter1->setMinimumBarWidth(barWidth);
        QTRY_COMPARE(form.minimumSize(), minimum);
        // Asks for less than the minimum in both directions; the window has to stop at the
        // minimum, with the control panel docked at its bottom and spanning its width.
        form.resize(300, 200);
        QTRY_COMPARE(form.size(), minimum);
        QCOMPARE(
            form.PanelOvladani->geometry(), QRect(0, minimum.height() - 107, minimum.width(), 107));
    }

    // Seven rows of seven characters draw each picture, with "#" for black and "." for white. Both
    // pictures have a white border one pixel wide.
    void pictures_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("cross") << hidePicture()
                               << QStringList { ".......", ".##.##.", ".##.##.", "..###..",
                                      ".##.##.", ".##.##.", "......." };
        QTest::newRow("ring") << restorePicture()
                              << QStringList { ".......", "..###..", ".##.##.", ".##.##.",
                                     ".##.##.", "..###..", "......." };
    }
    void pictures()
    {
        QFETCH(QImage, picture);
        QFETCH(QStringList, rows);
        QCOMPARE(picture.size(), QSize(7, 7));
        // At least 24 bits means that the pixels hold colours directly and not indexes into a
        // palette.
        QVERIFY(picture.depth() >= 24);
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 7; ++x) {
                const QRgb expected
                    = rows[y][x] == QLatin1Char('#') ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
                // The position in the message counts from 1, whereas the loops and the picture
                // rows count from 0.
                QVERIFY2(picture.pixel(x, y) == expected,
                    qPrintable(QStringLiteral("row %1, column %2").arg(y + 1).arg(x + 1)));
            }
        }
    }

    // The two Image controls are hidden in the layout, yet they must hold the pictures. The
    // conversion is needed because a picture that has passed through a QPixmap may come back in
    // another format.
    void picturesHeld()
    {
        THlavniForm &form = freshWindow(false);
        QCOMPARE(form.ImageSchovat->picture().toImage().convertToFormat(QImage::Format_RGB32),
            hidePicture());
        QCOMPARE(form.ImageObnovit->picture().toImage().convertToFormat(QImage::Format_RGB32),
            restorePicture());
    }

    // The hide button starts with the cross, its white see-through.
    void hideButtonStartsWithTheCross()
    {
        THlavniForm &form = freshWindow(false);
        QCOMPARE(form.SpeedButtonSchovatObnovit->tag(), 0);
        // This format keeps the alpha channel that the loop below reads; the RGB32 used in the
        // other picture tests would lose it.
        const QImage glyph = form.SpeedButtonSchovatObnovit->glyph().toImage().convertToFormat(
            QImage::Format_ARGB32);
        const QImage cross = hidePicture();
        QCOMPARE(glyph.size(), cross.size());
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 7; ++x) {
                // Black pixels of the cross must be fully opaque and the others fully transparent.
                // The colour under a transparent pixel does not matter, so only its alpha is
                // compared.
                if (cross.pixel(x, y) == qRgb(0, 0, 0))
                    QCOMPARE(glyph.pixel(x, y), qRgba(0, 0, 0, 255));
                else
                    QCOMPARE(qAlpha(glyph.pixel(x, y)), 0);
            }
        }
    }

    // The strip holds two cells of 18 by 18 side by side, the normal mark at the left and its
    // disabled twin at the right, both on an olive ground.
    void saveGlyph()
    {
        const QImage strip = saveGlyphStrip();
        QCOMPARE(strip.size(), QSize(36, 18));
        const QRgb olive = qRgb(128, 128, 0);
        QCOMPARE(strip.pixel(0, 17), olive);
        // Sets of the colours seen in each cell. Comparing whole sets also rejects a stray shade,
        // such as one left by smoothed edges.
        QSet<QRgb> normal, disabled;
        int markPixels = 0, greyPixels = 0;
        for (int y = 0; y < 18; ++y) {
            for (int x = 0; x < 18; ++x) {
                normal.insert(strip.pixel(x, y));
                disabled.insert(strip.pixel(18 + x, y));
                // On the left everything that is not olive counts as the mark; on the right just
                // the grey does, because the twin also has white pixels that are no part of the
                // mark's shape.
                markPixels += strip.pixel(x, y) != olive;
                greyPixels += strip.pixel(18 + x, y) == qRgb(128, 128, 128);
            }
        }
        QCOMPARE(normal, (QSet<QRgb> { olive, qRgb(0, 255, 0), qRgb(0, 128, 0), qRgb(0, 0, 128) }));
        QCOMPARE(disabled, (QSet<QRgb> { olive, qRgb(128, 128, 128), qRgb(255, 255, 255) }));
        // The twin is the same mark.
        QCOMPARE(greyPixels, markPixels);
        // Two empty cells would have equal counts, so the mark must also have a reasonable number
        // of pixels.
        QVERIFY(markPixels > 20);
        // Light green above, navy below: in every column of the mark the topmost pixel is
        // light green and the lowest navy.
        for (int x = 0; x < 18; ++x) {
            // Both start at -1, meaning no mark pixel seen yet. Going downward, top keeps the
            // first hit and bottom is overwritten by each later one, so a column with a single
            // mark pixel would have to be light green and navy at once and fails.
            int top = -1, bottom = -1;
            for (int y = 0; y < 18; ++y) {
                if (strip.pixel(x, y) != olive) {
                    bottom = y;
                    if (top < 0)
                        top = y;
                }
            }
            // Columns beside the mark hold nothing but olive; reading a pixel at row -1 would be
            // out of range.
            if (top < 0)
                continue;
            QCOMPARE(strip.pixel(x, top), qRgb(0, 255, 0));
            QCOMPARE(strip.pixel(x, bottom), qRgb(0, 0, 128));
        }
    }

    // Reads the icon's two seven-segment digits back from its pixels.
    void icon()
    {
        // Checks the picture drawn at 32 by 32: two opposite corners must be black, and the digits
        // are read by the helper from icon_reader.h instead of being compared with a stored
        // picture.
        const QImage icon = programIconImage();
        QCOMPARE(icon.size(), QSize(32, 32));
        QCOMPARE(icon.pixel(0, 0), qRgb(0, 0, 0));
        QCOMPARE(icon.pixel(31, 31), qRgb(0, 0, 0));
        QCOMPARE(readIconDigits(icon), QStringLiteral("36"));
    }
};

// Creates the application object that widgets need, then runs the slots of TestLayout. The include
// below brings in the meta-object code, which is required because the Q_OBJECT class is declared
// in a source file and not in a header.
QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
