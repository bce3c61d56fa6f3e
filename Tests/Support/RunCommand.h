#pragma once

#include "Tests/Support/BoundedChild.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

// Runs a shell command line (its words already quoted where needed); standard error goes with the output
// unless `withErrors` is false. A command that has not ended within the limit (or leaves its output open after it
// ended) fails the test with the command, the time waited and the output so far; it and everything it started
// are ended, as is whatever a command that ended left running.
inline RunResult RunCommand(const std::string& command, bool withErrors = true,
                            std::chrono::milliseconds limit = kChildLimit)
{
    const BoundedRun run = RunBounded(command + (withErrors ? " 2>&1" : " 2>/dev/null"), limit);
    if (!run.timedOut)
        return {run.status, run.output};
    const std::string report = OutOfTimeReport(command, run, limit);
    ADD_FAILURE() << report;
    return {-1, report};
}
