#include "Classes/ShellOptions.h"
#include "Runtime/Utilities/CommandLine.h"
#include "Runtime/Utilities/Logging.h"

#include <cstdio>

int main(int argc, char** argv)
{
    ShellOptions options;
    std::string error;
    if (ParseShellOptions(argc, argv, options, error) != ShellParseResult::kOk)
    {
        fprintf(stderr, "grum: %s\n", error.c_str());
        return 2;
    }
    if (options.help)
    {
        fputs(ShellUsage("grum").c_str(), stdout);
        return 0;
    }
    SetupArgv(argc, const_cast<const char**>(argv));
    LogPrintf("grum: starting (%s session)\n", IsInteractiveSession() ? "interactive" : "non-interactive");
    return 0;
}
