#include "ui/fonts.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QHash>

namespace {

// Wine ships its own Tahoma and MS Sans Serif outside fontconfig's folders; they match the
// originals' metrics, so they are loaded into the application when they are there.
const char *const kWineFontFolder = "/usr/share/wine/fonts";
const char *const kWineFonts[] = { "tahoma.ttf", "tahomabd.ttf", "ms_sans_serif.ttf" };

// Free fonts of the same metrics or the same design, for names the system does not have.
struct StandIn
{
    const char *name;
    const char *family;
};
const StandIn kStandIns[] = {
    { "Tahoma", "DejaVu Sans" },
    { "Verdana", "DejaVu Sans" },
    { "Arial", "Liberation Sans" },
    { "MS Sans Serif", "Liberation Sans" },
};

void loadWineFonts()
{
    static const bool loaded = [] {
        const QDir folder(QString::fromLatin1(kWineFontFolder));
        for (const char *file : kWineFonts) {
            const QString path = folder.filePath(QString::fromLatin1(file));
            if (QFile::exists(path))
                QFontDatabase::addApplicationFont(path);
        }
        return true;
    }();
    Q_UNUSED(loaded);
}

} // namespace

QString fontFamilyFor(const QString &layoutName)
{
    static QHash<QString, QString> resolved;
    const auto known = resolved.constFind(layoutName);
    if (known != resolved.constEnd())
        return *known;

    loadWineFonts();
    QString family = layoutName;
    if (!QFontDatabase::hasFamily(layoutName)) {
        for (const StandIn &standIn : kStandIns) {
            if (layoutName == QLatin1String(standIn.name)) {
                family = QString::fromLatin1(standIn.family);
                break;
            }
        }
    }
    resolved.insert(layoutName, family);
    return family;
}

QFont layoutFont(const QString &layoutName, int points, bool bold)
{
    QFont font(fontFamilyFor(layoutName));
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}
