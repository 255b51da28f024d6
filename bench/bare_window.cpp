// The floor the program is measured against: one window, one label and a 10 ms timer that
// rewrites the label each tenth of a second, and nothing else.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("00:00.0"));
    label.setWindowTitle(QStringLiteral("bare-window"));
    label.resize(918, 332);
    label.show();

    QElapsedTimer elapsed;
    elapsed.start();
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &label, [&] {
        const qint64 tenths = elapsed.elapsed() / 100;
        const QString text = QStringLiteral("%1:%2.%3")
                                 .arg(tenths / 600, 2, 10, QLatin1Char('0'))
                                 .arg(tenths % 600 / 10, 2, 10, QLatin1Char('0'))
                                 .arg(tenths % 10);
        if (label.text() != text) {
            label.setText(text);
            label.repaint();
        }
    });
    timer.start(10);
    return app.exec();
}
