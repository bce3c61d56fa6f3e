/*
 * Saves and loads the record of a build as plain text lines and makes the stamps that tell whether
 * a file has changed. Writer and reader must agree on the field order, and the name comes last
 * because the line is split at its first three spaces.
 */
#include "Tools/DataBuilder/Content/BuildRecord.h"

#include <sstream>

#include <sys/stat.h>

#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Serialize/DataFileSet.h"

std::string FileStamp(const std::string& path)
{
    struct stat info = {};
    // Folders and other things that are not regular files count as missing.
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::string();
    return std::to_string(info.st_size) + "@" + std::to_string(info.st_mtim.tv_sec) + "." +
           std::to_string(info.st_mtim.tv_nsec);
}

// One line per entry: "builder <identity>", "file <key> <stamp> <name>", "copy <key> <stamp> <name>" (names may
// hold spaces).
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
        // Lines with too few fields are skipped and the rest still read.
        if (first == std::string::npos)
            continue;
        const std::string kind = line.substr(0, first);
        if (kind == "builder")
        {
            record.builder = line.substr(first + 1);
            continue;
        }
        const size_t second = line.find(' ', first + 1);
        const size_t third = second == std::string::npos ? second : line.find(' ', second + 1);
        if (third == std::string::npos)
            continue;
        BuildRecord::Entry entry{line.substr(first + 1, second - first - 1), line.substr(second + 1, third - second - 1)};
        const std::string name = line.substr(third + 1);
        if (kind == "file")
            record.files[name] = entry;
        else if (kind == "copy")
            record.copies[name] = entry;
    }
    return record;
}

bool WriteBuildRecord(const std::string& path, const BuildRecord& record)
{
    std::string text = "builder " + record.builder + "\n";
    for (const auto& file : record.files)
        text += "file " + file.second.key + " " + file.second.fileStamp + " " + file.first + "\n";
    for (const auto& copy : record.copies)
        text += "copy " + copy.second.key + " " + copy.second.fileStamp + " " + copy.first + "\n";
    return WriteDataFileAtomically(path, text.data(), text.size());
}
