#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// The state folder the service answers from. Files are read on every request, so a test may change them while
// the service runs; the service itself appends players, takes forced errors off their list and moves the friend
// challenges a player takes up along their states.

namespace LocalBackend
{

class LocalBackendState
{
public:
    explicit LocalBackendState(std::filesystem::path folder) : m_Folder(std::move(folder)) {}

    bool Exists(const std::string& name) const;
    std::optional<std::string> Text(const std::string& name) const;
    // The non-empty lines, without surrounding blanks.
    std::vector<std::string> Lines(const std::string& name) const;
    // Removes the first line equal to the value; false when there is none.
    bool TakeLine(const std::string& name, const std::string& value);
    void AppendLine(const std::string& name, const std::string& line);
    // Replaces the file's text whole: written beside it, then moved over it, so a reader sees the old or the new.
    void Replace(const std::string& name, const std::string& text);

private:
    std::filesystem::path m_Folder;
    mutable std::mutex m_Lock;
};

}
