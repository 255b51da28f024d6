#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The offscreen platform with monitors of a test's own, from a configuration file in a
// temporary folder; made before the application. Qt splits the platform's options at every
// colon, a Windows drive's too, so the file is named relative to the working folder while the
// application starts; `started()` goes back to the folder the test began in.
class OffscreenScreens
{
public:
    explicit OffscreenScreens(const QByteArray &json)
    {
        QFile file(m_folder.filePath(QStringLiteral("screens.json")));
        m_written = file.open(QIODevice::WriteOnly) && file.write(json) == json.size();
        file.close();
        QDir::setCurrent(m_folder.path());
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=screens.json");
    }
    // False when the file could not be written: the test would run on the wrong monitors.
    bool written() const { return m_written; }
    void started() const { QDir::setCurrent(m_previous); }

private:
    QTemporaryDir m_folder;
    QString m_previous = QDir::currentPath();
    bool m_written = false;
};
