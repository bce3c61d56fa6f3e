#pragma once

#include <cstdio>
#include <string>
#include <sys/wait.h>

struct RunResult
{
    // The exit status; -1 when the command could not start or did not exit normally.
    int status;
    // Standard output and error together.
    std::string output;
};

// Runs a shell command line (its words already quoted where needed).
inline RunResult RunCommand(const std::string& command)
{
    RunResult result{-1, {}};
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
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
