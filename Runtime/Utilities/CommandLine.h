#pragma once

#include <string>
#include <vector>

// The process's command line, kept from the shell's start to the engine's shutdown. Flags are written "-name"
// and compared ignoring ASCII case; a value is any argument that does not start with "-".

void SetupArgv(int argc, const char** argv);
// At the end of the engine's shutdown: the copies go, and a query answers as for an empty command line (no
// argument, an interactive session) until the next SetupArgv.
void CleanupArgv();
bool HasArgument(const std::string& name);
std::vector<std::string> GetArgumentValues(const std::string& name);
std::string GetFirstArgumentValue(const std::string& name);
int GetArgc();
const char** GetArgv();
// False when "batchmode" or "automated" was given.
bool IsInteractiveSession();

std::string GetPrefString(const std::string& key);
void SetPrefString(const std::string& key, const std::string& value);
// "yes" is true and "no" false, exactly; any other text gives the default.
bool GetPrefYesNo(const std::string& key, bool defaultValue);
void SetPrefYesNo(const std::string& key, bool value);
