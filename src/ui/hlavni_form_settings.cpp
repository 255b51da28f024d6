#include "clock/error.h"
#include "platform/message_box.h"
#include "scoreboard/digit_size.h"
#include "settings/color_text.h"
#include "settings/ini_file.h"
#include "settings/settings_path.h"
#include "settings/settings_values.h"
#include "ui/hlavni_form.h"
#include "ui/match_window.h"
#include "ui/screen_fit.h"
#include "ui/widgets/check_box.h"
#include "ui/widgets/panel.h"
#include "ui/widgets/placement.h"
#include "ui/widgets/spin_edit.h"
#include "ui/widgets/splitter.h"
#include "ui/widgets/time_edit.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

#include <optional>

namespace {

const QString kDash = QStringLiteral(" - ");

QColor colorOf(Barva barva)
{
    return QColor(int(barva & 0xff), int((barva >> 8) & 0xff), int((barva >> 16) & 0xff));
}

Barva barvaOf(const QColor &color)
{
    return Barva(color.red()) | Barva(color.green()) << 8 | Barva(color.blue()) << 16;
}

QString titulekOkna(const QString &nazevVerze, const QString &cestaIni, const QStringList &args)
{
    QString title = nazevVerze + kDash + settingsCaptionName(cestaIni, args);
    if (!settingsFileExists(cestaIni))
        //: After the settings file's name in the window's title, when there is no such file.
        title += QCoreApplication::translate("THlavniForm", " (nenalezen)");
    return title;
}

} // namespace

void THlavniForm::NacteniINI()
{
    const QStringList &arguments = m_environment.arguments;
    CestaINI = settingsFilePath(m_environment.programPath, arguments);
    TitulekOkna = titulekOkna(NazevVerze, CestaINI, arguments);
    setWindowTitle(TitulekOkna);

    Nastaveni = loadSettings(IniFile(CestaINI));
    const LoadedSettings &n = Nastaveni;

    NaplneniZaznamu();

    // The position is the frame's, the size the client area's; the window's minimum size
    // still applies.
    resize(n.OknoSirka, n.OknoVyska);
    placeOnScreens(*this, QPoint(n.OknoPoziceX, n.OknoPoziceY));

    // The splitter's least width bounds the display area and with it the window: from now on
    // the client area is never narrower than the width read, or than the width the screen
    // left it, so that a window saved on a projector still fits a laptop's screen.
    Splitter1->setMinimumBarWidth(qMin(n.OknoSirka, width()) - 2 * Splitter1->x());

    // The clock band fills what the score band and the splitter leave, so a height given to
    // it yields to that fill at once and the splitter stays where the layout put it.
    constexpr int leastClockHeight
        = SettingsKeys::keyOf(&LoadedSettings::OknoCasVyska).defaultDecimal();
    PanelCas->resize(PanelCas->width(), qMax(n.OknoCasVyska, leastClockHeight));
    if (QLayout *bands = PanelSkoreCas->layout()) {
        bands->invalidate();
        bands->activate();
    }

    SpinEditVelikost->setValue(clampDigitSize(n.Velikost));

    PBarvaCastUtkani(colorOf(n.BarvaCast));
    PBarvaCislice(colorOf(n.BarvaCislice));
    PBarvaTrestySety(colorOf(n.BarvaTrestySety));
    PBarvaTimeouty(colorOf(n.BarvaTimeouty));
    PBarvaPozadi(colorOf(n.BarvaPozadi));

    if (!m_match) {
        m_match = std::make_unique<MatchWindow>(m_board, this);
        m_match->showLog(m_log);
        m_matchEntry = new QAction(this);
        showMatchEntryHint({});
        connect(m_matchEntry, &QAction::triggered, this, &THlavniForm::showMatchWindow);
        addReportPanel();
    }
    m_match->readPlace(IniFile(CestaINI));
}

void THlavniForm::BitBtnNastaveniUlozitClick()
{
    MessageBoxService &boxes = *m_services.messages;
    const QString informace = NazevVerze + kDash + tr("informace");
    if (Timer1->isActive()) {
        boxes.show(this,
            tr("Uložit aktuální časové hodnoty (hra, timeout, přestávka) a nastavení lze pouze "
               "při zastaveném čase!"),
            informace, MessageBoxFlags::IconWarning);
        return;
    }
    const int answer = boxes.show(this,
        tr("Chcete opravdu uložit aktuální časové hodnoty (hra, timeout, přestávka) a "
           "nastavení?"),
        NazevVerze + kDash + tr("dotaz"), MessageBoxFlags::YesNo + MessageBoxFlags::IconQuestion);
    if (answer != MessageBoxResult::Yes)
        return;

    ZaznamTypu *const records[] = { &ZaznamTimeout, &ZaznamHra, &ZaznamPrestavka };
    const int kind = ComboBoxTypCasu->currentIndex();
    if (kind >= 0 && kind < 3) {
        ZaznamTypu &record = *records[kind];
        record.Pozpatku = Pozpatku->isChecked();
        record.Delka
            = record.Pozpatku ? MaskEditStartCas->fieldText() : MaskEditStopCas->fieldText();
    }

    // What the window shows, in the file's forms.
    LoadedSettings values;
    const auto take = [](const ZaznamTypu &record, QString &length, bool &down) {
        length = record.Delka;
        down = record.Pozpatku;
    };
    take(ZaznamHra, values.HraCas, values.HraPozpatkuAN);
    take(ZaznamTimeout, values.TimeoutCas, values.TimeoutPozpatkuAN);
    take(ZaznamPrestavka, values.PrestavkaCas, values.PrestavkaPozpatkuAN);
    values.OknoPoziceX = pos().x();
    values.OknoPoziceY = pos().y();
    values.OknoSirka = width();
    values.OknoVyska = height();
    values.OknoCasVyska = PanelCas->height();
    values.Velikost = SpinEditVelikost->value();
    values.BarvaCast = barvaOf(PanelBarvaCastUtkani->color());
    values.BarvaCislice = barvaOf(PanelBarvaCislice->color());
    values.BarvaTrestySety = barvaOf(PanelBarvaTrestySety->color());
    values.BarvaTimeouty = barvaOf(PanelBarvaTimeouty->color());
    values.BarvaPozadi = barvaOf(PanelBarvaPozadi->color());

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<Error> failure;
    try {
        prepareSettingsFolder(CestaINI);
        IniFile ini(CestaINI);
        // Each value is the window's own as its key is written: a failed write leaves the
        // values after it as they were.
        saveSettings(ini, values, Nastaveni);
        m_match->writePlace(ini);
    } catch (const Error &error) {
        failure = error;
    } catch (const std::exception &error) {
        failure = Error(QStringLiteral("Exception"), QString::fromLocal8Bit(error.what()));
    }
    // The keys written before a failure stay written; those after it are not tried.
    QGuiApplication::restoreOverrideCursor();
    if (failure) {
        boxes.show(this,
            tr("Chyba při ukládání do souboru: \"%1\"!\n\nChyba: %2 %3")
                .arg(CestaINI, failure->kind(), failure->message()),
            NazevVerze + kDash + tr("kritická chyba"), MessageBoxFlags::IconError);
        return;
    }
    boxes.show(
        this, tr("Uloženo do souboru: \"%1\"").arg(CestaINI), informace, MessageBoxFlags::Ok);

    TitulekOkna = titulekOkna(NazevVerze, CestaINI, m_environment.arguments);
    setWindowTitle(TitulekOkna);
}
