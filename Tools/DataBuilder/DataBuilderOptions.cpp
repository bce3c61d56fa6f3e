#include "Tools/DataBuilder/DataBuilderOptions.h"

#include <cstring>

DataBuilderParseResult ParseDataBuilderOptions(int argc, const char* const* argv, DataBuilderOptions& options,
                                               std::string& error)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i] != nullptr ? argv[i] : "";
        if (arg == "--help" || arg == "-h")
        {
            options.help = true;
            continue;
        }
        if (arg == "--out" || arg.rfind("--out=", 0) == 0)
        {
            std::string value;
            if (arg == "--out")
            {
                if (i + 1 >= argc || argv[i + 1] == nullptr)
                {
                    error = "--out needs a folder";
                    return DataBuilderParseResult::kError;
                }
                value = argv[++i];
            }
            else
                value = arg.substr(std::strlen("--out="));
            if (value.empty())
            {
                error = "--out needs a non-empty folder";
                return DataBuilderParseResult::kError;
            }
            options.outputFolder = value;
            continue;
        }
        if (arg.rfind("--help=", 0) == 0)
        {
            error = "--help takes no value";
            return DataBuilderParseResult::kError;
        }
        if (!arg.empty() && arg[0] == '-')
            error = "unknown option '" + arg + "' (see --help)";
        else
            error = "unexpected argument '" + arg + "' (see --help)";
        return DataBuilderParseResult::kError;
    }
    if (!options.help && options.outputFolder.empty())
    {
        error = "no output folder given: use --out DIR (see --help)";
        return DataBuilderParseResult::kError;
    }
    return DataBuilderParseResult::kOk;
}

std::string DataBuilderUsage(const char* programName)
{
    std::string usage = "Usage: ";
    usage += programName;
    usage += " --out DIR\n"
             "Builds the player's data folder (\"mainData\", the shared asset files, the levels) from engine\n"
             "objects made in memory and written with the engine's own serialization.\n"
             "\n"
             "Options:\n"
             "  --out DIR   the folder to write (created when missing; its data files are replaced)\n"
             "  --help      show this help and exit\n";
    return usage;
}
