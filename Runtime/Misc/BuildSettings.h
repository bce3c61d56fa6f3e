#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/GameManager.h"

// What the player build holds and was built for: the levels in build order, the capabilities rendering and
// the script API consult, the content's version and the serialization hash of every run-time class, against
// which asset bundles are checked. Level 0 lives in "mainData", level n in "level<n-1>".
class BuildSettings : public GlobalGameManager
{
    DECLARE_OBJECT_CLASS(BuildSettings, GlobalGameManager, 141)
    DECLARE_TRANSFER_FUNCTIONS()

    using ClassHashes = std::vector<std::pair<int32_t, uint32_t>>;

    BuildSettings(MemLabelId label, ObjectCreationMode mode);
    ~BuildSettings() override;

    // Builds the level file names; a build without levels gets level 0, an empty path in "mainData".
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    int GetLevelCount() const { return int(levels.size()); }
    // The first level whose short name matches, ASCII case ignored; -1 when none does.
    int GetLevelIndex(const std::string& name) const;
    // "" outside the list.
    std::string GetLevelPathName(int index) const;
    // The data file of the level; "" outside the list or before AwakeFromLoad.
    std::string GetLevelFileName(int index) const;
    // The path's last part without its extension; "" outside the list.
    std::string GetLevelName(int index) const;
    // The stored hash of exactly that class; 0 when the table has none.
    uint32_t GetRuntimeClassHash(int classID) const;
    uint32_t GetNumericVersion() const { return m_NumericVersion; }

    std::vector<std::string> levels;
    bool hasRenderTexture;
    bool hasShadows;
    bool hasSoftShadows;
    bool hasLocalLightShadows;
    bool enableDynamicBatching;
    bool isDebugBuild;
    bool usesOnMouseEvents;
    bool hasOculusPlugin;
    std::string version;
    // Sorted by class ID when written; read back as stored.
    ClassHashes runtimeClassHashes;

private:
    // Kept in place through a read and a write, never interpreted.
    uint8_t m_ReservedByte;
    uint8_t m_ReservedBytes[5];
    uint8_t m_ReservedFlag;
    std::string m_ReservedText;

    std::vector<std::string> m_LevelFileNames;
    uint32_t m_NumericVersion;
};

// Slot 10; null before the managers are preloaded.
BuildSettings* GetBuildSettingsPtr();
BuildSettings& GetBuildSettings();

// What the build lets the renderers use; everything while no build settings are loaded.
bool BuildAllowsShadows(bool pointOrSpotLight);
bool BuildAllowsSoftShadows();
bool BuildAllowsRenderTextures();

// The data file of level 0, "mainData", and of level n, "level<n-1>".
std::string LevelDataFileName(int levelIndex);

// The version text the engine writes into new data.
constexpr const char kEngineVersion[] = "10.0.0f1";
