#include "Runtime/GfxThreaded/GfxCommandCodec.h"

namespace
{
struct GfxCommandRunnerRow
{
    int32_t number;
    GfxCommandRunner run;
};

constexpr GfxCommandRunnerRow kGfxCommandRunnerRows[] = {
#define GFX_COMMAND_RUNNER_ROW(number, name, payload, write, run) {number, &GfxCommands::run},
    GFX_COMMAND_TABLE(GFX_COMMAND_RUNNER_ROW)
#undef GFX_COMMAND_RUNNER_ROW
};

// The readers by number, from the first to the last number of the table.
struct GfxCommandRunnerIndex
{
    GfxCommandRunner at[kGfxCommandLast - kGfxCommandFirst + 1] = {};
};

constexpr GfxCommandRunnerIndex MakeGfxCommandRunnerIndex()
{
    GfxCommandRunnerIndex index;
    for (const GfxCommandRunnerRow& row : kGfxCommandRunnerRows)
    {
        GfxCommandRunner& slot = index.at[row.number - kGfxCommandFirst];
        // Evaluated while compiling: two rows of one number do not build.
        if (slot != nullptr)
            throw "two rows of the command table share a number";
        slot = row.run;
    }
    return index;
}

constexpr GfxCommandRunnerIndex kGfxCommandRunnerIndex = MakeGfxCommandRunnerIndex();
} // namespace

GfxCommandRunner FindGfxCommandRunner(int32_t id)
{
    if (id < kGfxCommandFirst || id > kGfxCommandLast)
        return nullptr;
    return kGfxCommandRunnerIndex.at[id - kGfxCommandFirst];
}
