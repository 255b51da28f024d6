// The feed's figures: latency from the tenth boundary to the WebSocket message, the CPU of
// the serving process with many clients, and /api/state requests per second.
//
//   feed_bench latency CLIENTS SECONDS [PORT PIN]   median and p99 of the latency
//   feed_bench cpu CLIENTS SECONDS [PID PORT PIN]   CPU seconds of the server
//   feed_bench rate SECONDS [PORT]                  /api/state requests per second
//
// Without PORT the benchmark starts its own server process ("feed_bench serve"): the feed
// over a board state written the way the window writes it, by a 10 ms precise timer that
// publishes the clock's text when its tenth changes. With PORT it measures a running
// program (give the program's PID for cpu). The clock is started by a start-stop action; the
// boundary of tenth k is taken as k tenths after the action was sent, so latencies are an
// upper bound. Prints figures; exits non-zero only when the measurement itself failed.
#include "board/actions.h"
#include "board/board_state.h"
#include "feed/feed_server.h"
#include "support/feed_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {

const QString kPin = QStringLiteral("000000");

// The system's monotonic clock, the same in every process, so that the serving process can
// tell the benchmark when its clock started.
qint64 nowNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The window's clock as far as the feed sees it.
class SimulatedClock : public ActionTarget
{
public:
    explicit SimulatedClock(BoardPublisher &board)
        : m_board(board)
    {
        m_tick.setTimerType(Qt::PreciseTimer);
        m_tick.setInterval(10);
        QObject::connect(&m_tick, &QTimer::timeout, [this] { tick(); });
    }

    void runAction(BoardAction action) override
    {
        if (action != BoardAction::StartStop)
            return;
        if (m_tick.isActive()) {
            m_tick.stop();
        } else {
            m_since.start();
            m_tick.start();
            std::printf("%lld\n", nowNs());
            std::fflush(stdout);
        }
        m_board.update([this](BoardState &state) { state.running = m_tick.isActive(); });
    }
    QString runMatchAction(const MatchAction &) override
    {
        return QStringLiteral("not in this benchmark");
    }

private:
    void tick()
    {
        const qint64 tenths = m_since.elapsed() / 100;
        const QString full = QStringLiteral("%1:%2.%3")
                                 .arg(tenths / 600 % 100, 2, 10, QLatin1Char('0'))
                                 .arg(tenths / 10 % 60, 2, 10, QLatin1Char('0'))
                                 .arg(tenths % 10);
        m_board.update([&](BoardState &state) {
            state.clockFull = full;
            state.clockText = full.left(5);
        });
    }

    BoardPublisher &m_board;
    QTimer m_tick;
    QElapsedTimer m_since;
};

double cpuSeconds(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = file.readAll().split(')').last().trimmed().split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / 100.0;
}

void spin(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

bool spinUntil(const std::function<bool()> &done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

struct Server
{
    ~Server()
    {
        if (process) {
            process->kill();
            process->waitForFinished(10000);
        }
    }
    std::unique_ptr<QProcess> process;
    qint64 pid = 0;
    quint16 port = 0;
    QString pin = kPin;
};

bool startServer(Server &server, const QStringList &given)
{
    if (given.size() >= 2) {
        server.port = quint16(given.at(0).toUInt());
        server.pin = given.at(1);
        server.pid = given.value(2).toLongLong();
        return server.port != 0;
    }
    server.process = std::make_unique<QProcess>();
    server.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.process->start(QCoreApplication::applicationFilePath(), { QStringLiteral("serve") });
    if (!server.process->waitForReadyRead(10000))
        return false;
    server.port = quint16(server.process->readLine().trimmed().toUInt());
    server.pid = server.process->processId();
    return server.port != 0;
}

// Sends one request on a fresh connection and waits for the answer.
QByteArray request(quint16 port, const QByteArray &text)
{
    QTcpSocket socket;
    QByteArray answer;
    socket.connectToHost(QHostAddress::LocalHost, port);
    QObject::connect(&socket, &QTcpSocket::connected, [&] { socket.write(text); });
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] { answer += socket.readAll(); });
    spinUntil([&] { return answer.contains("\r\n\r\n{") && answer.endsWith('}'); }, 10000);
    return answer;
}

// Starts (or stops) the clock; returns when it started: as the serving process says, or for
// a program measured from outside, when the action was sent (an upper bound of latencies).
qint64 startClock(const Server &server, bool stopping = false)
{
    const QByteArray body = "{\"action\":\"start-stop\",\"pin\":\"" + server.pin.toLatin1() + "\"}";
    const qint64 sent = nowNs();
    const QByteArray answer = request(server.port,
        "POST /api/action HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
        "application/json\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    if (!answer.startsWith("HTTP/1.1 200"))
        return -1;
    if (!server.process || stopping)
        return sent;
    spinUntil([&] { return server.process->canReadLine(); }, 10000);
    return server.process->readLine().trimmed().toLongLong();
}

struct Clients
{
    std::vector<std::unique_ptr<LiveClient>> sockets;
    std::vector<double> latenciesMs;
    qint64 startedNs = -1;
    qint64 messages = 0;

    // Four clients from each loopback address, as overlays on several machines would come:
    // one address gets only a share of the feed's WebSockets.
    bool open(quint16 port, int count)
    {
        for (int i = 0; i < count; ++i) {
            const QHostAddress from(QStringLiteral("127.0.3.%1").arg(1 + i / 4));
            sockets.push_back(std::make_unique<LiveClient>(port, QByteArray(), from));
            sockets.back()->onMessage = [this](const QByteArray &message) {
                ++messages;
                received(message);
            };
        }
        return spinUntil([&] { return messages >= count; }, 30000);
    }

    void received(const QByteArray &message)
    {
        const qint64 arrived = nowNs();
        if (startedNs < 0)
            return;
        const QJsonObject clock
            = QJsonDocument::fromJson(message).object().value("clock").toObject();
        const QString full = clock.value("full").toString();
        if (!clock.value("running").toBool() || full.size() != 7)
            return;
        const qint64 tenths = full.left(2).toLongLong() * 600 + full.mid(3, 2).toLongLong() * 10
            + full.right(1).toLongLong();
        if (tenths > 0)
            latenciesMs.push_back((arrived - startedNs - tenths * 100'000'000) / 1e6);
    }
};

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values.at(std::min(values.size() - 1, size_t(p * double(values.size()))));
}

int serve()
{
    BoardPublisher board;
    SimulatedClock clock(board);
    FeedServer server(&board, &clock, kPin);
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 1;
    std::printf("%d\n", server.port());
    std::fflush(stdout);
    return QCoreApplication::exec();
}

int latencyOrCpu(bool cpu, int clients, int seconds, const QStringList &given)
{
    Server server;
    Clients live;
    if (!startServer(server, given) || !live.open(server.port, clients)) {
        std::fprintf(stderr, "feed_bench: no server or clients\n");
        return 1;
    }
    live.startedNs = startClock(server);
    if (live.startedNs < 0) {
        std::fprintf(stderr, "feed_bench: the clock did not start\n");
        return 1;
    }
    const double cpuBefore = server.pid ? cpuSeconds(server.pid) : -1;
    spin(seconds * 1000);
    const double cpuAfter = server.pid ? cpuSeconds(server.pid) : -1;
    startClock(server, true);
    if (cpu) {
        std::printf("clients: %d\nseconds: %d\nserver CPU: %.2f s\n", clients, seconds,
            cpuAfter - cpuBefore);
        return cpuBefore < 0 ? 1 : 0;
    }
    if (live.latenciesMs.empty())
        return 1;
    const auto late = std::count_if(live.latenciesMs.begin(), live.latenciesMs.end(),
        [](double ms) { return ms > 40.0; });
    std::printf("clients: %d\nmessages: %zu\nlatency median: %.2f ms\nlatency p99: %.2f ms\n"
                "latency max: %.2f ms\nmore than 40 ms late: %td\n",
        clients, live.latenciesMs.size(), percentile(live.latenciesMs, 0.5),
        percentile(live.latenciesMs, 0.99), percentile(live.latenciesMs, 1.0), late);
    return 0;
}

int rate(int seconds, const QStringList &given)
{
    Server server;
    if (!startServer(server, given.isEmpty() ? given : QStringList { given.at(0), kPin }))
        return 1;
    // Four keep-alive connections, each sending its next request when an answer is whole.
    const QByteArray get = "GET /api/state HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    qint64 answers = 0;
    for (int i = 0; i < 4; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        QTcpSocket *raw = socket.get();
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(raw, &QTcpSocket::connected, [raw, get] { raw->write(get); });
        QObject::connect(raw, &QTcpSocket::readyRead, [raw, buffer, get, &answers] {
            *buffer += raw->readAll();
            // Every answer ends with the state's closing brace.
            while (true) {
                const qsizetype end = buffer->indexOf("\"panelHidden\":");
                const qsizetype close = end < 0 ? -1 : buffer->indexOf('}', end);
                if (close < 0)
                    break;
                buffer->remove(0, close + 1);
                ++answers;
                raw->write(get);
            }
        });
        raw->connectToHost(QHostAddress::LocalHost, server.port);
        sockets.push_back(std::move(socket));
    }
    QElapsedTimer timer;
    timer.start();
    spin(seconds * 1000);
    std::printf("connections: 4 (keep-alive)\nanswers: %lld\nrequests per second: %.0f\n", answers,
        answers * 1000.0 / timer.elapsed());
    return answers > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString mode = args.value(0);
    if (mode == QLatin1String("serve"))
        return serve();
    if (mode == QLatin1String("latency") || mode == QLatin1String("cpu"))
        return latencyOrCpu(mode == QLatin1String("cpu"), args.value(1, "1").toInt(),
            args.value(2, "30").toInt(), args.mid(3));
    if (mode == QLatin1String("rate"))
        return rate(args.value(1, "10").toInt(), args.mid(2));
    std::fprintf(stderr,
        "usage: feed_bench latency|cpu CLIENTS SECONDS [PORT PIN [PID]] | "
        "rate SECONDS [PORT]\n");
    return 2;
}
