#include "Runtime/Core/DelayedCallManager.h"
#include "Runtime/Core/Input/InputManager.h"
#include "Runtime/Core/TagManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Tools/DataBuilder/DataBuild.h"
#include "Tools/DataBuilder/DataContent.h"

namespace
{
void AddInputManager(DataBuild& build)
{
    build.Create<InputManager>(kMainDataFile)->MakeDefaultAxes();
}

// The tag manager stores the process-wide tag and layer tables, so those are set up first.
void AddTagManager(DataBuild& build)
{
    RegisterDefaultTagsAndLayers();
    TagManager* manager = build.Create<TagManager>(kMainDataFile);
    manager->SetSortingLayers({SortingLayerEntry{"Default", 0, 0}});
}

void AddTimeManager(DataBuild& build)
{
    build.Create<TimeManager>(kMainDataFile)->MakeDefaultSettings();
}

void AddDelayedCallManager(DataBuild& build)
{
    build.Create<DelayedCallManager>(kMainDataFile);
}
} // namespace

void AddGlobalManagers(DataBuild& build)
{
    AddInputManager(build);
    AddTagManager(build);
    AddTimeManager(build);
    AddDelayedCallManager(build);
}

void AddAllContent(DataBuild& build)
{
    AddGlobalManagers(build);
    AddFirstLevel(build);
}
