#include "forms.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

QtMessageHandler standardHandler = nullptr;

// The offscreen platform warns that it cannot pass size hints to a window
// manager it does not have; that says nothing about the code under test.
void QuietOffscreenNoise(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("propagateSizeHints")))
        return;
    if (standardHandler)
        standardHandler(type, context, message);
}

// Fails the running test and closes the box when a modal window stays open
// for seconds: a box that nothing closes would otherwise hang the run.
class ModalWatchdog {
public:
    explicit ModalWatchdog(int seconds)
        : limit_(seconds)
    {
        timer_.setInterval(1000);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Check(); });
        timer_.start();
    }

private:
    void Check()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal != seen_) {
            seen_ = modal;
            ticks_ = 0;
            return;
        }
        if (++ticks_ < limit_)
            return;
        ADD_FAILURE() << "a modal window \"" << modal->windowTitle().toStdString()
                      << "\" was left open for " << limit_ << " s; closing it";
        modal->close();
        seen_ = nullptr;
        ticks_ = 0;
    }

    QTimer timer_;
    QWidget* seen_ = nullptr;
    int ticks_ = 0;
    int limit_;
};

// Fails a test that leaves a top-level window behind: the next test would
// find it active, or find it holding the focus.
class NoWindowLeftBehind : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& /*test*/) override
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            ADD_FAILURE() << "a top-level " << window->metaObject()->className() << " \""
                          << window->objectName().toStdString() << "\" outlived its test";
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    // Widget tests need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    standardHandler = qInstallMessageHandler(QuietOffscreenNoise);
    ::testing::InitGoogleTest(&argc, argv);
    TApplication application(argc, argv);
    ModalWatchdog watchdog(5);

    // A listener that fails tests must come before the one that prints them.
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    ::testing::TestEventListener* printer = listeners.Release(listeners.default_result_printer());
    listeners.Append(new NoWindowLeftBehind);
    listeners.Append(printer);
    return RUN_ALL_TESTS();
}
