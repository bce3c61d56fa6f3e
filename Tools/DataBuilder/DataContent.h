#pragma once

#include <string>

class DataBuild;

// The content of the player's data, one function per kind of content. Each class that the game needs at run
// time adds a small function of its own to the list of its kind.

// The global managers in "mainData".
void AddGlobalManagers(DataBuild& build);
// The built-in resource files ("orrin default resources", "Resources/orrin_builtin_extra").
void AddBuiltinResources(DataBuild& build);
// The first level: its scene lives in "mainData", its shared assets in "sharedassets0.assets".
void AddFirstLevel(DataBuild& build);

// Everything above, in file order, then the content functions of the other subsystems. A subsystem adds
// its function's declaration here and one call line at the end of AddAllContent.
void AddAllContent(DataBuild& build);

// The resource manager in "mainData" and the assets scripts load by path ("resources.assets").
void AddResources(DataBuild& build);

// The first level's script behaviours (after the script manager and the first level).
void AddScriptBehaviourContent(DataBuild& build);
// The quality levels of the global quality settings (after the global managers).
void AddQualityLevels(DataBuild& build);

// The shell's text files beside the data files: the information dictionary "Info.txt" and the ad provider's
// settings "AdProvider.txt".
bool WriteInfoDictionary(const std::string& folder);
