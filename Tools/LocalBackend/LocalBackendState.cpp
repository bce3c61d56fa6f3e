/*
 * Reads and changes the small text files that drive the service, keeping no copy in memory, so
 * each call sees the folder as it is then. Line reading is built on whole-text reading. One mutex
 * guards the opening of files for reading or writing, and it is not recursive, so no method may
 * call a locking one while holding it.
 */
#include "Tools/LocalBackend/LocalBackendState.h"

#include <fstream>
#include <sstream>

namespace LocalBackend
{

namespace
{

std::string StateTrimmed(const std::string& line)
{
    const size_t first = line.find_first_not_of(" \t\r");
    // Blank lines leave here, before npos could enter the length below. For "  a b\r" the first is
    // 2 and the last 4, so 4 - 2 + 1 = 3 characters remain.
    if (first == std::string::npos)
        return {};
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> StateLinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        if (std::string trimmed = StateTrimmed(line); !trimmed.empty())
            lines.push_back(std::move(trimmed));
    return lines;
}

} // namespace

bool LocalBackendState::Exists(const std::string& name) const
{
    std::error_code error;
    // The error_code overload makes a failed lookup count as absent instead of throwing.
    return std::filesystem::exists(m_Folder / name, error);
}

std::optional<std::string> LocalBackendState::Text(const std::string& name) const
{
    std::lock_guard<std::mutex> hold(m_Lock);
    std::ifstream file(m_Folder / name, std::ios::binary);
    // Absent and empty stay distinct, which files that act by mere presence rely on.
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> LocalBackendState::Lines(const std::string& name) const
{
    return StateLinesOf(Text(name).value_or(""));
}

bool LocalBackendState::TakeLine(const std::string& name, const std::string& value)
{
    std::vector<std::string> lines = Lines(name);
    std::lock_guard<std::mutex> hold(m_Lock);
    for (auto line = lines.begin(); line != lines.end(); ++line)
        if (*line == value)
        {
            // Only the first match goes, and the loop must end here because erasing invalidates
            // its iterators. The rewritten file holds the trimmed lines, without blank ones.
            lines.erase(line);
            std::ofstream file(m_Folder / name, std::ios::binary | std::ios::trunc);
            for (const std::string& kept : lines)
                file << kept << '\n';
            return true;
        }
    return false;
}

void LocalBackendState::AppendLine(const std::string& name, const std::string& line)
{
    std::lock_guard<std::mutex> hold(m_Lock);
    std::ofstream file(m_Folder / name, std::ios::binary | std::ios::app);
    file << line << '\n';
}

void LocalBackendState::Replace(const std::string& name, const std::string& text)
{
    std::lock_guard<std::mutex> hold(m_Lock);
    const std::filesystem::path target = m_Folder / name;
    const std::filesystem::path written = m_Folder / (name + ".new");
    {
        std::ofstream file(written, std::ios::binary | std::ios::trunc);
        file << text;
    }
    std::error_code error;
    std::filesystem::rename(written, target, error);
}

} // namespace LocalBackend
