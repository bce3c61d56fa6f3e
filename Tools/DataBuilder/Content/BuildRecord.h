#pragma once

#include <map>
#include <string>

// What the last successful build of a data folder wrote, kept in the folder as ".content-build": the
// builder's identity, and for each data file and copied file the key of everything it was made from. A file
// whose key is unchanged (and which is still there) is up to date.
struct BuildRecord
{
    std::string builder;
    std::map<std::string, std::string> fileKeys;
    std::map<std::string, std::string> copyKeys;
};

constexpr const char kBuildRecordName[] = ".content-build";

// An unreadable or missing record reads as empty: everything is built again.
BuildRecord ReadBuildRecord(const std::string& path);
bool WriteBuildRecord(const std::string& path, const BuildRecord& record);
