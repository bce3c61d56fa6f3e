#pragma once

#include "Tests/Support/RunCommand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Runs this test program again with the variable set to 1, running only the tests the filter names. The child
// runs them whatever share of the program's tests its parent was given (the sharding variables are not passed on).
inline RunResult RunSelfInChild(const std::string& variable, const std::string& filter)
{
    return RunCommand("env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX " + variable + "=1 '" +
                      std::filesystem::read_symlink("/proc/self/exe").string() + "' --gtest_filter='" + filter + "'");
}

// A test that must run in a fresh process (the engine starts once per process, and script methods bind to their
// engine functions on first use) runs itself again in a child that runs that case alone; the parent only checks
// how the child ended. True in the parent, after it ran the current test in a child with the variable set; the
// test then returns.
inline bool RanInChildProcess(const char* variable)
{
    if (std::getenv(variable) != nullptr)
        return false;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const RunResult child = RunSelfInChild(variable, std::string(test->test_suite_name()) + "." + test->name());
    EXPECT_EQ(child.status, 0) << child.output;
    return true;
}
