/*
 * Saves on two paths: the session manager's request calls the callback directly, while a signal
 * travels as a byte through a socket pair to a notifier in the event loop, which saves and then
 * quits.
 */
#include "app/desktop/EndOfSession.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler only writes a byte; the GUI thread reads it from the other end.
int signalPipe[2] = {-1, -1};

void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}

} // namespace

void SaveOnEndOfSession(QObject* context, std::function<void()> save) {
    // Direct, because the session manager's request ends when its slots return: a queued save
    // would come too late.
    QObject::connect(
        qApp, &QGuiApplication::commitDataRequest, context, [save](QSessionManager&) { save(); },
        Qt::DirectConnection);

    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [notifier, save] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(signalPipe[1], &byte, 1);
        notifier->setEnabled(false); // a second signal while saving changes nothing
        save();
        QCoreApplication::exit(0);
    });
    // The handlers go in last, so that no signal finds the descriptors still at -1.
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
}
