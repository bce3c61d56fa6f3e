#pragma once

#include "Runtime/Files/File.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

// Tests run with the base directory set to their temporary folder, and restore it.
class FileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Temp.Valid());
        m_SavedBase = GetBaseDirectory();
        SetBaseDirectory(m_Temp.Path());
    }
    void TearDown() override { SetBaseDirectory(m_SavedBase); }

    TempFolder m_Temp;
    LogCapture m_Log;

private:
    std::string m_SavedBase;
};
