#pragma once

#include <string>
#include <vector>

#include "Runtime/Core/GameManager.h"

// What the data builder knew about the build: the level list, whether scripts use mouse events, and the
// engine version that wrote the data.
class BuildSettings : public GlobalGameManager
{
    DECLARE_OBJECT_CLASS(BuildSettings, GlobalGameManager, 141)
    DECLARE_TRANSFER_FUNCTIONS()

    BuildSettings(MemLabelId label, ObjectCreationMode mode);
    ~BuildSettings() override;

    void Reset() override;

    int GetLevelCount() const { return int(levels.size()); }
    // -1 when no level has that name (the path's file name without folders and extension, or the path).
    int GetLevelIndex(const std::string& name) const;
    // "" outside the list.
    std::string GetLevelPathName(int index) const;
    std::string GetLevelName(int index) const;
    // The version text as one comparable number.
    uint32_t GetNumericVersion() const;

    std::vector<std::string> levels;
    bool usesOnMouseEvents;
    std::string version;
};

// Slot 10; null before the managers are preloaded.
BuildSettings* GetBuildSettingsPtr();
BuildSettings& GetBuildSettings();

// The version text the engine writes into new data.
constexpr const char kEngineVersion[] = "10.0.0f1";
