#pragma once

#include <string>

// The data builder's command line: GNU long options.
struct DataBuilderOptions
{
    std::string outputFolder;
    bool help = false;
};

enum class DataBuilderParseResult
{
    kOk,
    kError,
};

// On failure error holds a one-line message for the user.
DataBuilderParseResult ParseDataBuilderOptions(int argc, const char* const* argv, DataBuilderOptions& options,
                                               std::string& error);
std::string DataBuilderUsage(const char* programName);
