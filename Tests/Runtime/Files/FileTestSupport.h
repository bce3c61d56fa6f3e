#pragma once

#include "Runtime/Files/File.h"
#include "Runtime/Utilities/Logging.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A fresh folder from mkdtemp, removed with everything in it (links are removed, never followed) at the end.
class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orrin-files-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            m_Path = pattern;
    }
    ~TempFolder()
    {
        if (!m_Path.empty())
        {
            std::error_code ignored;
            std::filesystem::remove_all(m_Path, ignored);
        }
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_Path; }
    std::string operator/(const std::string& name) const { return m_Path + "/" + name; }

    std::string Write(const std::string& name, const std::string& content) const
    {
        const std::string path = *this / name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    std::string MakeFolder(const std::string& name) const
    {
        const std::string path = *this / name;
        std::filesystem::create_directories(path);
        return path;
    }

private:
    std::string m_Path;
};

inline std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Collects the error messages logged while it lives.
class LogCapture
{
public:
    LogCapture()
    {
        Messages().clear();
        SetLogMessageCallback(&LogCapture::Collect, true);
    }
    ~LogCapture() { SetLogMessageCallback(nullptr, false); }

    const std::vector<std::string>& Errors() const { return Messages(); }
    bool Contains(const std::string& part) const
    {
        for (const std::string& m : Messages())
            if (m.find(part) != std::string::npos)
                return true;
        return false;
    }

private:
    static std::vector<std::string>& Messages()
    {
        static std::vector<std::string> s_Messages;
        return s_Messages;
    }
    static void Collect(const std::string& message, const std::string&, LogType type)
    {
        if (type == LogType_Error)
            Messages().push_back(message);
    }
};

// Tests run with the base directory set to their temporary folder, and restore it.
class FileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_Temp.Path().empty());
        m_SavedBase = GetBaseDirectory();
        SetBaseDirectory(m_Temp.Path());
    }
    void TearDown() override { SetBaseDirectory(m_SavedBase); }

    TempFolder m_Temp;
    LogCapture m_Log;

private:
    std::string m_SavedBase;
};
