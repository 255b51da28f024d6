#include "board/board_state.h"
#include "scoreboard/digit_size.h"
#include "scoreboard/indicators.h"
#include "ui/hlavni_form.h"
#include "ui/widgets/color_dialog.h"
#include "ui/widgets/group_box.h"
#include "ui/widgets/image.h"
#include "ui/widgets/label.h"
#include "ui/widgets/panel.h"
#include "ui/widgets/shape.h"
#include "ui/widgets/speed_button.h"
#include "ui/widgets/spin_edit.h"

namespace {

// A colour lives in three places kept equal: the dialog (so that it opens with the colour in
// use), the display elements, and the swatch that saving reads.
template <typename ApplyToElements>
void applyColor(ColorDialog *dialog, Panel *swatch, const QColor &color, ApplyToElements apply)
{
    dialog->setColor(color);
    apply();
    swatch->setColor(color);
}

// A swatch click: OK applies the chosen colour, Cancel leaves everything as it was.
void chooseColor(
    THlavniForm *form, ColorDialog *dialog, void (THlavniForm::*operation)(const QColor &))
{
    if (dialog->execute())
        (form->*operation)(dialog->color());
}

} // namespace

void THlavniForm::PBarvaCastUtkani(const QColor &color)
{
    applyColor(DialogBarvaCastUtkani, PanelBarvaCastUtkani, color, [&] {
        CastUtkani->setFontColor(color);
        publishColor(&BoardState::periodColor, color);
    });
}

void THlavniForm::PBarvaCislice(const QColor &color)
{
    applyColor(DialogBarvaCislice, PanelBarvaCislice, color, [&] {
        SkoreDomaci->setFontColor(color);
        SkoreHoste->setFontColor(color);
        Cas->setFontColor(color);
        publishColor(&BoardState::digitsColor, color);
    });
}

void THlavniForm::PBarvaTrestySety(const QColor &color)
{
    applyColor(DialogBarvaTrestySety, PanelBarvaTrestySety, color, [&] {
        TrestySetyDomaci->setFontColor(color);
        TrestySetyHoste->setFontColor(color);
        publishColor(&BoardState::penaltiesColor, color);
    });
}

void THlavniForm::PBarvaTimeouty(const QColor &color)
{
    // Fill and outline alike, so that every mark is a solid disc.
    applyColor(DialogBarvaTimeouty, PanelBarvaTimeouty, color, [&] {
        for (Shape *const *row : { ShapeDomaci, ShapeHoste }) {
            for (int number = 1; number <= kTimeoutMarks; ++number) {
                row[number]->setBrushColor(color);
                row[number]->setPenColor(color);
            }
        }
        publishColor(&BoardState::timeoutsColor, color);
    });
}

void THlavniForm::PBarvaPozadi(const QColor &color)
{
    // The clock band's own panel and the splitter keep the button face; the transparent
    // labels show what lies beneath; the control panel takes the colour only while hidden.
    applyColor(DialogBarvaPozadi, PanelBarvaPozadi, color, [&] {
        PanelSkoreCas->setColor(color);
        PanelSkore->setColor(color);
        SkoreDomaci->setColor(color);
        SkoreHoste->setColor(color);
        PanelTimeoutyDomaci->setColor(color);
        PanelTimeoutyHoste->setColor(color);
        Cas->setColor(color);
        publishColor(&BoardState::backgroundColor, color);
    });
}

void THlavniForm::PanelBarvaCastUtkaniClick()
{
    chooseColor(this, DialogBarvaCastUtkani, &THlavniForm::PBarvaCastUtkani);
}

void THlavniForm::PanelBarvaCisliceClick()
{
    chooseColor(this, DialogBarvaCislice, &THlavniForm::PBarvaCislice);
}

void THlavniForm::PanelBarvaTrestySetyClick()
{
    chooseColor(this, DialogBarvaTrestySety, &THlavniForm::PBarvaTrestySety);
}

void THlavniForm::PanelBarvaTimeoutyClick()
{
    chooseColor(this, DialogBarvaTimeouty, &THlavniForm::PBarvaTimeouty);
}

void THlavniForm::PanelBarvaPozadiClick()
{
    chooseColor(this, DialogBarvaPozadi, &THlavniForm::PBarvaPozadi);
}

void THlavniForm::SpinEditVelikostChange()
{
    // The field's own range keeps the value sensible; it is applied as it stands.
    const int size = SpinEditVelikost->value();
    const int large = largeFontPoints(size);
    const int small = smallFontPoints(size);
    SkoreDomaci->setFontSize(large);
    SkoreHoste->setFontSize(large);
    CastUtkani->setFontSize(small);
    Cas->setFontSize(large);
    TrestySetyDomaci->setFontSize(small);
    TrestySetyHoste->setFontSize(small);
    m_board->update([size](BoardState &s) { s.digitSize = size; });

    const QSize score = PanelSkore->size();
    const QSize clock = PanelCas->size();
    SkoreDomaci->resize(halfWidth(score.width()), score.height());
    SkoreHoste->resize(halfWidth(score.width()), score.height());
    CastUtkani->resize(score);
    Cas->resize(clock);
    TrestySetyDomaci->resize(clock);
    TrestySetyHoste->resize(clock);
}

void THlavniForm::FormResize()
{
    const int half = halfWidth(PanelSkore->width());
    SkoreDomaci->resize(half, SkoreDomaci->height());
    SkoreHoste->resize(half, SkoreHoste->height());
    // The whole display area's width, bevel included: these three end up 2 pixels wider than
    // their bands, which their centred or cornered text never shows.
    const int outer = PanelSkoreCas->width();
    CastUtkani->resize(outer, CastUtkani->height());
    TrestySetyDomaci->resize(outer, TrestySetyDomaci->height());
    TrestySetyHoste->resize(outer, TrestySetyHoste->height());
}

void THlavniForm::PSchovatObnovit()
{
    if (SpeedButtonSchovatObnovit->tag() == 0) {
        GroupBoxTimer->hide();
        GroupBoxHodnoty->hide();
        GroupBoxNastaveni->hide();
        PanelOvladani->setColor(PanelBarvaPozadi->color());
        SpeedButtonSchovatObnovit->setGlyph(ImageObnovit->picture());
        SpeedButtonSchovatObnovit->setTag(1);
        m_board->update([](BoardState &s) { s.panelHidden = true; });
    } else {
        GroupBoxTimer->show();
        GroupBoxHodnoty->show();
        GroupBoxNastaveni->show();
        PanelOvladani->setColor(palette().color(backgroundRole()));
        SpeedButtonSchovatObnovit->setGlyph(ImageSchovat->picture());
        SpeedButtonSchovatObnovit->setTag(0);
        m_board->update([](BoardState &s) { s.panelHidden = false; });
    }
}

void THlavniForm::SpeedButtonSchovatObnovitClick()
{
    PSchovatObnovit();
}
