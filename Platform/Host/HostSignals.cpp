/*
 * Turns the first SIGTERM or SIGINT into a stored number for polling, and a second one into the
 * default action. That number is the state the handler shares with ordinary code, and clearing it
 * makes the next signal count as a first one again. One flag pairs install with restore, so
 * repeating either does nothing.
 */
#include "Platform/Host/HostSignals.h"

#include <cerrno>
#include <csignal>
#include <cstring>

namespace
{
volatile sig_atomic_t g_TerminationSignal = 0;
struct sigaction g_PreviousTerm;
struct sigaction g_PreviousInt;
bool g_Installed = false;

void OnTerminationSignal(int signal)
{
    if (g_TerminationSignal != 0)
    {
        // Asked twice: the run loop is not getting to it, so the default action ends the process.
        struct sigaction defaultAction;
        memset(&defaultAction, 0, sizeof defaultAction);
        defaultAction.sa_handler = SIG_DFL;
        sigemptyset(&defaultAction.sa_mask);
        sigaction(signal, &defaultAction, nullptr);
        // The signal is blocked while its own handler runs, so the raised one stays pending and
        // takes the default action once this handler returns.
        raise(signal);
        return;
    }
    g_TerminationSignal = signal;
}
} // namespace

bool HostInstallTerminationHandlers(std::string* error)
{
    // A second install would save our own handler as the previous one, and restoring could then no
    // longer remove it.
    if (g_Installed)
        return true;
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocking wait returns early, so the loop notices sooner.
    action.sa_flags = 0;
    if (sigaction(SIGTERM, &action, &g_PreviousTerm) != 0)
    {
        if (error)
            *error = std::string("cannot install the SIGTERM handler: ") + strerror(errno);
        return false;
    }
    if (sigaction(SIGINT, &action, &g_PreviousInt) != 0)
    {
        if (error)
            *error = std::string("cannot install the SIGINT handler: ") + strerror(errno);
        // Undoes the first half, so a failure leaves both signals as they were. The message is
        // built before this because the call may change errno.
        sigaction(SIGTERM, &g_PreviousTerm, nullptr);
        return false;
    }
    g_Installed = true;
    return true;
}

void HostRestoreTerminationHandlers()
{
    if (!g_Installed)
        return;
    sigaction(SIGTERM, &g_PreviousTerm, nullptr);
    sigaction(SIGINT, &g_PreviousInt, nullptr);
    g_Installed = false;
}

bool HostTerminationRequested()
{
    return g_TerminationSignal != 0;
}

int HostTerminationSignal()
{
    return g_TerminationSignal;
}

void HostClearTerminationRequest()
{
    g_TerminationSignal = 0;
}

void HostIgnoreBrokenPipe()
{
    signal(SIGPIPE, SIG_IGN);
}
