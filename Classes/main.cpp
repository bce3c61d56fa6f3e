/*
 * Parses the command line and hands over to OrrinApplicationMain; a parse error goes to stderr
 * with exit code 2, help to stdout with 0.
 */
#include "Classes/OrrinApplicationMain.h"
#include "Classes/ShellOptions.h"

#include <cstdio>
#include <string>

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
    return OrrinApplicationMain(argc, argv, options);
}
