#pragma once

#include <string>
#include <vector>

#include "Runtime/Core/GameManager.h"

// The key under which the chosen quality level outlives the process.
constexpr const char kGraphicsQualityPreferenceKey[] = "OrrinGraphicsQuality";

// One quality level: the rendering quality values the engine takes from the current level.
struct QualitySetting
{
    std::string name = "Fastest";
    int pixelLightCount = 0;
    // 0 none, 1 hard, 2 hard and soft.
    int shadows = 0;
    int shadowResolution = 0;
    int shadowProjection = 1;
    int shadowCascades = 1;
    float shadowDistance = 15.0f;
    int blendWeights = 1;
    // The global texture mip limit.
    int textureQuality = 1;
    // 0 off, 1 per texture, 2 forced on.
    int anisotropicTextures = 0;
    int antiAliasing = 0;
    bool softParticles = false;
    bool softVegetation = false;
    int vSyncCount = 0;
    float lodBias = 0.3f;
    int maximumLODLevel = 0;
    int particleRaycastBudget = 4;

    static const char* GetTypeString() { return "QualitySetting"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// The six built-in levels, "Fastest" to "Fantastic".
std::vector<QualitySetting> BuildDefaultQualityLevels();

// What the current level hands to the texture and level-of-detail code when it is applied; those read it from
// here when they are built. The screen is asked again for its resolution through the script screen service.
struct AppliedQualityValues
{
    int anisotropicTextures = 0;
    int masterTextureLimit = 0;
    float lodBias = 1.0f;
    int maximumLODLevel = 0;
    // Counts of applications and of screen-resolution requests, so callers can tell when something changed.
    int applyCount = 0;
    int screenReapplyCount = 0;
};
const AppliedQualityValues& GetAppliedQualityValues();
void ResetAppliedQualityValues();
// Hands an applied level's texture filtering mode and texture limit to the textures, which live in a module above
// this one; the module that sees both installs it (null: nothing is handed on).
using QualityTextureApply = void (*)(int anisotropicTextures, int masterTextureLimit);
void SetQualityTextureApply(QualityTextureApply apply);

// The ordered quality levels of the build and the index of the one in use (slot 11).
class QualitySettings : public GlobalGameManager
{
    DECLARE_OBJECT_CLASS(QualitySettings, GlobalGameManager, 47)
    DECLARE_TRANSFER_FUNCTIONS()

    // Starts with no levels; Reset (or the data file) gives them.
    QualitySettings(MemLabelId label, ObjectCreationMode mode);
    ~QualitySettings() override;

    void Reset() override;
    void CheckConsistency() override;
    // Restores the remembered level from the preferences and applies it.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    // 0 when the current level is outside the list.
    int GetCurrentAntiAliasing() const;
    float GetShadowDistance() const;
    std::vector<std::string> GetQualityNames() const;
    int GetCurrentIndex() const { return currentQuality; }
    // The current level; an empty list first receives the repair level ("Good").
    QualitySetting& GetCurrent();

    // Clamps the index to the list, remembers it in the preferences (on every call) and applies the change.
    void SetQualityLevel(int index, bool applyExpensiveChanges);
    // Stored unchecked; nothing is applied.
    void SetPixelLightCount(int count);
    // A changed bias is stored, every level is brought into range, and the level is applied.
    void SetLODBias(float bias);
    // Pushes the current level to the engine; previousIndex -1 means no previous level to compare.
    void ApplySettings(int previousIndex, bool applyExpensiveChanges);

    std::vector<QualitySetting> levels;
    int currentQuality;
    int strippedMaximumLODLevel;

private:
    void EnsureOneLevel();
    void ReapplyScreenResolution();
};

// Slot 11; null before the managers are preloaded.
QualitySettings* GetQualitySettingsPtr();
QualitySettings& GetQualitySettings();
