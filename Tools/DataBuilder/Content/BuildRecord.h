#pragma once

#include <map>
#include <string>

// What the last successful build of a data folder wrote, kept in the folder as ".content-build": the
// builder's identity, and for each data file and copied file the key of everything it was made from and the
// size and time the file had once written. A file whose key is unchanged and which is still as written is up
// to date.
struct BuildRecord
{
    struct Entry
    {
        std::string key;
        std::string fileStamp;
    };
    std::string builder;
    std::map<std::string, Entry> files;
    std::map<std::string, Entry> copies;
};

// The size and modification time of a file ("" when there is none): what a change to it would change.
std::string FileStamp(const std::string& path);

constexpr const char kBuildRecordName[] = ".content-build";

// An unreadable or missing record reads as empty: everything is built again.
BuildRecord ReadBuildRecord(const std::string& path);
bool WriteBuildRecord(const std::string& path, const BuildRecord& record);
