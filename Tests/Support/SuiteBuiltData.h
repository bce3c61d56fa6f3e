#pragma once

#include <memory>
#include <string>

#include "Runtime/Files/FileUtilities.h"
#include "Tests/Support/BuiltPrograms.h"
#include "Tests/Support/RunCommand.h"
#include "Tests/Support/TempFolder.h"

// The game's data built once for a whole test suite (from its SetUpTestSuite), in a folder of its own that lasts
// until Remove: the suite's tests play it, each with preferences, saves and caches of its own, instead of building
// the same data again for every test.
class SuiteBuiltData
{
public:
    // Builds the data into <folder>/Data with the builder's further options; nothing when grum or the builder is
    // not built.
    void Build(const std::string& options = "")
    {
        if (!FileExists(kGrumProgram) || !FileExists(kDataBuilderProgram))
            return;
        m_Folder = std::make_unique<TempFolder>("grum-suite-data");
        m_Built = RunCommand(kDataBuilderCommand + " " + options + " --out '" + *m_Folder / "Data" + "'");
    }
    void Remove() { m_Folder.reset(); }

    // Whether the programs were there to build with; then `Built` says how the build went.
    bool Programs() const { return m_Folder != nullptr; }
    const RunResult& Built() const { return m_Built; }
    std::string Data() const { return *m_Folder / "Data"; }
    const TempFolder& Folder() const { return *m_Folder; }

private:
    std::unique_ptr<TempFolder> m_Folder;
    RunResult m_Built{-1, ""};
};
