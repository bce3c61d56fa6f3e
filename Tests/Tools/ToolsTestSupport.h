#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tests/Support/TempFolder.h"
#include "Tools/DataBuilder/Content/ContentBuild.h"
#include "Tools/DataBuilder/DataBuild.h"

// The shipped data's first level: the start scene is level 0, in "mainData" with the global managers, and hands
// over to the run's level, level 1, in "level0" with the assets it alone reaches in "sharedassets1.assets".
constexpr const char kFirstLevelFile[] = "level0";
constexpr const char kFirstLevelAssets[] = "sharedassets1.assets";

// The engine's classes as the player registers them, with the script runtime and the engine's script
// classes, once for the test process (as the data builder sets them up).
inline void RegisterPlayerClasses()
{
    InitializeDataBuildEngine();
}

// The whole file; empty when it cannot be read.
inline std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A content folder built into a data folder by the builder, as the test writes it.
class ContentFolderTest : public testing::Test
{
protected:
    ContentBuildResult Build(bool rebuildAll = false)
    {
        return BuildContent(Options(rebuildAll));
    }
    ContentBuildOptions Options(bool rebuildAll = false)
    {
        ContentBuildOptions options;
        options.contentFolder = m_Content.Path();
        options.outputFolder = m_Data.Path();
        options.rebuildAll = rebuildAll;
        options.developer = m_Developer;
        options.builderIdentity = "test";
        return options;
    }
    // A developer build, for content that holds developer components such as the engine's loggers.
    bool m_Developer = false;
    // Errors with the content folder's path left out.
    std::vector<std::string> Errors(const ContentBuildResult& result)
    {
        std::vector<std::string> errors;
        for (std::string error : result.errors)
        {
            if (error.rfind(m_Content.Path() + "/", 0) == 0)
                error.erase(0, m_Content.Path().size() + 1);
            errors.push_back(error);
        }
        return errors;
    }
    // The same, one a line, for failure messages and searches.
    std::string AllErrors(const ContentBuildResult& result)
    {
        std::string all;
        for (const std::string& error : Errors(result))
            all += error + "\n";
        return all;
    }

    TempFolder m_Content;
    TempFolder m_Data;
};
