#include "Tools/DataBuilder/Content/BuildRecord.h"

#include <sstream>

#include "Runtime/Files/FileUtilities.h"
#include "Tools/DataBuilder/DataBuild.h"

// One line per entry: "builder <identity>", "file <key> <name>", "copy <key> <name>" (names may hold spaces).
BuildRecord ReadBuildRecord(const std::string& path)
{
    BuildRecord record;
    std::string text;
    if (!FileExists(path) || !ReadFileToString(text, path))
        return record;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        const size_t first = line.find(' ');
        if (first == std::string::npos)
            continue;
        const std::string kind = line.substr(0, first);
        if (kind == "builder")
        {
            record.builder = line.substr(first + 1);
            continue;
        }
        const size_t second = line.find(' ', first + 1);
        if (second == std::string::npos)
            continue;
        const std::string key = line.substr(first + 1, second - first - 1);
        const std::string name = line.substr(second + 1);
        if (kind == "file")
            record.fileKeys[name] = key;
        else if (kind == "copy")
            record.copyKeys[name] = key;
    }
    return record;
}

bool WriteBuildRecord(const std::string& path, const BuildRecord& record)
{
    std::string text = "builder " + record.builder + "\n";
    for (const auto& file : record.fileKeys)
        text += "file " + file.second + " " + file.first + "\n";
    for (const auto& copy : record.copyKeys)
        text += "copy " + copy.second + " " + copy.first + "\n";
    return WriteDataFileAtomically(path, text.data(), text.size());
}
