#pragma once

#include <string>
#include <vector>

// A data file to check: its name as the data names it, and where its bytes lie now (a staging copy before it
// replaces the file of that name, or the empty string for the file in the data folder).
struct DataFileToVerify
{
    std::string name;
    std::string stagedPath;
};

// Loads every object of the files again through a new persistent manager over the data folder, the way the
// player reads a level: the reader's own checks on each file and object, then each object's consistency
// check, then every reference it holds followed to an object that its file really holds. Answers the problems
// found and the errors logged meanwhile; empty when the files are sound. Needs the process's persistent
// manager to itself: there must be none when it is called.
std::vector<std::string> VerifyDataFiles(const std::string& folder, const std::vector<DataFileToVerify>& files);
