#include <cstdio>
#include <string>

#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/PathUtilities.h"
#include "Tools/DataBuilder/DataBuild.h"
#include "Tools/DataBuilder/DataBuilderOptions.h"
#include "Tools/DataBuilder/DataContent.h"

#include <unistd.h>

namespace
{
int s_LoggedErrors = 0;

// Any error the engine logs while building fails the build: the data would not be what the content says.
void CountErrors(const std::string&, const std::string&, LogType type)
{
    if (type == LogType_Error || type == LogType_Assert || type == LogType_Exception)
        ++s_LoggedErrors;
}

std::string AbsoluteFolder(const std::string& folder)
{
    if (!folder.empty() && folder[0] == '/')
        return folder;
    char buffer[4096];
    if (getcwd(buffer, sizeof(buffer)) == nullptr)
        return folder;
    return JoinPath(buffer, folder);
}

// Creates the folder and any missing parents.
bool MakeFolders(const std::string& folder)
{
    for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1))
        if (!DirectoryExists(folder.substr(0, slash)) && !MakeDirectory(folder.substr(0, slash)))
            return false;
    return DirectoryExists(folder) || MakeDirectory(folder);
}
} // namespace

int main(int argc, char** argv)
{
    DataBuilderOptions options;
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

    const std::string folder = AbsoluteFolder(options.outputFolder);
    if (!MakeFolders(folder))
    {
        fprintf(stderr, "DataBuilder: cannot create the folder '%s'\n", folder.c_str());
        return 1;
    }
    SetLogMessageCallback(&CountErrors, true);
    DataBuild::InitializeEngine();
    bool written = false;
    int fileCount = 0;
    int objectCount = 0;
    {
        DataBuild build;
        AddAllContent(build);
        written = s_LoggedErrors == 0 && build.WriteAll(folder) && WriteInfoDictionary(folder);
        fileCount = build.GetFileCount();
        objectCount = build.GetObjectCount();
    }
    if (!written || s_LoggedErrors != 0)
    {
        fprintf(stderr, "DataBuilder: building the data in '%s' failed\n", folder.c_str());
        return 1;
    }
    printf("DataBuilder: wrote %d files with %d objects to %s\n", fileCount, objectCount, folder.c_str());
    return 0;
}
