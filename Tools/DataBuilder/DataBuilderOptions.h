#pragma once

#include <string>

// The data builder's command line: GNU long options.
struct DataBuilderOptions
{
    std::string contentFolder;
    std::string outputFolder;
    // Where converted shader programs are kept between builds; empty: nowhere.
    std::string cacheFolder;
    bool rebuildAll = false;
    bool help = false;
    // The manifest's developer additions and levels are built, and developer components allowed.
    bool developer = false;
};

enum class DataBuilderParseResult
{
    kOk,
    kError,
};

// On failure error holds a one-line message for the user. The content folder starts as the given default.
DataBuilderParseResult ParseDataBuilderOptions(int argc, const char* const* argv, DataBuilderOptions& options,
                                               std::string& error);
std::string DataBuilderUsage(const char* programName);
