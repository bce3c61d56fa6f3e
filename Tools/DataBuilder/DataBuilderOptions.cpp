/*
 * Turns the command line into DataBuilderOptions and supplies the help text.
 * ParseDataBuilderOptions goes through the arguments once, trying the plain switches, then the
 * folder options through TakeValue, then the error cases. Failure travels in the shared error
 * string, which the loop tests after each argument, so the caller must pass it in empty.
 */
#include "Tools/DataBuilder/DataBuilderOptions.h"

#include <cstring>

namespace
{
// "--name VALUE" or "--name=VALUE"; false when arg is another option. A missing or empty value is an error.
bool TakeValue(const std::string& name, const std::string& arg, int argc, const char* const* argv, int& i,
               std::string& value, std::string& error)
{
    if (arg == name)
    {
        // True although the value is missing: the option was recognised, and a false would let the
        // later branches replace this message with "unknown option".
        if (i + 1 >= argc || argv[i + 1] == nullptr)
        {
            error = name + " needs a folder";
            return true;
        }
        // Moves the caller's index past the value: for "--out build" at index 1, i becomes 2 and
        // the loop goes on at 3.
        value = argv[++i];
    }
    else if (arg.rfind(name + "=", 0) == 0)
        value = arg.substr(name.size() + 1);
    else
        return false;
    // Reached by "--out=", where the text after the sign is empty, and by "--out" followed by an
    // empty argument.
    if (value.empty() && error.empty())
        error = name + " needs a non-empty folder";
    return true;
}
} // namespace

DataBuilderParseResult ParseDataBuilderOptions(int argc, const char* const* argv, DataBuilderOptions& options,
                                               std::string& error)
{
    for (int i = 1; i < argc; ++i)
    {
        // A null entry becomes an empty string, which falls to the last branch and is reported as
        // unexpected.
        const std::string arg = argv[i] != nullptr ? argv[i] : "";
        std::string value;
        // The "takes no value" test has to stand before the general dash test, or "--rebuild=1"
        // would be called unknown. A repeated folder option overwrites the earlier one.
        if (arg == "--help" || arg == "-h")
            options.help = true;
        else if (arg == "--rebuild")
            options.rebuildAll = true;
        else if (arg == "--developer")
            options.developer = true;
        else if (TakeValue("--out", arg, argc, argv, i, value, error))
            options.outputFolder = value;
        else if (TakeValue("--content", arg, argc, argv, i, value, error))
            options.contentFolder = value;
        else if (TakeValue("--cache", arg, argc, argv, i, value, error))
            options.cacheFolder = value;
        else if (arg.rfind("--help=", 0) == 0 || arg.rfind("--rebuild=", 0) == 0 || arg.rfind("--developer=", 0) == 0)
            error = arg.substr(0, arg.find('=')) + " takes no value";
        else if (!arg.empty() && arg[0] == '-')
            error = "unknown option '" + arg + "' (see --help)";
        else
            error = "unexpected argument '" + arg + "' (see --help)";
        // Options set so far stay set, so they are not to be used after kError.
        if (!error.empty())
            return DataBuilderParseResult::kError;
    }
    // Tested after the loop because --help, which lifts the need for a folder, may stand anywhere
    // on the line.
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
    // programName must not be null, since a std::string cannot append a null pointer.
    usage += programName;
    usage += " --out DIR [--content DIR] [--cache DIR] [--rebuild] [--developer]\n"
             "Builds the player's data folder (\"mainData\", the shared asset files, the levels, the resources)\n"
             "from the text sources of a content folder, written with the engine's own serialization. Only the\n"
             "files whose sources changed since the last build of the folder are written again.\n"
             "\n"
             "Options:\n"
             "  --out DIR       the folder to write (created when missing)\n"
             "  --content DIR   the content folder, with its \"Build.manifest\" (default: the tree's Content)\n"
             "  --cache DIR     keep converted shader programs in this folder, for the next build to reuse\n"
             "  --rebuild       write every file again\n"
             "  --developer     a developer build: the manifest's developer additions and levels join the data;\n"
             "                  without it a developer component in the data is an error\n"
             "  --help          show this help and exit\n";
    return usage;
}
