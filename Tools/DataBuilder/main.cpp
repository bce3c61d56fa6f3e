/*
 * The command line entry of the data builder: it reads the options, makes the folders absolute,
 * runs BuildContent and reports the outcome. The exit code is 2 for a bad command line, 1 when the
 * output folder or the build fails, and 0 otherwise, also for help.
 */
#include <cstdio>
#include <string>

#include "Runtime/Utilities/PathUtilities.h"
#include "Tools/DataBuilder/Content/ContentBuild.h"
#include "Runtime/Serialize/DataFileSet.h"
#include "Tools/DataBuilder/DataBuilderOptions.h"

#include <unistd.h>

namespace
{
// Puts a relative folder under the current directory. When that directory can't be read, the
// folder is returned as given.
std::string AbsoluteFolder(const std::string& folder)
{
    if (!folder.empty() && folder[0] == '/')
        return folder;
    char buffer[4096];
    if (getcwd(buffer, sizeof(buffer)) == nullptr)
        return folder;
    return JoinPath(buffer, folder);
}
} // namespace

int main(int argc, char** argv)
{
    DataBuilderOptions options;
    // Set before the parse, so an option can still replace this default.
    options.contentFolder = GRUM_CONTENT_DIR;
    std::string error;
    if (ParseDataBuilderOptions(argc, argv, options, error) != DataBuilderParseResult::kOk)
    {
        fprintf(stderr, "DataBuilder: %s\n", error.c_str());
        return 2;
    }
    if (options.help)
    {
        fputs(DataBuilderUsage("DataBuilder").c_str(), stdout);
        return 0;
    }

    ContentBuildOptions build;
    build.contentFolder = AbsoluteFolder(options.contentFolder);
    build.outputFolder = AbsoluteFolder(options.outputFolder);
    // An unset cache folder has to stay unset: AbsoluteFolder would turn the empty text into a
    // path under the current directory.
    if (!options.cacheFolder.empty())
        build.cacheFolder = AbsoluteFolder(options.cacheFolder);
    build.rebuildAll = options.rebuildAll;
    build.developer = options.developer;
    if (!MakeFolders(build.outputFolder))
    {
        fprintf(stderr, "DataBuilder: cannot create the folder '%s'\n", build.outputFolder.c_str());
        return 1;
    }
    const ContentBuildResult result = BuildContent(build);
    // Messages are printed before the result is checked, so warnings show after a successful build
    // too.
    for (const std::string& message : result.warnings)
        fprintf(stderr, "DataBuilder: warning: %s\n", message.c_str());
    for (const std::string& message : result.errors)
        fprintf(stderr, "%s\n", message.c_str());
    if (!result.succeeded)
    {
        fprintf(stderr, "DataBuilder: building the data in '%s' failed\n", build.outputFolder.c_str());
        return 1;
    }
    printf("DataBuilder: wrote %d files with %d objects to %s, %d up to date\n", int(result.writtenFiles.size()),
           result.writtenObjectCount, build.outputFolder.c_str(), int(result.upToDateFiles.size()));
    return 0;
}
