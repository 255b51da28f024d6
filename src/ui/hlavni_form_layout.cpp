// The window's layout as data: every control with its parent, design bounds (pixels at
// 96 dpi), placement, font, caption, hint and the settings of its kind, then the event
// bindings. The tables are applied in this order: create, then the properties, then the
// handlers, so that no handler runs while the design values are assigned.

#include "ui/hlavni_form.h"

#include "board/board_state.h"
#include "platform/hotkeys.h"
#include "scoreboard/counters.h"
#include "scoreboard/digit_size.h"
#include "ui/default_button.h"
#include "ui/fonts.h"
#include "ui/hotkey_table.h"
#include "ui/named_widgets.h"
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

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <type_traits>

namespace {

using Make = QWidget *(*)(THlavniForm &form, QWidget *parent);

// Creates the control held by `Member` and stores it there.
template <auto Member> QWidget *make(THlavniForm &form, QWidget *parent)
{
    using Type = std::remove_pointer_t<std::remove_reference_t<decltype(form.*Member)>>;
    // The type to construct is read from the member's own declaration, so a table row never names
    // a class. A member access yields a reference to the pointer, hence the reference is stripped
    // before the pointer. The control becomes a child of `parent`, and Qt deletes it with that
    // parent; the form's member only refers to it.
    form.*Member = new Type(parent);
    return form.*Member;
}

// Creates timeout mark K of the row held by `Row`.
template <auto Row, int K> QWidget *makeMark(THlavniForm &form, QWidget *parent)
{
    (form.*Row)[K] = new Shape(parent);
    // K is used directly as the index, and the rows of the table run from 1 to 9, so slot 0 of the
    // array is never filled here. Loops over the marks must start at 1.
    return (form.*Row)[K];
}

// The splitter resizes the band above it within the display area's placement.
QWidget *makeSplitter(THlavniForm &form, QWidget *parent)
{
    // This reads the upper band and the placement of the parent at the moment it runs, so both
    // must exist already. The table guarantees it by listing PanelSkoreCas and PanelSkore above
    // the splitter. The 3 and the 110 are also the least heights that kMinimumExtents gives
    // PanelSkore and PanelCas; keep the two places in step.
    form.Splitter1 = new Splitter(parent, form.PanelSkore, form.placementOf(parent), 3, 110);
    return form.Splitter1;
}

// One token yields both the object name and the factory, so the name the other tables look up
// cannot differ from the member that holds the control. Renaming a member therefore renames the
// control, and the strings in the tables below have to follow.
#define CONTROL(member) #member, &make < &THlavniForm::member>
// The two adjacent literals join into one name: MARK(ShapeDomaci, 1) gives "ShapeDomaci1" and the
// factory that fills ShapeDomaci[1].
#define MARK(row, k) #row #k, &makeMark < &THlavniForm::row, k>

// One row of the creation table. The defaults at the end let a row with fixed bounds stop after
// the rectangle.
struct Control
{
    // Becomes the Qt object name, which is the key for the property tables and for the lookup in
    // showHotkeyHints. It has to be unique within the window.
    const char *name;
    Make make;
    const char *parent; // nullptr: the window
    // Relative to the parent, not to the window. StartStop at (8, 51) lies in GroupBoxTimer at
    // (11, 5), which lies in PanelOvladani at (0, 225), so it appears at (19, 281) in the window.
    QRect bounds;
    // Alignment and anchors count only if the parent has a placement, that is, if it is listed in
    // kContainers. In the group boxes they are not passed on, and the control simply keeps its
    // bounds.
    Align align = Align::None;
    int anchors = Anchor::Default;
};

// Siblings are created in this order, and a later sibling lies over an earlier one: the
// transparent labels over the opaque ones they are drawn on, the timeout rows over all the
// labels of the upper band.
const Control kControls[] = {
    // The display area.
    { CONTROL(PanelSkoreCas), nullptr, { 0, 0, 918, 225 }, Align::Client },
    { CONTROL(PanelSkore), "PanelSkoreCas", { 1, 1, 916, 110 }, Align::Top },
    { "Splitter1", &makeSplitter, "PanelSkoreCas", { 1, 111, 916, 3 }, Align::Top },
    { CONTROL(PanelCas), "PanelSkoreCas", { 1, 114, 916, 110 }, Align::Client },
    { CONTROL(SkoreDomaci), "PanelSkore", { 0, 0, 458, 110 }, Align::Left, Anchor::All },
    { CONTROL(SkoreHoste), "PanelSkore", { 458, 0, 458, 110 }, Align::Right, Anchor::All },
    { CONTROL(CastUtkani), "PanelSkore", { 0, 0, 916, 110 }, Align::Custom, Anchor::All },
    { CONTROL(PanelTimeoutyDomaci), "PanelSkore", { -1, 3, 210, 20 }, Align::None,
        Anchor::TopOnly },
    { CONTROL(PanelTimeoutyHoste), "PanelSkore", { 707, 3, 210, 20 }, Align::None,
        Anchor::TopOnly },
    { MARK(ShapeDomaci, 1), "PanelTimeoutyDomaci", { 3, 0, 20, 20 } },
    { MARK(ShapeDomaci, 2), "PanelTimeoutyDomaci", { 26, 0, 20, 20 } },
    { MARK(ShapeDomaci, 3), "PanelTimeoutyDomaci", { 49, 0, 20, 20 } },
    { MARK(ShapeDomaci, 4), "PanelTimeoutyDomaci", { 72, 0, 20, 20 } },
    { MARK(ShapeDomaci, 5), "PanelTimeoutyDomaci", { 95, 0, 20, 20 } },
    { MARK(ShapeDomaci, 6), "PanelTimeoutyDomaci", { 118, 0, 20, 20 } },
    { MARK(ShapeDomaci, 7), "PanelTimeoutyDomaci", { 141, 0, 20, 20 } },
    { MARK(ShapeDomaci, 8), "PanelTimeoutyDomaci", { 164, 0, 20, 20 } },
    { MARK(ShapeDomaci, 9), "PanelTimeoutyDomaci", { 187, 0, 20, 20 } },
    { MARK(ShapeHoste, 9), "PanelTimeoutyHoste", { 3, 0, 20, 20 } },
    { MARK(ShapeHoste, 8), "PanelTimeoutyHoste", { 26, 0, 20, 20 } },
    { MARK(ShapeHoste, 7), "PanelTimeoutyHoste", { 49, 0, 20, 20 } },
    { MARK(ShapeHoste, 6), "PanelTimeoutyHoste", { 72, 0, 20, 20 } },
    { MARK(ShapeHoste, 5), "PanelTimeoutyHoste", { 95, 0, 20, 20 } },
    { MARK(ShapeHoste, 4), "PanelTimeoutyHoste", { 118, 0, 20, 20 } },
    { MARK(ShapeHoste, 3), "PanelTimeoutyHoste", { 141, 0, 20, 20 } },
    { MARK(ShapeHoste, 2), "PanelTimeoutyHoste", { 164, 0, 20, 20 } },
    { MARK(ShapeHoste, 1), "PanelTimeoutyHoste", { 187, 0, 20, 20 } },
    { CONTROL(Cas), "PanelCas", { 0, 0, 916, 110 }, Align::Custom, Anchor::All },
    { CONTROL(TrestySetyDomaci), "PanelCas", { 0, 0, 916, 110 }, Align::Left },
    { CONTROL(TrestySetyHoste), "PanelCas", { 0, 0, 916, 110 }, Align::Right },

    // The control panel.
    { CONTROL(PanelOvladani), nullptr, { 0, 225, 918, 107 }, Align::Bottom },
    { CONTROL(SpeedButtonSchovatObnovit), "PanelOvladani", { 908, 2, 8, 8 }, Align::None,
        Anchor::TopOnly },
    { CONTROL(GroupBoxTimer), "PanelOvladani", { 11, 5, 237, 93 } },
    { CONTROL(GroupBoxHodnoty), "PanelOvladani", { 250, 5, 395, 93 } },
    { CONTROL(GroupBoxNastaveni), "PanelOvladani", { 647, 5, 259, 93 } },

    { CONTROL(ComboBoxTypCasu), "GroupBoxTimer", { 8, 19, 89, 21 } },
    { CONTROL(StartStop), "GroupBoxTimer", { 8, 51, 89, 25 } },
    { CONTROL(LabelStartCas), "GroupBoxTimer", { 112, 16, 44, 14 } },
    { CONTROL(LabelStopCas), "GroupBoxTimer", { 176, 16, 43, 14 } },
    { CONTROL(MaskEditStartCas), "GroupBoxTimer", { 103, 32, 61, 28 } },
    { CONTROL(MaskEditStopCas), "GroupBoxTimer", { 168, 32, 60, 28 } },
    { CONTROL(Pozpatku), "GroupBoxTimer", { 134, 66, 65, 17 } },

    { CONTROL(GroupBoxDomaci), "GroupBoxHodnoty", { 6, 8, 166, 77 } },
    { CONTROL(GroupBoxCastUtkani), "GroupBoxHodnoty", { 178, 8, 39, 77 } },
    { CONTROL(GroupBoxHoste), "GroupBoxHodnoty", { 223, 8, 166, 77 } },
    { CONTROL(SpinEditCastUtkani), "GroupBoxCastUtkani", { 2, 29, 35, 26 } },
    // The two boxes never change size: their panels fill them inside the frame as laid out.
    { CONTROL(PanelDomaci), "GroupBoxDomaci", { 2, 15, 162, 60 } },
    { CONTROL(PanelHoste), "GroupBoxHoste", { 2, 15, 162, 60 } },
    { CONTROL(LabelTimeoutyDomaci), "PanelDomaci", { 5, 12, 43, 14 } },
    { CONTROL(LabelTrestySetyDomaci), "PanelDomaci", { 52, 0, 31, 28 } },
    { CONTROL(LabelSkoreDomaci), "PanelDomaci", { 112, 10, 28, 14 } },
    { CONTROL(SpinEditTimeoutyDomaci), "PanelDomaci", { 9, 28, 35, 26 } },
    { CONTROL(SpinEditTrestySetyDomaci), "PanelDomaci", { 50, 28, 35, 26 } },
    { CONTROL(CheckBoxTrestySetyDomaci), "PanelDomaci", { 85, 32, 12, 17 } },
    { CONTROL(SpinEditSkoreDomaci), "PanelDomaci", { 98, 26, 55, 29 } },
    { CONTROL(LabelTimeoutyHoste), "PanelHoste", { 114, 12, 43, 14 } },
    { CONTROL(LabelTrestySetyHoste), "PanelHoste", { 79, 0, 31, 28 } },
    { CONTROL(LabelSkoreHoste), "PanelHoste", { 23, 10, 28, 14 } },
    { CONTROL(SpinEditTimeoutyHoste), "PanelHoste", { 118, 28, 35, 26 } },
    { CONTROL(SpinEditTrestySetyHoste), "PanelHoste", { 77, 28, 35, 26 } },
    { CONTROL(CheckBoxTrestySetyHoste), "PanelHoste", { 64, 32, 12, 17 } },
    { CONTROL(SpinEditSkoreHoste), "PanelHoste", { 9, 26, 55, 29 } },

    { CONTROL(ImageSchovat), "GroupBoxNastaveni", { 100, 20, 8, 8 } },
    { CONTROL(ImageObnovit), "GroupBoxNastaveni", { 120, 20, 8, 8 } },
    { CONTROL(GroupBoxVelikost), "GroupBoxNastaveni", { 5, 34, 54, 54 } },
    { CONTROL(GroupBoxBarva), "GroupBoxNastaveni", { 61, 34, 193, 54 } },
    { CONTROL(BitBtnNastaveniUlozit), "GroupBoxNastaveni", { 178, 11, 75, 25 } },
    { CONTROL(SpinEditVelikost), "GroupBoxVelikost", { 6, 20, 42, 22 } },
    { CONTROL(LabelBarvaCastUtkani), "GroupBoxBarva", { 13, 20, 20, 12 } },
    { CONTROL(LabelBarvaCislice), "GroupBoxBarva", { 45, 20, 29, 12 } },
    { CONTROL(LabelBarvaTrestySety), "GroupBoxBarva", { 84, 8, 27, 24 } },
    { CONTROL(LabelBarvaTimeouty), "GroupBoxBarva", { 114, 20, 39, 12 } },
    { CONTROL(LabelBarvaPozadi), "GroupBoxBarva", { 157, 20, 28, 12 } },
    { CONTROL(PanelBarvaCastUtkani), "GroupBoxBarva", { 6, 33, 33, 15 } },
    { CONTROL(PanelBarvaCislice), "GroupBoxBarva", { 43, 33, 33, 15 } },
    { CONTROL(PanelBarvaTrestySety), "GroupBoxBarva", { 80, 33, 33, 15 } },
    { CONTROL(PanelBarvaTimeouty), "GroupBoxBarva", { 117, 33, 33, 15 } },
    { CONTROL(PanelBarvaPozadi), "GroupBoxBarva", { 154, 33, 33, 15 } },
};

#undef CONTROL
#undef MARK

// Containers whose children follow a change of their size; a bevel insets the children
// aligned to its edges.
struct Container
{
    // The window's row is skipped when the insets are collected, because createLayout gives the
    // window its placement before any control exists.
    const char *name; // nullptr: the window
    // Pixels taken off at each edge. PanelSkoreCas is 918 by 225 with an inset of 1, which leaves
    // 916 by 223; its children fill that exactly, with heights of 110 + 3 + 110.
    int inset;
};
// Being listed here is what gives a control a placement. A new container whose children are to be
// docked or anchored needs a row, otherwise their alignment is ignored.
const Container kContainers[] = {
    { nullptr, 0 },
    { "PanelSkoreCas", 1 },
    { "PanelSkore", 0 },
    { "PanelCas", 0 },
    { "PanelOvladani", 1 },
};

// Docked controls that keep a least height.
struct Extent
{
    // The limit is stored in the placement of the control's parent, so the parent must be the
    // window or a control listed in kContainers. createLayout uses that placement without a null
    // check.
    const char *name;
    int minimum;
};
// PanelOvladani's minimum equals its design height of 107, and PanelCas's equals its 110, so these
// two can grow but not shrink below the design.
const Extent kMinimumExtents[] = {
    { "PanelSkoreCas", 107 },
    { "PanelOvladani", 107 },
    { "PanelSkore", 3 },
    { "PanelCas", 110 },
};

// The named control has to be a Panel, since createLayout uses the result of the cast directly.
struct Frame
{
    const char *name;
    Panel::Frame frame;
};
// The two panels with a raised bevel are the same two that have an inset of 1 in kContainers.
// Changing a frame in one table without the inset in the other would lay the docked children over
// the bevel or leave a gap.
const Frame kFrames[] = {
    { "PanelSkoreCas", Panel::Frame::RaisedBevel },
    { "PanelOvladani", Panel::Frame::RaisedBevel },
    { "PanelBarvaCastUtkani", Panel::Frame::SingleLine },
    { "PanelBarvaCislice", Panel::Frame::SingleLine },
    { "PanelBarvaTrestySety", Panel::Frame::SingleLine },
    { "PanelBarvaTimeouty", Panel::Frame::SingleLine },
    { "PanelBarvaPozadi", Panel::Frame::SingleLine },
};

// Fonts by the layout's names; a control not listed uses its parent's, and the window's is
// MS Sans Serif 8 pt.
struct Font
{
    // Has to match a name from kControls; the lookup result is used at once.
    const char *name;
    const char *family;
    int points;
    bool bold;
};
// Kept apart from kFonts because it is set on the window itself before the first control is
// created. Controls without their own row get it through Qt's font inheritance.
const Font kWindowFont = { "HlavniForm", "MS Sans Serif", 8, false };
// These fonts must be in place before the labels are measured, because the width of a small
// caption is computed from the label's current font.
const Font kFonts[] = {
    { "SkoreDomaci", "Tahoma", 30, true },
    { "SkoreHoste", "Tahoma", 30, true },
    { "CastUtkani", "Tahoma", 15, true },
    { "Cas", "Tahoma", 30, true },
    { "TrestySetyDomaci", "Tahoma", 15, true },
    { "TrestySetyHoste", "Tahoma", 15, true },
    { "StartStop", "Verdana", 12, true },
    { "LabelStartCas", "Arial", 8, false },
    { "LabelStopCas", "Arial", 8, false },
    { "MaskEditStartCas", "MS Sans Serif", 12, false },
    { "MaskEditStopCas", "MS Sans Serif", 12, false },
    { "Pozpatku", "Arial", 8, false },
    { "GroupBoxDomaci", "MS Sans Serif", 8, false },
    { "GroupBoxHoste", "MS Sans Serif", 8, false },
    { "SpinEditCastUtkani", "Tahoma", 10, true },
    { "LabelTimeoutyDomaci", "Arial", 8, false },
    { "LabelTrestySetyDomaci", "Arial", 8, false },
    { "LabelSkoreDomaci", "Arial", 8, false },
    { "SpinEditTimeoutyDomaci", "Tahoma", 10, true },
    { "SpinEditTrestySetyDomaci", "Tahoma", 10, true },
    { "SpinEditSkoreDomaci", "Tahoma", 12, true },
    { "LabelTimeoutyHoste", "Arial", 8, false },
    { "LabelTrestySetyHoste", "Arial", 8, false },
    { "LabelSkoreHoste", "Arial", 8, false },
    { "SpinEditTimeoutyHoste", "Tahoma", 10, true },
    { "SpinEditTrestySetyHoste", "Tahoma", 10, true },
    { "SpinEditSkoreHoste", "Tahoma", 12, true },
    { "SpinEditVelikost", "MS Sans Serif", 8, false },
    { "LabelBarvaCastUtkani", "Arial", 7, false },
    { "LabelBarvaCislice", "Arial", 7, false },
    { "LabelBarvaTrestySety", "Arial", 7, false },
    { "LabelBarvaTimeouty", "Arial", 7, false },
    { "LabelBarvaPozadi", "Arial", 7, false },
};

// Used for two tables: in kCaptions the text is the visible caption, in kHints it is the tooltip.
struct Caption
{
    const char *name;
    const char *text; // UTF-8
};
// QT_TRANSLATE_NOOP only marks a text for the translation tools; the translation itself happens in
// createLayout through tr(). The context has to stay the class name, or tr() would not find the
// entry. Rows without the macro, such as the digits, are not collected and pass through tr()
// unchanged.
const Caption kCaptions[] = {
    { "HlavniForm", "Velorina" },
    { "SkoreDomaci", "0" },
    { "SkoreHoste", "0" },
    { "CastUtkani", "1" },
    { "Cas", "00:00.0" },
    { "TrestySetyDomaci", "0" },
    { "TrestySetyHoste", "0" },
    { "GroupBoxNastaveni", QT_TRANSLATE_NOOP("THlavniForm", "Nastavení") },
    { "StartStop", QT_TRANSLATE_NOOP("THlavniForm", "START") },
    { "LabelStartCas", QT_TRANSLATE_NOOP("THlavniForm", "Start čas") },
    { "LabelStopCas", QT_TRANSLATE_NOOP("THlavniForm", "Stop čas") },
    { "Pozpatku", QT_TRANSLATE_NOOP("THlavniForm", "Pozpátku") },
    { "GroupBoxDomaci", QT_TRANSLATE_NOOP("THlavniForm", "DOMÁCÍ") },
    { "GroupBoxCastUtkani", QT_TRANSLATE_NOOP("THlavniForm", "Část") },
    { "GroupBoxHoste", QT_TRANSLATE_NOOP("THlavniForm", "HOSTÉ") },
    { "LabelTimeoutyDomaci", QT_TRANSLATE_NOOP("THlavniForm", "Timeouty") },
    { "LabelTrestySetyDomaci", QT_TRANSLATE_NOOP("THlavniForm", "Tresty   Sety") },
    { "LabelSkoreDomaci", QT_TRANSLATE_NOOP("THlavniForm", "Skóre") },
    { "LabelTimeoutyHoste", QT_TRANSLATE_NOOP("THlavniForm", "Timeouty") },
    { "LabelTrestySetyHoste", QT_TRANSLATE_NOOP("THlavniForm", "Tresty   Sety") },
    { "LabelSkoreHoste", QT_TRANSLATE_NOOP("THlavniForm", "Skóre") },
    { "GroupBoxVelikost", QT_TRANSLATE_NOOP("THlavniForm", "Velikost") },
    { "GroupBoxBarva", QT_TRANSLATE_NOOP("THlavniForm", "Barva") },
    { "BitBtnNastaveniUlozit", QT_TRANSLATE_NOOP("THlavniForm", "Uložit") },
    { "LabelBarvaCastUtkani", QT_TRANSLATE_NOOP("THlavniForm", "Část") },
    { "LabelBarvaCislice", QT_TRANSLATE_NOOP("THlavniForm", "Číslice") },
    { "LabelBarvaTrestySety", QT_TRANSLATE_NOOP("THlavniForm", "Tresty  Sety") },
    { "LabelBarvaTimeouty", QT_TRANSLATE_NOOP("THlavniForm", "Timeouty") },
    { "LabelBarvaPozadi", QT_TRANSLATE_NOOP("THlavniForm", "Pozadí") },
};

// Hints without a shortcut.
const Caption kHints[] = {
    { "MaskEditStartCas",
        QT_TRANSLATE_NOOP(
            "THlavniForm", "Počáteční čas - max. 99:59.9 (při zastaveném čase lze měnit)") },
    { "MaskEditStopCas",
        QT_TRANSLATE_NOOP("THlavniForm",
            "Konečný čas - max. 99:59.9 (po dosažení přehraje zvuk a zobrazí hlášku)") },
    { "Pozpatku",
        QT_TRANSLATE_NOOP(
            "THlavniForm", "Timer - čas poběží pozpátku (při zastaveném čase lze měnit)") },
    { "CheckBoxTrestySetyDomaci",
        QT_TRANSLATE_NOOP("THlavniForm", "Zapnout/Vypnout zobrazení trestů/setů") },
    { "CheckBoxTrestySetyHoste",
        QT_TRANSLATE_NOOP("THlavniForm", "Zapnout/Vypnout zobrazení trestů/setů") },
};

// Hints that also name global shortcuts: the text before and after the combinations of
// the actions, which are those bound when the window registers them.
struct HotkeyHint
{
    // The control is found again by this name each time the hints are shown, not only during
    // creation.
    const char *name;
    const char *before;
    // Two slots, the second left empty where a control has a single action. For pairs, the order
    // here is the order in which the combinations appear in the hint.
    std::array<std::optional<HotkeyTarget>, 2> actions;
    // Appears only if both actions have a combination, since it is the separator of a join. Rows
    // with one action therefore leave it empty.
    const char *between;
    // Added whether or not a combination is shown, so it must read well directly after `before`.
    const char *after;
};
// Put in front of the combinations only when there is at least one, so a control whose shortcuts
// are all missing shows no dangling lead.
constexpr char kHotkeyLead[] = QT_TRANSLATE_NOOP("THlavniForm", " - kombinace kláves: ");
const HotkeyHint kHotkeyHints[] = {
    { "SpeedButtonSchovatObnovit",
        QT_TRANSLATE_NOOP("THlavniForm", "Schovat/Obnovit panel ovládání"),
        { BoardAction::Panel, {} }, "", "" },
    { "ComboBoxTypCasu", QT_TRANSLATE_NOOP("THlavniForm", "Typ času - Timeout"),
        { BoardAction::Timeout, {} }, "",
        QT_TRANSLATE_NOOP("THlavniForm", " (při zastaveném čase lze měnit)") },
    { "StartStop", QT_TRANSLATE_NOOP("THlavniForm", "START/STOP"), { BoardAction::StartStop, {} },
        "", QT_TRANSLATE_NOOP("THlavniForm", " (přehraje zvuk)") },
    { "SpinEditSkoreDomaci", QT_TRANSLATE_NOOP("THlavniForm", "Přidat/Odebrat branku/bod DOMÁCÍ"),
        { BoardAction::HomeScoreUp, BoardAction::HomeScoreDown },
        QT_TRANSLATE_NOOP("THlavniForm", " a "),
        QT_TRANSLATE_NOOP("THlavniForm", " (přehraje zvuk)") },
    { "SpinEditTrestySetyDomaci",
        QT_TRANSLATE_NOOP("THlavniForm", "Přidat/Odebrat trest/set DOMÁCÍ"),
        { BoardAction::HomePenaltiesUp, BoardAction::HomePenaltiesDown },
        QT_TRANSLATE_NOOP("THlavniForm", " a "), "" },
    { "SpinEditTimeoutyDomaci", QT_TRANSLATE_NOOP("THlavniForm", "Přidat/Odebrat timeout DOMÁCÍ"),
        { BoardAction::HomeTimeoutsUp, BoardAction::HomeTimeoutsDown },
        QT_TRANSLATE_NOOP("THlavniForm", " a "), "" },
    { "SpinEditSkoreHoste", QT_TRANSLATE_NOOP("THlavniForm", "Přidat/Odebrat branku/bod HOSTÉ"),
        { BoardAction::GuestScoreUp, BoardAction::GuestScoreDown },
        QT_TRANSLATE_NOOP("THlavniForm", " a "),
        QT_TRANSLATE_NOOP("THlavniForm", " (přehraje zvuk)") },
    { "SpinEditTrestySetyHoste", QT_TRANSLATE_NOOP("THlavniForm", "Přidat/Odebrat trest/set HOSTÉ"),
        { BoardAction::GuestPenaltiesUp, BoardAction::GuestPenaltiesDown },
        QT_TRANSLATE_NOOP("THlavniForm", " a "), "" },
    { "SpinEditTimeoutyHoste", QT_TRANSLATE_NOOP("THlavniForm", "Přidat/Odebrat timeout HOSTÉ"),
        { BoardAction::GuestTimeoutsUp, BoardAction::GuestTimeoutsDown },
        QT_TRANSLATE_NOOP("THlavniForm", " a "), "" },
    { "SpinEditVelikost", QT_TRANSLATE_NOOP("THlavniForm", "Zvětšit/Zmenšit velikost číslic"),
        { BoardAction::SizeUp, BoardAction::SizeDown }, "/", "" },
    { "SpinEditCastUtkani",
        QT_TRANSLATE_NOOP("THlavniForm", "Část utkání (polovina, třetina, čtvrtina...)"),
        { BoardAction::PeriodUp, BoardAction::PeriodDown }, QT_TRANSLATE_NOOP("THlavniForm", " a "),
        "" },
};

// The display labels keep their bounds; the small captions are sized to their text, so
// where a stand-in font draws wider than the original they widen to the right.
enum class Size { Fixed, ToText };
// The named control has to be a Label, as createLayout does not test the cast.
struct LabelLook
{
    const char *name;
    Qt::Alignment horizontal;
    Label::Layout layout;
    // A transparent label leaves visible what is drawn beneath it. TrestySetyDomaci,
    // TrestySetyHoste and Cas share the same design bounds in PanelCas, so an opaque label on top
    // would cover the clock.
    bool transparent;
    bool wordWrap;
    // ToText has an effect only without word wrap: a wrapped caption breaks into lines inside its
    // design width and is left at that size.
    Size size;
};
// Order matters little here, but each label needs its row: this table is the only place in the
// layout that sets alignment, transparency and wrapping.
const LabelLook kLabels[] = {
    { "SkoreDomaci", Qt::AlignLeft, Label::Layout::Center, false, false, Size::Fixed },
    { "SkoreHoste", Qt::AlignRight, Label::Layout::Center, false, false, Size::Fixed },
    { "CastUtkani", Qt::AlignHCenter, Label::Layout::Top, true, false, Size::Fixed },
    { "Cas", Qt::AlignHCenter, Label::Layout::Center, false, false, Size::Fixed },
    { "TrestySetyDomaci", Qt::AlignLeft, Label::Layout::Top, true, false, Size::Fixed },
    { "TrestySetyHoste", Qt::AlignRight, Label::Layout::Top, true, false, Size::Fixed },
    { "LabelStartCas", Qt::AlignLeft, Label::Layout::Top, true, false, Size::ToText },
    { "LabelStopCas", Qt::AlignLeft, Label::Layout::Top, true, false, Size::ToText },
    { "LabelTimeoutyDomaci", Qt::AlignLeft, Label::Layout::Top, true, false, Size::ToText },
    { "LabelTrestySetyDomaci", Qt::AlignLeft, Label::Layout::Top, true, true, Size::ToText },
    { "LabelSkoreDomaci", Qt::AlignLeft, Label::Layout::Top, true, false, Size::ToText },
    { "LabelTimeoutyHoste", Qt::AlignLeft, Label::Layout::Top, true, false, Size::ToText },
    { "LabelTrestySetyHoste", Qt::AlignLeft, Label::Layout::Top, true, true, Size::ToText },
    { "LabelSkoreHoste", Qt::AlignLeft, Label::Layout::Top, true, false, Size::ToText },
    { "LabelBarvaCastUtkani", Qt::AlignLeft, Label::Layout::Top, true, false, Size::ToText },
    { "LabelBarvaCislice", Qt::AlignLeft, Label::Layout::Top, true, false, Size::ToText },
    { "LabelBarvaTrestySety", Qt::AlignLeft, Label::Layout::Top, true, true, Size::ToText },
    { "LabelBarvaTimeouty", Qt::AlignLeft, Label::Layout::Top, true, false, Size::ToText },
    { "LabelBarvaPozadi", Qt::AlignLeft, Label::Layout::Top, true, false, Size::ToText },
};

// The ranges, start values and typing rules come from the scoreboard's one table and the
// digit size's constants, so that the fields and the unit-tested rules cannot drift apart.
struct SpinSettings
{
    const char *name;
    // Carries the limits, the start value, the length limit and whether typing is allowed, so a
    // rule of a counter is changed in the scoreboard's table and not here.
    CounterRange range;
    // The step of one change. Counters move by 1, the digit size by DigitSize::Step.
    int increment;
};
// The digit size is no counter and has no entry in the scoreboard's table, so its range is
// assembled here in the same shape. Typing is off, the length limit is 3 and the start value is
// the design size.
const CounterRange kDigitSizeRange
    = { DigitSize::Minimum, DigitSize::Maximum, DigitSize::Design, false, 3 };
const SpinSettings kSpinEdits[] = {
    { "SpinEditCastUtkani", counterRange(Counter::CastUtkani), 1 },
    { "SpinEditTimeoutyDomaci", counterRange(Counter::TimeoutyDomaci), 1 },
    { "SpinEditTrestySetyDomaci", counterRange(Counter::TrestySetyDomaci), 1 },
    { "SpinEditSkoreDomaci", counterRange(Counter::SkoreDomaci), 1 },
    { "SpinEditTimeoutyHoste", counterRange(Counter::TimeoutyHoste), 1 },
    { "SpinEditTrestySetyHoste", counterRange(Counter::TrestySetyHoste), 1 },
    { "SpinEditSkoreHoste", counterRange(Counter::SkoreHoste), 1 },
    { "SpinEditVelikost", kDigitSizeRange, DigitSize::Step },
};

// Controls that Tab passes by; the save button still takes the focus from a click, so that
// Enter then clicks it.
struct Focus
{
    // None of these controls appears in kTabOrder; a control moved from here into the Tab round
    // needs its row removed as well.
    const char *name;
    Qt::FocusPolicy policy;
};
const Focus kFocus[] = {
    { "ComboBoxTypCasu", Qt::NoFocus },
    { "Pozpatku", Qt::NoFocus },
    { "CheckBoxTrestySetyDomaci", Qt::NoFocus },
    { "CheckBoxTrestySetyHoste", Qt::NoFocus },
    { "BitBtnNastaveniUlozit", Qt::ClickFocus },
};

// The Tab key's round through the window.
const char *const kTabOrder[] = {
    "StartStop",
    "MaskEditStartCas",
    "MaskEditStopCas",
    "SpinEditCastUtkani",
    "SpinEditSkoreDomaci",
    "SpinEditTrestySetyDomaci",
    "SpinEditTimeoutyDomaci",
    "SpinEditSkoreHoste",
    "SpinEditTrestySetyHoste",
    "SpinEditTimeoutyHoste",
    "SpinEditVelikost",
};

// Fields drawn in button face rather than the usual white.
const char *const kButtonFaceFields[] = {
    "ComboBoxTypCasu",
    "MaskEditStartCas",
    "MaskEditStopCas",
    "SpinEditCastUtkani",
    "SpinEditTimeoutyDomaci",
    "SpinEditTrestySetyDomaci",
    "SpinEditSkoreDomaci",
    "SpinEditTimeoutyHoste",
    "SpinEditTrestySetyHoste",
    "SpinEditSkoreHoste",
    "SpinEditVelikost",
};

// The height is the sum of the two docked areas, 225 for the display and 107 for the control
// panel. It serves both as the start size and as the least size, so a change to either area's
// bounds has to be carried over here.
const QSize kDesignClient(918, 332);
const QPoint kDesignPosition(172, 133);

// The literals hold Czech letters in UTF-8, so they are converted explicitly. Texts meant for
// translation go through tr() instead.
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// Builds the window from the tables and fills in the members that the other methods use. It must
// run once and before connectHandlers, which needs the finished controls; because nothing is
// connected yet, the start values set here do not reach the form's handlers.
void THlavniForm::createLayout()
{
    // Lookup from object name to widget for the duration of this method. The window is entered
    // too, so that its caption row is found like any other; the name is set before the insertion
    // because insert() receives nothing but the widget.
    NamedWidgets byName;
    setObjectName(QStringLiteral("HlavniForm"));
    byName.insert(this);

    // The window first: its size is the design size its placement measures anchors against.
    QPalette face = palette();
    // The window background takes the button colour, and the children inherit the palette. The
    // fields in kButtonFaceFields later get the same colour role as their base, which makes them
    // blend with the panel.
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setFont(layoutFont(text(kWindowFont.family), kWindowFont.points, kWindowFont.bold));
    setWindowIcon(programIcon());
    // The cast gives null if there is no application object or if it is not a QApplication; the
    // icon is then set on the window alone.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        QApplication::setWindowIcon(programIcon());
    move(kDesignPosition);
    resize(kDesignClient);
    // The window keeps at least its design client size; what its controls need beyond that
    // (the splitter's least width, set by the settings) raises it further.
    (new Placement(this))->setMinimumContainerSize(kDesignClient);

    // Gathered before the creation loop, so that a container can receive its placement in the same
    // pass that creates it, ahead of its children.
    QHash<QString, int> insets;
    for (const Container &container : kContainers) {
        if (container.name)
            insets.insert(text(container.name), container.inset);
    }

    // The steps inside the loop depend on each other. The geometry is set before place(), which is
    // given no bounds of its own, and a container gets its Placement only after its own size is
    // set and before its first child's row comes up. Moving a child's row above its parent's
    // breaks the lookup.
    for (const Control &control : kControls) {
        QWidget *parent = control.parent ? byName.find(control.parent) : this;
        QWidget *widget = control.make(*this, parent);
        widget->setObjectName(text(control.name));
        widget->setGeometry(control.bounds);
        byName.insert(widget);
        // Null for the group boxes and the panels inside them; their children stay at the design
        // bounds.
        if (Placement *placement = placementOf(parent))
            placement->place(widget, control.align, control.anchors);
        const auto inset = insets.constFind(widget->objectName());
        // The placement is a layout installed on the widget, which then owns it. Nothing has to
        // keep the pointer, as placementOf finds it again through layout().
        if (inset != insets.constEnd())
            new Placement(widget, *inset);
    }
    // Captures the local lookup by reference, so it must not be stored or passed to anything that
    // outlives this method.
    auto find = [&byName](const char *name) { return byName.find(name); };

    for (const Extent &extent : kMinimumExtents) {
        QWidget *widget = find(extent.name);
        // The minimum belongs to the arrangement of the siblings, so it is set on the parent's
        // placement rather than on the widget.
        placementOf(widget->parentWidget())->setMinimumExtent(widget, extent.minimum);
    }
    for (const Frame &frame : kFrames)
        qobject_cast<Panel *>(find(frame.name))->setFrame(frame.frame);
    for (const Font &font : kFonts)
        find(font.name)->setFont(layoutFont(text(font.family), font.points, font.bold));
    // The branch is chosen by the widget's class. The last one is meant for the window; a control
    // of another kind would end up there too and show no caption, so a new kind of captioned
    // control needs its own branch.
    for (const Caption &caption : kCaptions) {
        QWidget *widget = find(caption.name);
        if (auto *label = qobject_cast<Label *>(widget))
            label->setCaption(tr(caption.text));
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            button->setText(tr(caption.text));
        else if (auto *box = qobject_cast<QGroupBox *>(widget))
            box->setTitle(tr(caption.text));
        else
            widget->setWindowTitle(tr(caption.text));
    }
    for (const Caption &hint : kHints)
        find(hint.name)->setToolTip(tr(hint.text));
    // Until the window registers its shortcuts, the hints name the defaults.
    HotkeyCombinations defaults;
    for (const HotkeyAction &action : hotkeyActions())
        defaults.insert(action.target, action.defaultCombination);
    // Finds the controls by object name, so it can run only after the creation loop. A later call
    // with other combinations replaces these hints completely.
    showHotkeyHints(defaults);
    for (const LabelLook &look : kLabels) {
        auto *label = qobject_cast<Label *>(find(look.name));
        label->setAlignment(look.horizontal, look.layout);
        label->setTransparent(look.transparent);
        label->setWordWrap(look.wordWrap);
        // The caption and font were set above, so the measured width is that of the translated
        // text on this machine. With a design width of 44, a text of 52 pixels widens the label to
        // 52, while one of 40 leaves it at 44.
        if (look.size == Size::ToText && !look.wordWrap) {
            const int wide = label->fontMetrics().horizontalAdvance(label->caption());
            label->resize(qMax(label->width(), wide), label->height());
        }
    }
    for (const SpinSettings &settings : kSpinEdits) {
        auto *spin = qobject_cast<SpinEdit *>(find(settings.name));
        // The limits go in before the start value, so that the value is set against its own range
        // and not the one the field was constructed with.
        spin->setRange(settings.range.minimum, settings.range.maximum);
        spin->setIncrement(settings.increment);
        spin->setMaxLength(settings.range.maxLength);
        spin->setTypingAllowed(settings.range.typing);
        spin->setValue(settings.range.start);
    }
    for (const char *name : kButtonFaceFields) {
        QWidget *field = find(name);
        // A copy is changed and set back, because palette() returns a constant reference. Only the
        // base colour differs; the rest stays as inherited.
        QPalette palette = field->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Button));
        field->setPalette(palette);
    }
    for (const Focus &focus : kFocus)
        find(focus.name)->setFocusPolicy(focus.policy);
    // Each call puts one control directly after its predecessor, so the pairs have to be chained
    // from the front: 11 names give 10 calls. Starting at 1 keeps the access to i - 1 inside the
    // array.
    for (std::size_t i = 1; i < std::size(kTabOrder); ++i)
        setTabOrder(find(kTabOrder[i - 1]), find(kTabOrder[i]));

    // The timeout marks: white discs with a black outline, hidden until counted.
    for (int k = 1; k <= 9; ++k) {
        // Both rows are styled alike but run in opposite directions. Home mark k lies at x = 3 +
        // 23 * (k - 1), guest mark k at 3 + 23 * (9 - k), so mark 1 is at 3 for the home side and
        // at 187 for the guests, each at the outer edge.
        for (Shape *mark : { ShapeDomaci[k], ShapeHoste[k] }) {
            // The tag carries the mark's number, the same 1 to 9 as its array index.
            mark->setTag(k);
            mark->setPenWidth(3);
            mark->setBrushColor(Qt::white);
            mark->setPenColor(Qt::black);
            mark->hide();
        }
    }

    GroupBoxDomaci->setCaptionAtRight(true);
    ComboBoxTypCasu->setEditable(false);
    for (const TimeKind kind : { TimeKind::Timeout, TimeKind::Game, TimeKind::Break })
        ComboBoxTypCasu->addItem(timeKindName(kind));
    // The order of the items above fixes the meaning of the index: 0 is Timeout, 1 is Game, 2 is
    // Break. The window thus starts with Game, and the items must exist before the index can be
    // set.
    ComboBoxTypCasu->setCurrentIndex(1);
    // Seven characters is the length of the form 00:00.0, with the colon and the point counted.
    MaskEditStartCas->setMaxLength(7);
    MaskEditStartCas->setFieldText(QStringLiteral("00:00.0"));
    MaskEditStopCas->setMaxLength(7);
    // The highest time the field's hint allows, so the stop time starts at the upper end.
    MaskEditStopCas->setFieldText(QStringLiteral("99:59.9"));
    Pozpatku->setChecked(false);
    CheckBoxTrestySetyDomaci->setChecked(true);
    CheckBoxTrestySetyHoste->setChecked(true);

    ImageSchovat->setPicture(QPixmap::fromImage(hidePicture()));
    // Hidden explicitly, so showing the window does not bring it up along with its parent; the
    // same holds for the other picture.
    ImageSchovat->hide();
    ImageObnovit->setPicture(QPixmap::fromImage(restorePicture()));
    ImageObnovit->hide();
    BitBtnNastaveniUlozit->setGlyph(QPixmap::fromImage(saveGlyphStrip()), 2);

    // Components without a place in the window.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Milliseconds, so about ten ticks fall into each tenth shown by the clock. The timer is only
    // set up here, not started, and other code reads its active state as the sign that the clock
    // is running.
    Timer1->setInterval(10);
    // Qt's default timer type may stray from the interval by a few percent; the precise type aims
    // at millisecond accuracy.
    Timer1->setTimerType(Qt::PreciseTimer);
    // The addresses of the members are listed, not their values, because the loop has to store the
    // new dialogs in them. All of them are built with the same services().colors, so the services
    // must be available before the layout is created.
    const std::pair<ColorDialog **, const char *> dialogs[] = {
        { &DialogBarvaCastUtkani, "DialogBarvaCastUtkani" },
        { &DialogBarvaCislice, "DialogBarvaCislice" },
        { &DialogBarvaTrestySety, "DialogBarvaTrestySety" },
        { &DialogBarvaTimeouty, "DialogBarvaTimeouty" },
        { &DialogBarvaPozadi, "DialogBarvaPozadi" },
    };
    for (const auto &[dialog, name] : dialogs) {
        *dialog = new ColorDialog(services().colors, this);
        (*dialog)->setObjectName(text(name));
    }

    new DefaultButton(this, StartStop);
    // Applies the layout now instead of waiting for the event loop, so that the docked controls
    // have their real bounds when this method returns. layout() is the window's own placement made
    // above and is not null here.
    layout()->activate();
}

// Rebuilds each hint from its parts. With two combinations A and B the result is before, lead, A,
// between, B, after; with one of them the separator drops out; with none it is just before and
// after.
void THlavniForm::showHotkeyHints(const HotkeyCombinations &pressed)
{
    for (const HotkeyHint &hint : kHotkeyHints) {
        QStringList combinations;
        for (const std::optional<HotkeyTarget> &action : hint.actions) {
            // Skips the empty second slot as well as an action that has no entry in `pressed`, so
            // a hint never names a combination the caller did not supply.
            if (action && pressed.contains(*action))
                combinations.append(combinationHint(pressed.value(*action)));
        }
        QString shown = tr(hint.before);
        if (!combinations.isEmpty())
            shown += tr(kHotkeyLead) + combinations.join(tr(hint.between));
        // The search covers nested children and its result is used unchecked, so every name in
        // kHotkeyHints must belong to a created control.
        findChild<QWidget *>(text(hint.name))->setToolTip(shown + tr(hint.after));
    }
}

// Gives null for a null container, for one without a layout and for one with another kind of
// layout. The creation loop relies on this to tell plain parents from managed ones; callers that
// expect a placement must pass a listed container.
Placement *THlavniForm::placementOf(QWidget *container) const
{
    return container ? qobject_cast<Placement *>(container->layout()) : nullptr;
}

// Needs all controls, the timer included, so it comes after createLayout. It must run only once:
// Qt does not merge repeated connections, and a second call would make each handler run twice per
// signal.
void THlavniForm::connectHandlers()
{
    connect(Timer1, &QTimer::timeout, this, &THlavniForm::Timer1Timer);
    connect(StartStop, &QPushButton::clicked, this, &THlavniForm::StartStopClick);
    // The operator's pick, a re-pick of the same kind included; code that sets the index
    // calls the handler itself.
    connect(ComboBoxTypCasu, &QComboBox::activated, this, &THlavniForm::ComboBoxTypCasuChange);
    // The signal also comes from writes made by code, not just from typing. The handler therefore
    // runs inside setFieldText, on every tick that writes the start time and once more when the
    // handler corrects its own field.
    connect(
        MaskEditStartCas, &TimeEdit::fieldTextChanged, this, &THlavniForm::MaskEditStartCasChange);
    connect(
        MaskEditStopCas, &TimeEdit::fieldTextChanged, this, &THlavniForm::MaskEditStopCasChange);

    // The counters' change handlers only forward to what updates their indicators.
    const std::pair<SpinEdit *, void (THlavniForm::*)()> counters[] = {
        { SpinEditSkoreDomaci, &THlavniForm::SpinEditSkoreDomaciChange },
        { SpinEditSkoreHoste, &THlavniForm::SpinEditSkoreHosteChange },
        { SpinEditCastUtkani, &THlavniForm::SpinEditCastUtkaniChange },
        { SpinEditTrestySetyDomaci, &THlavniForm::SpinEditTrestySetyDomaciChange },
        { SpinEditTrestySetyHoste, &THlavniForm::SpinEditTrestySetyHosteChange },
        { SpinEditTimeoutyDomaci, &THlavniForm::SpinEditTimeoutyDomaciChange },
        { SpinEditTimeoutyHoste, &THlavniForm::SpinEditTimeoutyHosteChange },
        { SpinEditVelikost, &THlavniForm::SpinEditVelikostChange },
    };
    // Each handler is a method without parameters, which Qt accepts whatever the signal carries. A
    // new counter needs a pair in the table above as well as its rows in the layout tables.
    for (const auto &[spin, handler] : counters)
        connect(spin, &SpinEdit::changed, this, handler);

    // Both boxes share one handler, so the lambda passes on which of them was clicked. `box` is
    // captured by value because the loop variable is gone by the time the signal arrives.
    for (CheckBox *box : { CheckBoxTrestySetyDomaci, CheckBoxTrestySetyHoste })
        connect(box, &CheckBox::clickEvent, this, [this, box] { TrestySetyClick(box); });

    const std::pair<Panel *, void (THlavniForm::*)()> swatches[] = {
        { PanelBarvaCastUtkani, &THlavniForm::PanelBarvaCastUtkaniClick },
        { PanelBarvaCislice, &THlavniForm::PanelBarvaCisliceClick },
        { PanelBarvaTrestySety, &THlavniForm::PanelBarvaTrestySetyClick },
        { PanelBarvaTimeouty, &THlavniForm::PanelBarvaTimeoutyClick },
        { PanelBarvaPozadi, &THlavniForm::PanelBarvaPozadiClick },
    };
    // Every swatch has its own handler, and the pairing in the table is the only link between a
    // panel and the colour it changes.
    for (const auto &[swatch, handler] : swatches)
        connect(swatch, &Panel::clicked, this, handler);

    connect(SpeedButtonSchovatObnovit, &SpeedButton::clicked, this,
        &THlavniForm::SpeedButtonSchovatObnovitClick);
    connect(
        BitBtnNastaveniUlozit, &BitButton::clicked, this, &THlavniForm::BitBtnNastaveniUlozitClick);
    // The hotkey service is optional: without it this connection is left out and the window is
    // worked through its controls alone. One signal serves all shortcuts, so WMHotKey has to tell
    // the actions apart.
    if (services().hotkeys)
        connect(services().hotkeys, &HotkeyService::activated, this, &THlavniForm::WMHotKey);
}
