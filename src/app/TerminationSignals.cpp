#include "TerminationSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

const int Caught[2] = {SIGTERM, SIGHUP};

// The handler's end of the pipe is written from the handler, the other read in the event loop.
int SignalPipe[2] = {-1, -1};
volatile std::sig_atomic_t LastSignal = 0;

extern "C" void OnTerminationSignal(int signal) {
    if (LastSignal == signal) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    LastSignal = signal;
    const int savedErrno = errno;
    const char number = static_cast<char>(signal);
    // The pipe never fills with two kinds of signal, each written once; a failed write is lost.
    [[maybe_unused]] const ssize_t written = ::write(SignalPipe[1], &number, 1);
    errno = savedErrno;
}

} // namespace

TTerminationSignals::TTerminationSignals(QObject* parent) : QObject(parent) {
    if (SignalPipe[0] >= 0) throw std::logic_error("the termination signals are already caught");
    if (::pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error(std::string("Cannot catch SIGTERM: ") + std::strerror(errno));
    LastSignal = 0;
    FNotifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, [this] { ReadPipe(); });
    for (int i = 0; i < 2; ++i) {
        sigaction(Caught[i], nullptr, &FBefore[i]);
        if (FBefore[i].sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = OnTerminationSignal;
        sigemptyset(&action.sa_mask);
        // A slow system call of the toolkit goes on after the handler rather than failing.
        action.sa_flags = SA_RESTART;
        sigaction(Caught[i], &action, nullptr);
    }
}

TTerminationSignals::~TTerminationSignals() {
    for (int i = 0; i < 2; ++i)
        sigaction(Caught[i], &FBefore[i], nullptr);
    delete FNotifier;
    for (int& end : SignalPipe) {
        ::close(end);
        end = -1;
    }
}

void TTerminationSignals::ReadPipe() {
    char number;
    while (::read(SignalPipe[0], &number, 1) == 1)
        Q_EMIT Received(number);
}
