// Start-up of the real window, from process start to its first paint, against
// a bare Qt window of the same size, with the peak memory of each. A third
// kind, the bare window with one line of text, shows how much of the
// difference is Qt's text machinery (font loading, shaping, glyphs) that a
// window without text never starts. Each run is a fresh child process of this
// executable; the kinds take turns.
#include "forms.h"
#include "uniVemtaro.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QWidget>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 21;

// Reports the first paint of a window on the pipe and ends the process.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !reported_) {
            reported_ = true;
            std::fputs("painted\n", stdout);
            std::fflush(stdout);
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool reported_ = false;
};

int RunWindow(int argc, char** argv)
{
    // As the program's own entry starts it.
    TApplication application(argc, argv);
    Application->CreateForm(FormMain);
    FirstPaint watcher;
    static_cast<QWidget*>(FormMain->Handle())->installEventFilter(&watcher);
    return Application->Run();
}

int RunBare(int argc, char** argv, bool withText)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(409, 227);
    QLabel caption(QStringLiteral("Максимальное число шаров в лотерее:"), &window);
    caption.move(16, 16);
    caption.setVisible(withText);
    FirstPaint watcher;
    window.installEventFilter(&watcher);
    window.show();
    return QApplication::exec();
}

struct Sample {
    double milliseconds;
    long peakKilobytes;
};

Sample RunChild(const char* self, const char* kind)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execl(self, self, "--child", kind, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    char line[32] = {};
    const ssize_t got = read(pipeEnds[0], line, sizeof line - 1);
    const auto painted = std::chrono::steady_clock::now();
    close(pipeEnds[0]);

    int status = 0;
    rusage usage = {};
    wait4(child, &status, 0, &usage);
    if (got <= 0 || std::strncmp(line, "painted", 7) != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the %s child did not paint and exit cleanly\n", kind);
        std::exit(1);
    }
    return {std::chrono::duration<double, std::milli>(painted - start).count(), usage.ru_maxrss};
}

template <class T>
T Median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) {
        int childArgc = 1;
        if (std::strcmp(argv[2], "window") == 0)
            return RunWindow(childArgc, argv);
        return RunBare(childArgc, argv, std::strcmp(argv[2], "text") == 0);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt asks for a runtime directory; a private one keeps the children quiet.
    char runtime[] = "/tmp/bench-runtime-XXXXXX";
    const bool ownRuntime = qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && mkdtemp(runtime);
    if (ownRuntime)
        qputenv("XDG_RUNTIME_DIR", runtime);

    const char* kinds[] = {"window", "bare", "text"};
    std::vector<double> times[3];
    std::vector<long> peaks[3];
    RunChild(argv[0], "window"); // warms the file cache for all
    for (int round = 0; round < kRounds; ++round) {
        for (int kind = 0; kind < 3; ++kind) {
            const Sample sample = RunChild(argv[0], kinds[kind]);
            times[kind].push_back(sample.milliseconds);
            peaks[kind].push_back(sample.peakKilobytes);
        }
    }
    double time[3];
    long peak[3];
    for (int kind = 0; kind < 3; ++kind) {
        time[kind] = Median(times[kind]);
        peak[kind] = Median(peaks[kind]);
    }
    const QByteArray platform = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ? QByteArray("xcb")
                                                                              : qgetenv("QT_QPA_PLATFORM");
    std::printf("start-up to first paint, median of %d runs on the %s platform\n", kRounds, platform.constData());
    const char* labels[] = {"the window", "bare window", "bare window with one label"};
    for (int kind = 0; kind < 3; ++kind)
        std::printf("  %-27s %7.1f ms   peak %7ld KiB\n", labels[kind], time[kind], peak[kind]);
    std::printf("  window / bare               %7.2f x    peak %7.2f x\n", time[0] / time[1],
                static_cast<double>(peak[0]) / static_cast<double>(peak[1]));
    std::printf("  window / bare with a label  %7.2f x    peak %7.2f x\n", time[0] / time[2],
                static_cast<double>(peak[0]) / static_cast<double>(peak[2]));
    if (ownRuntime)
        rmdir(runtime);
    return 0;
}
