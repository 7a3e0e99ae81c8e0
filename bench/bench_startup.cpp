// Measures start-up from outside, on an X server of its own (Xvfb): the time from starting the
// process to its window on screen with the first frame, for `halora` and for a minimal Qt Quick
// window shown the same way, in alternating rounds of the same run. Then, in fresh processes
// against the substitute service, the time from pressing "Masuk" to a filled home screen.
// Figures only.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench_startup_sign_in.h"
#include "bench_startup_x11.h"
#include "support/service_process.h"

namespace {

constexpr int startRounds = 10;
constexpr int signInRounds = 5;

// Stops the run; the helpers and children are ended on the way out.
struct Failure {
    QString what;
};
[[noreturn]] void fail(const QString &what) {
    throw Failure{what};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A helper process (the X server, the session bus) that prints one line when it is ready.
class Helper {
public:
    QString start(const QString &program, const QStringList &arguments) {
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(program, arguments);
        QByteArray line;
        while (!line.contains('\n') && m_process.waitForReadyRead(20000))
            line += m_process.readAllStandardOutput();
        return QString::fromUtf8(line).trimmed();
    }
    ~Helper() {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
    }

private:
    QProcess m_process;
};

// A child process started with exactly the given environment, its output going to `log`.
class Child {
public:
    Child(const QString &program, const QStringList &arguments, const QStringList &environment,
          const QString &log) {
        std::vector<QByteArray> storage;
        std::vector<char *> argv, envp;
        storage.push_back(program.toLocal8Bit());
        for (const QString &argument : arguments)
            storage.push_back(argument.toLocal8Bit());
        const size_t argc = storage.size();
        for (const QString &variable : environment)
            storage.push_back(variable.toLocal8Bit());
        for (size_t i = 0; i < storage.size(); ++i)
            (i < argc ? argv : envp).push_back(storage[i].data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const QByteArray logPath = log.toLocal8Bit();
        posix_spawn_file_actions_addopen(&actions, 1, logPath.constData(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Child() { stop(); }

    pid_t pid() const { return m_pid; }
    bool running() {
        if (m_pid <= 0)
            return false;
        if (waitpid(m_pid, &m_status, WNOHANG) == 0)
            return true;
        m_pid = -1;
        return false;
    }
    // Waits for the end, and tells whether it exited with 0.
    bool finish() {
        if (m_pid > 0 && waitpid(m_pid, &m_status, 0) == m_pid)
            m_pid = -1;
        return WIFEXITED(m_status) && WEXITSTATUS(m_status) == 0;
    }
    void stop() {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, &m_status, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_status = 0;
};

QString lastLines(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QStringList lines = QString::fromUtf8(file.readAll()).trimmed().split(QLatin1Char('\n'));
    return lines.mid(std::max<qsizetype>(0, lines.size() - 5)).join(QLatin1Char('\n'));
}

struct Program {
    const char *name;
    QString path;
    std::vector<double> seconds;
};

// Starts `program` and times it to its first frame on screen.
double timeToFirstFrame(RevealWatcher &watcher, const Program &program,
                        const QStringList &environment, const QString &log) {
    watcher.forgetEvents();
    QElapsedTimer timer;
    timer.start();
    Child child(program.path, {}, environment, log);
    if (child.pid() <= 0)
        fail(QStringLiteral("a program could not be started"));
    const bool shown =
        watcher.waitForShown(child.pid(), 30000, [&child] { return child.running(); });
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (!shown) {
        child.stop();
        fail(QStringLiteral("%1 never showed its window:\n%2")
                 .arg(QLatin1String(program.name), lastLines(log)));
    }
    child.stop();
    return seconds;
}

int run() {
    QTemporaryDir scratch;
    Helper xvfb;
    const QString display =
        QLatin1Char(':') + xvfb.start(QStringLiteral("Xvfb"),
                                      {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                       QStringLiteral("-screen"), QStringLiteral("0"),
                                       QStringLiteral("1600x1000x24"), QStringLiteral("-nolisten"),
                                       QStringLiteral("tcp"), QStringLiteral("-noreset")});
    if (display == QLatin1String(":"))
        fail(QStringLiteral("Xvfb did not start"));
    Helper bus;
    const QString busAddress = bus.start(QStringLiteral("dbus-daemon"),
                                         {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                          QStringLiteral("--print-address=1")});
    if (busAddress.isEmpty())
        fail(QStringLiteral("no session bus"));
    ServiceProcess service;
    if (!service.isRunning())
        fail(QStringLiteral("the substitute service did not start"));
    RevealWatcher watcher(display.toStdString());
    if (!watcher.connected())
        fail(QStringLiteral("cannot watch the X server"));

    // The programs start as from a desktop session: a home, a session bus and a display of their
    // own, nothing of the caller's. The home is kept across the rounds, as a member's is.
    for (const char *folder : {"home", "data", "config", "cache", "runtime"})
        QDir(scratch.path()).mkpath(QLatin1String(folder));
    QFile::setPermissions(scratch.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QStringList environment;
    for (const char *inherited : {"PATH", "LANG", "LC_ALL", "QT_QUICK_BACKEND"})
        if (qEnvironmentVariableIsSet(inherited))
            environment << QStringLiteral("%1=%2").arg(QLatin1String(inherited),
                                                       qEnvironmentVariable(inherited));
    environment << QStringLiteral("DISPLAY=") + display
                << QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") + busAddress
                << QStringLiteral("QT_QPA_PLATFORM=xcb")
                << QStringLiteral("HOME=") + scratch.filePath(QStringLiteral("home"))
                << QStringLiteral("XDG_DATA_HOME=") + scratch.filePath(QStringLiteral("data"))
                << QStringLiteral("XDG_CONFIG_HOME=") + scratch.filePath(QStringLiteral("config"))
                << QStringLiteral("XDG_CACHE_HOME=") + scratch.filePath(QStringLiteral("cache"))
                << QStringLiteral("XDG_RUNTIME_DIR=") + scratch.filePath(QStringLiteral("runtime"))
                << QStringLiteral("HALORA_SERVICE_URL=") + service.baseUrl()
                << QStringLiteral("HALORA_DATA_DIR=" HALORA_DATA_DIR);
    const QString log = scratch.filePath(QStringLiteral("output.log"));

    std::printf("Xvfb %s, 1600 x 1000 x 24; windows 1280 x 800; Qt Quick backend: %s\n",
                qPrintable(display),
                qEnvironmentVariableIsSet("QT_QUICK_BACKEND")
                    ? qPrintable(qEnvironmentVariable("QT_QUICK_BACKEND"))
                    : "Qt's default");

    // 1. Process start to the first frame on screen, halora and the anchor in turns, each
    // started once before the rounds so that both find their files in the page cache.
    Program halora{"halora", QStringLiteral(HALORA_PATH), {}};
    Program minimal{"minimal Qt Quick window", QStringLiteral(MINIMAL_WINDOW_PATH), {}};
    for (Program *program : {&halora, &minimal})
        timeToFirstFrame(watcher, *program, environment, log);
    for (int round = 0; round < startRounds; ++round)
        for (Program *program : {&halora, &minimal})
            program->seconds.push_back(timeToFirstFrame(watcher, *program, environment, log));
    std::printf("process start to the first frame on screen (%d rounds, alternating):\n",
                startRounds);
    for (const Program *program : {&halora, &minimal}) {
        const auto [least, most] =
            std::minmax_element(program->seconds.begin(), program->seconds.end());
        std::printf("  %-26s median %.3f s (%.3f to %.3f s)\n", program->name,
                    median(program->seconds), *least, *most);
    }
    std::printf("  halora / minimal window: %.2fx\n",
                median(halora.seconds) / median(minimal.seconds));
    std::fflush(stdout);

    // 2. Pressing "Masuk" to a filled home screen, each round a fresh process as a member's
    // first sign-in after start-up is. A first round, not counted, has the service draw the
    // covers it keeps.
    std::vector<double> shell, filled, shown, covers;
    QString graphics;
    for (int round = -1; round < signInRounds; ++round) {
        Child child(QCoreApplication::applicationFilePath(), {QStringLiteral("--sign-in")},
                    environment, log);
        if (!child.finish())
            fail(QStringLiteral("a sign-in round failed:\n") + lastLines(log));
        QFile output(log);
        output.open(QIODevice::ReadOnly);
        const QRegularExpressionMatch figures =
            QRegularExpression(
                QStringLiteral("^sign-in ([\\d.]+) ([\\d.]+) ([\\d.]+) ([\\d.]+) (\\S+)"),
                QRegularExpression::MultilineOption)
                .match(QString::fromUtf8(output.readAll()));
        if (!figures.hasMatch())
            fail(QStringLiteral("a sign-in round printed no figures"));
        if (round < 0)
            continue;
        shell.push_back(figures.captured(1).toDouble());
        filled.push_back(figures.captured(2).toDouble());
        shown.push_back(figures.captured(3).toDouble());
        covers.push_back(figures.captured(4).toDouble());
        graphics = figures.captured(5);
    }
    std::printf(
        "pressing \"Masuk\" to the home screen (ani at UNHAL, %d rounds, each a fresh process; "
        "keyring in memory; %s):\n",
        signInRounds, qPrintable(graphics));
    const auto line = [](const char *what, const std::vector<double> &values) {
        std::printf("  %-44s median %6.1f ms (%.1f to %.1f ms)\n", what, median(values),
                    *std::min_element(values.begin(), values.end()),
                    *std::max_element(values.begin(), values.end()));
    };
    line("the shell open", shell);
    line("greeting, banners and five shelves answered", filled);
    line("the first frame that shows them", shown);
    line("the first frame with every cover in view", covers);
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc > 1 && std::strcmp(argv[1], "--sign-in") == 0)
        return runSignInRound(argc, argv);

    QCoreApplication application(argc, argv);
    try {
        return run();
    } catch (const Failure &failure) {
        std::fflush(stdout);
        std::fprintf(stderr, "bench_startup: %s\n", qPrintable(failure.what));
        return 1;
    }
}
