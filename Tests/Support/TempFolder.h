#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A fresh folder from mkdtemp (in the system's temporary folder unless a parent is given), removed with
// everything in it (links are removed, never followed) at the end.
class TempFolder
{
public:
    explicit TempFolder(const char* prefix = "orrin-test",
                        const std::filesystem::path& parent = std::filesystem::temp_directory_path())
    {
        std::string pattern = (parent / (std::string(prefix) + "-XXXXXX")).string();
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
    bool Valid() const { return !m_Path.empty(); }
    std::string operator/(const std::string& name) const { return m_Path + "/" + name; }

    // Writes a file below the folder, making its parent folders; answers its path.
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

// A path in a folder of this process's own, kept to its exit: test programs that run at once (two checkouts'
// suites on one machine) never share a file.
inline std::string ProcessTempPath(const std::string& name)
{
    static TempFolder folder("orrin-process");
    return folder / name;
}

inline std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
