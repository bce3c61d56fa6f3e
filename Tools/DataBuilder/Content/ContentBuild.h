#pragma once

#include <functional>
#include <string>
#include <vector>

// Builds a data folder from a content folder: reads the build manifest and every source it reaches, places
// each asset in a data file, numbers the objects with stable local IDs, and rebuilds only the data files
// whose inputs changed since the last build of that folder. Every file written is loaded again and checked
// before it replaces the old one; any error logged meanwhile fails the build and leaves the folder as it was.
class Object;

struct ContentBuildOptions
{
    std::string contentFolder;
    std::string outputFolder;
    // Every data file is rebuilt, whatever the record says.
    bool rebuildAll = false;
    // The manifest's developer section is built too; otherwise developer components are refused.
    bool developer = false;
    // Where converted shader programs are kept between builds (ConvertedProgramCache); empty: nowhere.
    std::string cacheFolder;
    // The identity of the program that builds; a new one rebuilds everything. Empty: the running program's.
    std::string builderIdentity;
    // Called with every object once all are filled and the layers' records placed, before anything is written
    // (asset path, object path, object): what tests read of a build.
    std::function<void(const std::string&, const std::string&, Object&)> inspectFilled;
};

struct ContentBuildResult
{
    bool succeeded = false;
    // "file:line:column: message" where a source is at fault.
    std::vector<std::string> errors;
    // "file: message" for what the data lacks without failing the build.
    std::vector<std::string> warnings;
    // The data files this build wrote, and those it found up to date.
    std::vector<std::string> writtenFiles;
    std::vector<std::string> upToDateFiles;
    int writtenObjectCount = 0;
};

// Sets the engine up as DataFileSet::InitializeEngine does it.
ContentBuildResult BuildContent(const ContentBuildOptions& options);
