#pragma once

#include <string>
#include <vector>

class DataBuild;
class ScriptAsset;
class ScriptBehaviour;
class ScriptingManager;

// The script world in the player's data: the script manager in "mainData" with the assemblies the game
// consists of, and the script assets that name the game's script classes.

// The engine's script assembly comes first; the game's assemblies follow it.
extern const std::vector<std::string> kScriptAssemblyNames;

// The manager goes first: every script asset added later enters its registry.
ScriptingManager* AddScriptingManager(DataBuild& build, const std::vector<std::string>& assemblyNames);
// A script asset (named after its class) in the file; null until the manager exists.
ScriptAsset* AddScriptAsset(DataBuild& build, const std::string& fileName, const std::string& className,
                            const std::string& nameSpace, const std::string& assemblyName, int executionOrder = 0);

// A game object of the first level with one script behaviour of the asset's class; null when either fails.
ScriptBehaviour* AddScriptedGameObject(DataBuild& build, const char* name, ScriptAsset* script, bool enabled);

// The default content: the manager with kScriptAssemblyNames.
void AddScriptingContent(DataBuild& build);
