/*
 * Holds the quality levels of the build, picks the current one and hands its values to the rest of
 * the player. On load the remembered preference replaces the stored index; the index is clamped
 * and the level applied. Later changes of level or LOD bias go through the same ApplySettings,
 * which fills one shared record, calls the texture hook when one is set and, only if asked, has
 * the screen rebuilt. The list may arrive empty, so code that needs a current level first makes
 * sure that one exists and then clamps the index.
 */
#include "Runtime/Misc/QualitySettings.h"

#include <algorithm>

#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/ScriptPlatformServices.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/PlayerPrefs.h"

IMPLEMENT_OBJECT_CLASS(QualitySettings)

namespace
{
constexpr uint32_t kLevelMetaFlags = 0x800;
constexpr uint32_t kSoftVegetationMetaFlags = 0x801;
// Index of "Good" in the built-in list. EnsureOneLevel also uses it to pick the repair level, so
// the list must keep more than three entries.
constexpr int kDefaultCurrentQuality = 3;

// Shared by the whole process, not owned by the manager object: it keeps the last applied values
// until the next apply or reset.
AppliedQualityValues s_Applied;
QualityTextureApply s_TextureApply = nullptr;

// Leaves shadowProjection and maximumLODLevel at the defaults of the struct. Many neighbouring
// parameters are plain ints, so two swapped arguments still compile.
QualitySetting MakeLevel(const char* name, int pixelLights, int shadows, int shadowResolution, int cascades,
                         float shadowDistance, int blendWeights, int textureQuality, int anisotropic,
                         int antiAliasing, bool softParticles, bool softVegetation, int vSync, float lodBias,
                         int raycastBudget)
{
    QualitySetting level;
    level.name = name;
    level.pixelLightCount = pixelLights;
    level.shadows = shadows;
    level.shadowResolution = shadowResolution;
    level.shadowCascades = cascades;
    level.shadowDistance = shadowDistance;
    level.blendWeights = blendWeights;
    level.textureQuality = textureQuality;
    level.anisotropicTextures = anisotropic;
    level.antiAliasing = antiAliasing;
    level.softParticles = softParticles;
    level.softVegetation = softVegetation;
    level.vSyncCount = vSync;
    level.lodBias = lodBias;
    level.particleRaycastBudget = raycastBudget;
    return level;
}

// Anti-aliasing takes only the sample counts the surfaces support.
int SnapAntiAliasing(int value)
{
    // Rounds down to 0, 2, 4 or 8: 1 gives 0, 3 gives 2, 6 gives 4 and 16 gives 8.
    if (value <= 1)
        return 0;
    if (value < 4)
        return 2;
    if (value < 8)
        return 4;
    return 8;
}

// Cascades and bone weights take 1, 2 or 4.
int SnapToOneTwoFour(int value)
{
    // Clamping first leaves 3 as the one value to move: 0 becomes 1, 9 becomes 4 and 3 drops to 2.
    value = std::clamp(value, 1, 4);
    return value == 3 ? 2 : value;
}

void BringIntoRange(QualitySetting& level)
{
    level.pixelLightCount = std::max(level.pixelLightCount, 0);
    level.shadows = std::clamp(level.shadows, 0, 2);
    level.shadowResolution = std::clamp(level.shadowResolution, 0, 3);
    level.shadowProjection = std::clamp(level.shadowProjection, 0, 1);
    level.shadowCascades = SnapToOneTwoFour(level.shadowCascades);
    level.antiAliasing = SnapAntiAliasing(level.antiAliasing);
    // The negated test also catches NaN, which fails every comparison and would slip through a
    // plain "less than zero" check. The LOD bias below is tested the same way.
    if (!(level.shadowDistance >= 0.0f))
        level.shadowDistance = 0.0f;
    level.blendWeights = SnapToOneTwoFour(level.blendWeights);
    level.textureQuality = std::clamp(level.textureQuality, 0, 10);
    level.anisotropicTextures = std::clamp(level.anisotropicTextures, 0, 3);
    level.vSyncCount = std::clamp(level.vSyncCount, 0, 2);
    if (!(level.lodBias > 0.0f))
        level.lodBias = 0.0f;
    level.maximumLODLevel = std::clamp(level.maximumLODLevel, 0, 7);
}

// Needs a count of at least 1: with 0, an index of 0 or more would come out as -1. Callers run
// EnsureOneLevel first.
int ClampIndex(int index, int count)
{
    return index < 0 ? 0 : std::min(index, count - 1);
}
} // namespace

// The order of the calls is the order of the fields in the stored data, so a field moved here no
// longer matches data already written.
template <class TransferFunction>
void QualitySetting::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    transfer.Transfer(name, "name", kLevelMetaFlags);
    transfer.Transfer(pixelLightCount, "pixelLightCount", kLevelMetaFlags);
    transfer.Transfer(shadows, "shadows", kLevelMetaFlags);
    transfer.Transfer(shadowResolution, "shadowResolution", kLevelMetaFlags);
    transfer.Transfer(shadowProjection, "shadowProjection", kLevelMetaFlags);
    transfer.Transfer(shadowCascades, "shadowCascades", kLevelMetaFlags);
    transfer.Transfer(shadowDistance, "shadowDistance", kLevelMetaFlags);
    transfer.Transfer(blendWeights, "blendWeights", kLevelMetaFlags);
    transfer.Transfer(textureQuality, "textureQuality", kLevelMetaFlags);
    transfer.Transfer(anisotropicTextures, "anisotropicTextures", kLevelMetaFlags);
    transfer.Transfer(antiAliasing, "antiAliasing", kLevelMetaFlags);
    transfer.Transfer(softParticles, "softParticles", kLevelMetaFlags);
    transfer.Transfer(softVegetation, "softVegetation", kSoftVegetationMetaFlags);
    // The two bools before this are narrower than the int that follows, so the stream is aligned
    // again before reading or writing goes on.
    transfer.Align();
    transfer.Transfer(vSyncCount, "vSyncCount", kLevelMetaFlags);
    transfer.Transfer(lodBias, "lodBias", kLevelMetaFlags);
    transfer.Transfer(maximumLODLevel, "maximumLODLevel", kLevelMetaFlags);
    transfer.Transfer(particleRaycastBudget, "particleRaycastBudget", kLevelMetaFlags);
    transfer.Align();
}

std::vector<QualitySetting> BuildDefaultQualityLevels()
{
    return {
        MakeLevel("Fastest", 0, 0, 0, 1, 15, 1, 1, 0, 0, false, false, 0, 0.3f, 4),
        MakeLevel("Fast", 0, 0, 0, 1, 20, 2, 0, 0, 0, false, false, 0, 0.4f, 16),
        MakeLevel("Simple", 1, 1, 0, 1, 20, 2, 0, 1, 0, false, false, 0, 0.7f, 64),
        MakeLevel("Good", 2, 2, 1, 2, 40, 2, 0, 1, 0, false, true, 1, 1.0f, 256),
        MakeLevel("Beautiful", 3, 2, 2, 2, 70, 4, 0, 2, 2, true, true, 1, 1.5f, 1024),
        MakeLevel("Fantastic", 4, 2, 2, 4, 150, 4, 0, 2, 2, true, true, 1, 2.0f, 4096),
    };
}

const AppliedQualityValues& GetAppliedQualityValues()
{
    return s_Applied;
}

void ResetAppliedQualityValues()
{
    s_Applied = AppliedQualityValues();
}

// Only stores the hook. One set after a level was applied hears nothing until the next
// ApplySettings.
void SetQualityTextureApply(QualityTextureApply apply)
{
    s_TextureApply = apply;
}

QualitySettings::QualitySettings(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), currentQuality(0), strippedMaximumLODLevel(0)
{
}

QualitySettings::~QualitySettings() = default;

void QualitySettings::Reset()
{
    levels = BuildDefaultQualityLevels();
    currentQuality = kDefaultCurrentQuality;
}

// Adds a single level and leaves currentQuality alone, so an index of 3 is out of range until the
// caller clamps it to 0.
void QualitySettings::EnsureOneLevel()
{
    if (levels.empty())
        levels.push_back(BuildDefaultQualityLevels()[kDefaultCurrentQuality]);
}

void QualitySettings::CheckConsistency()
{
    EnsureOneLevel();
    for (QualitySetting& level : levels)
        BringIntoRange(level);
    currentQuality = ClampIndex(currentQuality, int(levels.size()));
}

// Repairs the list and the index before it answers, so it can change the object. The reference
// points into the vector and dies when the list is replaced or grows.
QualitySetting& QualitySettings::GetCurrent()
{
    EnsureOneLevel();
    currentQuality = ClampIndex(currentQuality, int(levels.size()));
    return levels[size_t(currentQuality)];
}

void QualitySettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // A data file always holds a level; an empty list (a damaged file) gets the repair level rather than
    // leaving every reader of the current level without one.
    EnsureOneLevel();
    // The store answers the default for an absent key and for a value that is not an integer.
    const int remembered = PlayerPrefs::GetInt(kGraphicsQualityPreferenceKey, currentQuality);
    // The preference may come from a build with more levels: a remembered 5 with three levels
    // gives 2. The clamped index is not written back here.
    currentQuality = ClampIndex(remembered, int(levels.size()));
    ApplySettings(-1, false);
}

// Being const, it cannot repair the list as GetCurrent does, so an index outside the list reads as
// no anti-aliasing.
int QualitySettings::GetCurrentAntiAliasing() const
{
    if (currentQuality < 0 || currentQuality >= int(levels.size()))
        return 0;
    return levels[size_t(currentQuality)].antiAliasing;
}

float QualitySettings::GetShadowDistance() const
{
    if (currentQuality < 0 || currentQuality >= int(levels.size()))
        return 0.0f;
    return levels[size_t(currentQuality)].shadowDistance;
}

std::vector<std::string> QualitySettings::GetQualityNames() const
{
    std::vector<std::string> names;
    names.reserve(levels.size());
    for (const QualitySetting& level : levels)
        names.push_back(level.name);
    return names;
}

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges)
{
    EnsureOneLevel();
    // Taken before the index changes, because ApplySettings compares the old level with the new
    // one.
    const int previous = currentQuality;
    currentQuality = ClampIndex(index, int(levels.size()));
    // Stores the clamped index, so the next load finds the level that was really chosen.
    PlayerPrefs::SetInt(kGraphicsQualityPreferenceKey, currentQuality);
    ApplySettings(previous, applyExpensiveChanges);
}

void QualitySettings::SetPixelLightCount(int count)
{
    GetCurrent().pixelLightCount = count;
}

void QualitySettings::SetLODBias(float bias)
{
    QualitySetting& level = GetCurrent();
    // An unchanged bias costs no new apply. NaN equals nothing, so it passes on and
    // CheckConsistency turns it into 0.
    if (level.lodBias == bias)
        return;
    level.lodBias = bias;
    CheckConsistency();
    ApplySettings(-1, false);
}

// The cheap values are applied on every call. A previousIndex of -1 means there is no old level to
// compare with, so the screen is left alone.
void QualitySettings::ApplySettings(int previousIndex, bool applyExpensiveChanges)
{
    const QualitySetting& level = GetCurrent();
    s_Applied.anisotropicTextures = level.anisotropicTextures;
    s_Applied.masterTextureLimit = level.textureQuality;
    if (s_TextureApply != nullptr)
        s_TextureApply(level.anisotropicTextures, level.textureQuality);
    s_Applied.lodBias = level.lodBias;
    // While playing, the levels the build stripped are never used.
    s_Applied.maximumLODLevel =
        IsPlaying() ? std::max(level.maximumLODLevel, strippedMaximumLODLevel) : level.maximumLODLevel;
    ++s_Applied.applyCount;

    if (!applyExpensiveChanges || previousIndex < 0 || previousIndex >= int(levels.size()))
        return;
    // Going from "Good" to "Beautiful" raises anti-aliasing from 0 to 2 and rebuilds the screen;
    // "Beautiful" to "Fantastic" keeps 2 samples and a vSync count of 1, so nothing is rebuilt.
    const QualitySetting& previous = levels[size_t(previousIndex)];
    if (previous.antiAliasing != level.antiAliasing || previous.vSyncCount != level.vSyncCount)
        ReapplyScreenResolution();
}

// The surface takes its sample count from the current level when it is rebuilt; asking for the same
// resolution again rebuilds it.
void QualitySettings::ReapplyScreenResolution()
{
    // Counts the request even when no screen callback is installed.
    ++s_Applied.screenReapplyCount;
    const ScriptScreen& screen = GetScriptPlatformServices().screen;
    if (screen.requestResolution)
        screen.requestResolution(screen.width, screen.height, screen.fullScreen, screen.refreshRate);
}

template <class TransferFunction>
void QualitySettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(5);
    // The quoted names belong to the stored data and differ from the member names, so renaming a
    // member must leave them as they are.
    transfer.Transfer(currentQuality, "m_CurrentQuality", kLevelMetaFlags);
    transfer.Transfer(levels, "m_QualitySettings", kLevelMetaFlags);
    transfer.Transfer(strippedMaximumLODLevel, "m_StrippedMaximumLODLevel");
}

IMPLEMENT_TRANSFER_FUNCTIONS(QualitySettings)

QualitySettings* GetQualitySettingsPtr()
{
    return static_cast<QualitySettings*>(GetManagerPointerFromSlot(kQualitySettingsSlot));
}

QualitySettings& GetQualitySettings()
{
    // Dereferences without a check, so the manager must already be in its slot; code that may run
    // earlier should test the pointer form.
    return *GetQualitySettingsPtr();
}

