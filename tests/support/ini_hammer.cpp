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
    std::printf("ready\n");
    std::fflush(stdout);
    // The program's own save, key by key in its order.
    LoadedSettings taken;
    for (int g = args.at(2).toInt();; ++g) {
        LoadedSettings n;
        n.HraCas = n.TimeoutCas = n.PrestavkaCas = timeText(g);
        n.HraPozpatkuAN = n.TimeoutPozpatkuAN = n.PrestavkaPozpatkuAN = g % 2;
        n.OknoPoziceX = g;
        n.OknoPoziceY = -g;
        n.OknoSirka = n.OknoVyska = n.OknoCasVyska = n.Velikost = g;
        n.BarvaCast = n.BarvaCislice = n.BarvaTrestySety = n.BarvaTimeouty = n.BarvaPozadi
            = Barva(g);
        saveSettings(ini, n, taken);
    }
}
