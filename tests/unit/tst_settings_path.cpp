/*
 * Checks which settings file the program uses, what name the caption shows for it, and the two
 * file system questions behind the choice. Most rows are pure path logic: settingsFilePath
 * receives its questions about folders and files as callbacks, so the test answers them from the
 * table and needs no such folders on the machine. The last test asks settingsFileExists and
 * isWritablePath about real entries in a temporary folder. On Windows the table's absolute paths
 * first get a drive through onDrive.
 */
#include "settings/settings_path.h"
#include "settings/writable_path.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// The table's absolute paths as Windows writes them, with a drive.
QString onDrive(const QString &path)
{
#ifdef Q_OS_WIN
    // A path that starts with a slash but has no drive is not absolute on Windows, and QFileInfo
    // would add the current drive to it. Relative paths and those such as C:turnaj pass through
    // unchanged.
    if (path.startsWith(u'/'))
        return QStringLiteral("C:") + path;
#endif
    return path;
}

} // namespace

class TestSettingsPath : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void iniFileName_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("ini");
        // The last dot decides: velorina.1.0 loses just .0 and becomes velorina.1.ini. With the
        // dot in first place nothing remains before it, so .velorina becomes .ini.
        QTest::newRow("no extension") << "velorina"
                                      << "velorina.ini";
        QTest::newRow("extension replaced") << "velorina.exe"
                                            << "velorina.ini";
        QTest::newRow("from the last dot") << "velorina.1.0"
                                           << "velorina.1.ini";
        QTest::newRow("dot first") << ".velorina"
                                   << ".ini";
    }
    void iniFileName()
    {
        QFETCH(QString, program);
        QFETCH(QString, ini);
        QCOMPARE(::iniFileName(program), ini);
    }

    void settingsFilePath_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("programFolderWritable");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("existing"); // the one file that exists, if any
        // The user folder already ends in the program's own folder name; the function adds nothing
        // but the file name to it.
        const QString user = QStringLiteral("/home/op/.config/Velorina");

        QTest::newRow("beside the program")
            << "/opt/v/velorina" << QStringList() << true << "/opt/v/velorina.ini" << QString();
        // Only the file name is searched for a dot; cutting the whole path at its last dot would
        // turn /opt/v.2/velorina into /opt/v.ini.
        QTest::newRow("a dot in the folder does not count")
            << "/opt/v.2/velorina" << QStringList() << true << "/opt/v.2/velorina.ini" << QString();
        QTest::newRow("program in the root")
            << "/velorina" << QStringList() << true << "/velorina.ini" << QString();
        QTest::newRow("installed, read-only folder")
            << "/usr/bin/velorina" << QStringList() << false << user + "/velorina.ini" << QString();
        // A bare name replaces the default file name but goes through the same choice of folder.
        // It is used as typed: turnaj does not gain .ini.
        QTest::newRow("bare name beside the program")
            << "/opt/v/velorina" << QStringList { "turnaj" } << true << "/opt/v/turnaj"
            << QString();
        QTest::newRow("bare name keeps its extension")
            << "/opt/v/velorina" << QStringList { "turnaj.cfg" } << true << "/opt/v/turnaj.cfg"
            << QString();
        QTest::newRow("bare name, installed") << "/usr/bin/velorina" << QStringList { "turnaj" }
                                              << false << user + "/turnaj" << QString();
        // An argument with a slash, backslash or colon is a path and comes back as given, whatever
        // the program folder allows. It is not joined to the program's folder.
        QTest::newRow("relative path unchanged")
            << "/opt/v/velorina" << QStringList { "conf/turnaj.ini" } << true << "conf/turnaj.ini"
            << QString();
        QTest::newRow("relative path unchanged, installed")
            << "/usr/bin/velorina" << QStringList { "conf/turnaj.ini" } << false
            << "conf/turnaj.ini" << QString();
        QTest::newRow("absolute path unchanged")
            << "/opt/v/velorina" << QStringList { "/srv/t.ini" } << true << "/srv/t.ini"
            << QString();
        // The colon and backslash rules hold on every platform, so these rows expect the same
        // result on Unix, where both characters may occur in a file name.
        QTest::newRow("colon makes a path")
            << "/opt/v/velorina" << QStringList { "C:turnaj" } << true << "C:turnaj" << QString();
        QTest::newRow("backslash makes a path")
            << "/opt/v/velorina" << QStringList { "a\\b" } << true << "a\\b" << QString();
        QTest::newRow("further arguments ignored")
            << "/opt/v/velorina" << QStringList { "turnaj", "/srv/x.ini" } << true
            << "/opt/v/turnaj" << QString();

        // A file beside the program is used even where its folder is read-only; a file in
        // the user's folder does not count while the program's folder can be written.
        QTest::newRow("read-only folder, file beside")
            << "/media/stick/velorina" << QStringList() << false << "/media/stick/velorina.ini"
            << "/media/stick/velorina.ini";
        QTest::newRow("read-only folder, bare name beside")
            << "/opt/v/velorina" << QStringList { "turnaj" } << false << "/opt/v/turnaj"
            << "/opt/v/turnaj";
        // The file found must be the one wanted: velorina.ini beside the program does not keep
        // turnaj out of the user folder.
        QTest::newRow("read-only folder, another file beside")
            << "/opt/v/velorina" << QStringList { "turnaj" } << false << user + "/turnaj"
            << "/opt/v/velorina.ini";
        QTest::newRow("read-only folder, file in the user folder")
            << "/usr/bin/velorina" << QStringList() << false << user + "/velorina.ini"
            << user + "/velorina.ini";
        QTest::newRow("writable folder, file only in the user folder")
            << "/opt/v/velorina" << QStringList() << true << "/opt/v/velorina.ini"
            << user + "/velorina.ini";
        QTest::newRow("path argument, read-only folder, file beside")
            << "/opt/v/velorina" << QStringList { "conf/t.ini" } << false << "conf/t.ini"
            << "/opt/v/velorina.ini";
    }
    void settingsFilePath()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(bool, programFolderWritable);
        QFETCH(QString, path);
        QFETCH(QString, existing);
        // QFETCH gives local copies, so they can be changed without touching the table. Paths from
        // the program, the arguments and the expectations must all get the drive, or they would
        // not match each other.
        program = onDrive(program);
        for (QString &argument : arguments)
            argument = onDrive(argument);
        path = onDrive(path);
        existing = onDrive(existing);
        QStringList asked;
        // Stands in for the test of write access: it answers from the row and notes the folder
        // asked about, for the checks below.
        const auto check = [&](const QString &folder) {
            asked.append(folder);
            return programFolderWritable;
        };
        QStringList filesAsked;
        // Reports just the row's one file as existing, by exact comparison of the path text, and
        // notes each question.
        const auto exists = [&](const QString &file) {
            filesAsked.append(file);
            return file == existing;
        };
        // The :: reaches the function that this method's name hides. The user folder is passed in,
        // so the result does not depend on who runs the test.
        QCOMPARE(::settingsFilePath(program, arguments,
                     onDrive(QStringLiteral("/home/op/.config/Velorina")), check, exists),
            path);
        // Only the program's own folder, and only the file beside the program, are ever in
        // question.
        for (const QString &folder : asked)
            QCOMPARE(folder, QFileInfo(program).absolutePath());
        // An empty list passes here, as for a path argument, where there is no folder to choose.
        // The test limits what may be asked, not how often.
        for (const QString &file : filesAsked)
            QCOMPARE(QFileInfo(file).absolutePath(), QFileInfo(program).absolutePath());
    }

    void captionName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("name");
        // Without arguments the caption is the file name alone, wherever the file lies.
        QTest::newRow("default file") << "/opt/v/velorina.ini" << QStringList() << "velorina.ini";
        QTest::newRow("user folder")
            << "/home/op/.config/Velorina/velorina.ini" << QStringList() << "velorina.ini";
        QTest::newRow("bare name") << "/opt/v/turnaj" << QStringList { "turnaj" } << "turnaj";
        // With an argument the caption keeps what the user typed, folders included, except for the
        // part up to the last backslash or colon.
        QTest::newRow("slash does not cut")
            << "conf/turnaj.ini" << QStringList { "conf/turnaj.ini" } << "conf/turnaj.ini";
        QTest::newRow("absolute path shown whole")
            << "/srv/t.ini" << QStringList { "/srv/t.ini" } << "/srv/t.ini";
        QTest::newRow("backslash cuts")
            << "conf\\sub/turnaj.ini" << QStringList { "conf\\sub/turnaj.ini" } << "sub/turnaj.ini";
        QTest::newRow("colon cuts")
            << "C:turnaj.ini" << QStringList { "C:turnaj.ini" } << "turnaj.ini";
        // The later of the two characters decides: in C:\\a:b\\c.ini, as escaped here, the last
        // backslash comes after both colons, which leaves c.ini.
        QTest::newRow("last of both")
            << "C:\\a:b\\c.ini" << QStringList { "C:\\a:b\\c.ini" } << "c.ini";
        // The cut applies to the default name too, so velo:rina.ini is shown as rina.ini.
        QTest::newRow("program name with a colon")
            << "/opt/v/velo:rina.ini" << QStringList() << "rina.ini";
    }
    void captionName()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, arguments);
        QFETCH(QString, name);
        QCOMPARE(settingsCaptionName(path, arguments), name);
    }

    void fileExistsAndWritable()
    {
        // A folder of its own, so that the permissions changed below cannot affect another test.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("s.ini"));
        const QString folder = dir.filePath(QStringLiteral("sub"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(!settingsFileExists(file));
        QVERIFY(!settingsFileExists(folder)); // a folder is no settings file
        // A path that does not exist counts as not writable, even though the folder around it
        // would allow the file to be created.
        QVERIFY(!isWritablePath(file));
        QFile f(file);
        // Opening for writing creates the empty file; from here on the same path must give the
        // opposite answers.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(settingsFileExists(file));

        QVERIFY(isWritablePath(file));
        QVERIFY(isWritablePath(folder));
#ifndef Q_OS_UNIX
        // The read-only attribute; a folder's is no bar to writing in it on Windows.
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadUser));
        QVERIFY(!isWritablePath(file));
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QVERIFY(isWritablePath(file));
#else
        // chmod takes bytes, so the names are encoded as Qt does for its own file calls. The
        // arrays are kept in variables because constData points into them.
        const QByteArray fileName = QFile::encodeName(file);
        const QByteArray folderName = QFile::encodeName(folder);
        // 0444 and 0555 take the write bit from owner, group and others, while the folder can
        // still be entered and listed. A chmod that fails ends the test here, before its effect is
        // relied upon.
        QCOMPARE(::chmod(fileName.constData(), 0444), 0);
        QCOMPARE(::chmod(folderName.constData(), 0555), 0);
        QVERIFY(!isWritablePath(file));
        QVERIFY(!isWritablePath(folder));
        // 0200 gives the owner writing without reading, so the answer must depend on write access
        // alone. Both entries were refused a moment ago, which shows that the answer follows the
        // present permissions.
        QCOMPARE(::chmod(fileName.constData(), 0200), 0);
        QCOMPARE(::chmod(folderName.constData(), 0700), 0);
        QVERIFY(isWritablePath(file));
        QVERIFY(isWritablePath(folder));
#endif
    }
};

QTEST_GUILESS_MAIN(TestSettingsPath)
#include "tst_settings_path.moc"
