#include "Runtime/Core/DelayedCallManager.h"
#include "Runtime/Core/Input/InputManager.h"
#include "Runtime/Core/TagManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Core/TimeManager.h"
#include "Tools/DataBuilder/DataBuild.h"
#include "Tools/DataBuilder/DataContent.h"
#include "Tools/DataBuilder/ScriptingContent.h"

namespace
{
// The five managers the player preloads before graphics come first.
void AddPlayerSettings(DataBuild& build)
{
    build.Create<PlayerSettings>(kMainDataFile);
}

// Level 0 is "mainData" itself.
void AddBuildSettings(DataBuild& build)
{
    BuildSettings* settings = build.Create<BuildSettings>(kMainDataFile);
    settings->levels = {kMainDataFile};
}

void AddGraphicsSettings(DataBuild& build)
{
    build.Create<GraphicsSettings>(kMainDataFile);
}

void AddQualitySettings(DataBuild& build)
{
    build.Create<QualitySettings>(kMainDataFile);
}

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
    AddPlayerSettings(build);
    AddInputManager(build);
    AddBuildSettings(build);
    AddGraphicsSettings(build);
    AddQualitySettings(build);
    AddTagManager(build);
    AddTimeManager(build);
    AddDelayedCallManager(build);
    AddScriptingContent(build);
}

// The built-in resource files the player maps at start-up; the resources themselves are added by the
// classes that own them.
void AddBuiltinResources(DataBuild& build)
{
    build.GetFile(kDefaultResourcesFile);
    build.GetFile(kBuiltinExtraResourcesFile);
}

void AddAllContent(DataBuild& build)
{
    AddGlobalManagers(build);
    AddBuiltinResources(build);
    AddFirstLevel(build);
    // Content of the other subsystems: one call line each, below this one.
    AddScriptBehaviourContent(build);
    AddResources(build);
    AddQualityLevels(build);
}
