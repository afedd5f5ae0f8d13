#pragma once

#include <QObject>

#include <csignal>

class QSocketNotifier;

// SIGTERM and SIGHUP (a session that ends, systemd, timeout, a closed terminal) delivered as a Qt
// signal in the event loop, where the window can act on them: a signal handler may do next to
// nothing itself, so it writes the number to a pipe the event loop watches. A second one of the
// same kind ends the process at once, as if it had no handler: its
// sender will not wait. A signal the program was started with ignored (nohup) stays ignored. One
// object at a time; it gives the signals back as they were when it goes.
class TTerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TTerminationSignals(QObject* parent = nullptr);
    ~TTerminationSignals() override;
    TTerminationSignals(const TTerminationSignals&) = delete;
    TTerminationSignals& operator=(const TTerminationSignals&) = delete;

Q_SIGNALS:
    void Received(int signal);

private:
    void ReadPipe();

    QSocketNotifier* FNotifier = nullptr;
    struct sigaction FBefore[2]{};
};
