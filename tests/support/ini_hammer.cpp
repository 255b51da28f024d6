// Writes the seventeen settings keys over and over, generation after generation, until it
// is killed. The crash test kills it at random moments and reads what it left.
//
//   ini_hammer <settings file> <first generation>
//
// Every value tells its generation: times count tenths, integers are the generation,
// colours its six hex digits, flags its parity. "ready" on stdout says writing has begun.

#include "settings/color_text.h"
#include "settings/ini_file.h"
#include "settings/settings_values.h"
#include "settings/text_forms.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

QString timeText(qint64 generation)
{
    const qint64 tenths = generation % 60000;
    return QStringLiteral("%1:%2.%3")
        .arg(tenths / 600, 2, 10, QLatin1Char('0'))
        .arg(tenths / 10 % 60, 2, 10, QLatin1Char('0'))
        .arg(tenths % 10);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: ini_hammer <settings file> <first generation>\n");
        return 2;
    }
    IniFile ini(args.at(1));
    const QString &s = Nastaveni::Sekce;
    std::printf("ready\n");
    std::fflush(stdout);
    for (int g = args.at(2).toInt();; ++g) {
        using namespace Nastaveni;
        ini.writeString(s, HraCas, timeText(g));
        ini.writeString(s, HraPozpatkuAN, flagText(g % 2));
        ini.writeString(s, TimeoutCas, timeText(g));
        ini.writeString(s, TimeoutPozpatkuAN, flagText(g % 2));
        ini.writeString(s, PrestavkaCas, timeText(g));
        ini.writeString(s, PrestavkaPozpatkuAN, flagText(g % 2));
        ini.writeInteger(s, OknoPoziceX, g);
        ini.writeInteger(s, OknoPoziceY, -g);
        ini.writeInteger(s, OknoSirka, g);
        ini.writeInteger(s, OknoVyska, g);
        ini.writeInteger(s, OknoCasVyska, g);
        ini.writeInteger(s, Velikost, g);
        ini.writeString(s, BarvaCast, BarvaNaHex(Barva(g)));
        ini.writeString(s, BarvaCislice, BarvaNaHex(Barva(g)));
        ini.writeString(s, BarvaTrestySety, BarvaNaHex(Barva(g)));
        ini.writeString(s, BarvaTimeouty, BarvaNaHex(Barva(g)));
        ini.writeString(s, BarvaPozadi, BarvaNaHex(Barva(g)));
    }
}
