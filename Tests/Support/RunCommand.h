#pragma once

#include <cstdio>
#include <string>
#include <sys/wait.h>

struct RunResult
{
    // The exit status; -1 when the command could not start or did not exit normally.
    int status;
    // Standard output, and standard error too unless the run left it out.
    std::string output;
};

// Runs a shell command line (its words already quoted where needed); standard error goes with the output
// unless `withErrors` is false.
inline RunResult RunCommand(const std::string& command, bool withErrors = true)
{
    RunResult result{-1, {}};
    FILE* pipe = popen((command + (withErrors ? " 2>&1" : " 2>/dev/null")).c_str(), "r");
    if (pipe == nullptr)
        return result;
    char buffer[512];
    size_t count = 0;
    while ((count = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        result.output.append(buffer, count);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
