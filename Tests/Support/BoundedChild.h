#pragma once

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

struct RunResult
{
    // The exit status; -1 when the command could not start, did not exit normally or ran out of time.
    int status;
    // Standard output, and standard error too unless the run left it out.
    std::string output;
};

// How long a child a test starts may take unless the test says otherwise: well inside ctest's timeout for the
// entry (300 s, 1500 s instrumented), so that a hang fails its test with its command and output instead of the
// whole entry being killed in silence; a loaded two-core machine still has four times what any child needs.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr std::chrono::seconds kChildLimit{600};
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
inline constexpr std::chrono::seconds kChildLimit{600};
#else
inline constexpr std::chrono::seconds kChildLimit{120};
#endif
#else
inline constexpr std::chrono::seconds kChildLimit{120};
#endif

// Ends what is left of a child's process group (what the child started and what those started) and reaps the
// child, a group leader: its wait status. Until reaped the child keeps its group's number from being given to
// another group.
inline int EndChildProcessGroup(pid_t child)
{
    kill(-child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    return status;
}

struct BoundedRun
{
    int status = -1;        // the exit status; -1 when the shell did not start or exit normally
    std::string output;     // what the command wrote to its standard output
    bool timedOut = false;  // it was still running, or still holding its output open, at the limit
    double waited = 0;      // seconds from the start to the end of the run
};

// Runs a shell command line in a process group of its own, with nothing to read on its standard input, reading
// its standard output until it closes, at most `limit`. Then everything left in the group is ended: a command
// that outlives the limit, and anything a command that ended left running. Only async-signal-safe steps happen
// between the spawn and the exec, so this may run beside other threads.
inline BoundedRun RunBounded(const std::string& line, std::chrono::milliseconds limit = kChildLimit)
{
    BoundedRun result;
    // The read end is closed on exec, so that a child another thread starts meanwhile does not hold it open.
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const char* arguments[] = {"sh", "-c", line.c_str(), nullptr};
    pid_t child = -1;
    const int spawned =
        posix_spawn(&child, "/bin/sh", &actions, &attributes, const_cast<char* const*>(arguments), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(pipeEnds[1]);
    if (spawned != 0)
    {
        close(pipeEnds[0]);
        return result;
    }

    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + limit;
    bool ended = false;
    for (;;)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd output{pipeEnds[0], POLLIN, 0};
        const int ready = poll(&output, 1, int(std::min<long long>(left.count(), 1000)));
        if (ready < 0 && errno != EINTR)
            break;
        if (ready <= 0)
            continue;
        char buffer[4096];
        const ssize_t count = read(pipeEnds[0], buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
        {
            ended = true;
            break;
        }
        result.output.append(buffer, size_t(count));
    }
    close(pipeEnds[0]);

    // The output is closed; the shell exits at once unless something it started kept running.
    siginfo_t exited{};
    while (ended)
    {
        exited.si_pid = 0;
        if (waitid(P_PID, id_t(child), &exited, WEXITED | WNOHANG | WNOWAIT) == 0 && exited.si_pid == child)
            break;
        if (std::chrono::steady_clock::now() >= deadline)
            ended = false;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const int status = EndChildProcessGroup(child);
    result.waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.timedOut = !ended;
    if (ended)
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// What a run that ran out of time tells its reader: the command, the limit, the time waited and the output so far.
inline std::string OutOfTimeReport(const std::string& command, const BoundedRun& run, std::chrono::milliseconds limit)
{
    const auto seconds = [](double value) {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
        return text;
    };
    return "the command did not end within " + seconds(std::chrono::duration<double>(limit).count()) +
           " s and was ended after " + seconds(run.waited) + " s: " + command + "\nits output so far:\n" + run.output;
}
