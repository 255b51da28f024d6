#include "ui/hlavni_form.h"

#include "board/board_state.h"
#include "clock/kind_controls.h"
#include "clock/kinds_of_time.h"
#include "clock/time_correction.h"
#include "ui/widgets/check_box.h"
#include "ui/widgets/label.h"
#include "ui/widgets/time_edit.h"

#include <QComboBox>
#include <QTimer>

namespace {

// The kinds of time work on the window's own controls; each write goes straight to the
// control, so its handler runs inside the write as the kinds expect.
class FormKindControls final : public KindControls
{
public:
    explicit FormKindControls(THlavniForm &form)
        : m_form(form)
    { }

    QString startText() const override { return m_form.MaskEditStartCas->fieldText(); }
    void setStartText(const QString &text) override { m_form.MaskEditStartCas->setFieldText(text); }
    QString stopText() const override { return m_form.MaskEditStopCas->fieldText(); }
    void setStopText(const QString &text) override { m_form.MaskEditStopCas->setFieldText(text); }
    bool countsDown() const override { return m_form.Pozpatku->isChecked(); }
    void setCountsDown(bool down) override { m_form.Pozpatku->setChecked(down); }
    int kindIndex() const override { return m_form.ComboBoxTypCasu->currentIndex(); }
    void setKindIndex(int index) override { m_form.ComboBoxTypCasu->setCurrentIndex(index); }
    bool running() const override { return m_form.Timer1->isActive(); }

private:
    THlavniForm &m_form;
};

KindValues kindValues(THlavniForm &form)
{
    return { form.ZaznamTimeout, form.ZaznamHra, form.ZaznamPrestavka, form.AktualniTyp,
        form.TimeoutCas, form.HraCas, form.PrestavkaCas, form.TimeoutPozpatkuAN, form.HraPozpatkuAN,
        form.PrestavkaPozpatkuAN };
}

// Repairs a time field; the corrected write runs the field's handler once more, which then
// finds nothing to repair.
void correct(TimeEdit *field)
{
    const Oprava oprava = OpravaCasu(field->fieldText());
    if (!oprava.selectionStart)
        return;
    field->setFieldText(oprava.text);
    field->selectRange(*oprava.selectionStart, 1);
}

} // namespace

void THlavniForm::NaplneniZaznamu()
{
    FormKindControls controls(*this);
    fillRecords(kindValues(*this), controls);
}

void THlavniForm::ComboBoxTypCasuChange()
{
    FormKindControls controls(*this);
    switchKind(kindValues(*this), controls);
}

void THlavniForm::PrepnoutNaTimeout()
{
    FormKindControls controls(*this);
    switchToTimeout(kindValues(*this), controls);
}

void THlavniForm::PrechodPoKonci(int kind)
{
    FormKindControls controls(*this);
    moveOnAfterEnd(kindValues(*this), controls, kind);
}

void THlavniForm::MaskEditStartCasChange()
{
    // The full text with its tenths is the board's on every change, the tick's included.
    m_board->update([this](BoardState &s) {
        s.clockFull = MaskEditStartCas->fieldText();
        s.gameTenths = gameTenths.value();
    });
    // While the clock runs, the tick writes this field and shows the clock itself.
    if (Timer1->isActive())
        return;
    correct(MaskEditStartCas);
    Cas->setCaption(MaskEditStartCas->fieldText());
    m_board->update([this](BoardState &s) { s.clockText = MaskEditStartCas->fieldText(); });
    setApplicationTitle(MaskEditStartCas->fieldText() + QStringLiteral(" - ") + NazevAplikace);
    processMessages();
}

void THlavniForm::MaskEditStopCasChange()
{
    m_board->update([this](BoardState &s) { s.stopText = MaskEditStopCas->fieldText(); });
    correct(MaskEditStopCas);
}
