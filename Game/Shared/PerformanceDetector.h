#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"
#include "Platform/ScriptRuntime/EnumTable.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
template <class T>
class List;
}
namespace OrrinEngine
{
class TextAsset;
}

// Decides once per launch how much the device can take: a fallback record first, then the entries of a JSON
// configuration matched against the device model and its hardware, then a frame-rate measurement
// over a cloud of test objects for what is still open. Each resolved value is applied to the engine at once and
// stored in the preferences. The loading sequence waits for isComplete, which always comes: a missing
// configuration, one without entries, a measurement that cannot run or a bad value end detection with the values
// held.

namespace Game
{

#define GRUM_ENUM_PerformanceLevel(ENTRY) \
    ENTRY(UNKNOWN, 0)                     \
    ENTRY(LOW, 1)                         \
    ENTRY(MEDIUM, 2)                      \
    ENTRY(HIGH, 3)
enum class PerformanceLevel : int32_t
{
    GRUM_ENUM_PerformanceLevel(SCRIPT_ENUM_VALUE)
};

#define GRUM_ENUM_PerformanceSetting(ENTRY) \
    ENTRY(PERFORMANCE_LEVEL, 1)             \
    ENTRY(TARGET_FRAMERATE, 2)              \
    ENTRY(QUALITY_LEVEL, 4)                 \
    ENTRY(LOD_BIAS, 8)
enum class PerformanceSetting : int32_t
{
    GRUM_ENUM_PerformanceSetting(SCRIPT_ENUM_VALUE)
};

SCRIPT_ENUM(PerformanceLevel);
SCRIPT_ENUM(PerformanceSetting);

#define GRUM_ENUM_PerformanceThresholdMode(ENTRY) \
    ENTRY(DestroyOnAwake, 0) \
    ENTRY(DestroyOnStart, 1) \
    ENTRY(DisableOnStart, 2)
enum class PerformanceThresholdMode : int32_t
{
    GRUM_ENUM_PerformanceThresholdMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(PerformanceThresholdMode);

using JsonEntry = System::Collections::Generic::Dictionary<System::String*, System::Object*>;

class PerformanceDetector : public SingletonScriptBehaviour<PerformanceDetector>
{
    SCRIPT_CLASS(PerformanceDetector)
public:
    // The fallback record, serialised on the detector.
    class Settings : public System::Object
    {
        SCRIPT_CLASS(Settings)
    public:
        Settings() {}
        PerformanceLevel performance = PerformanceLevel::UNKNOWN;
        int32_t qualityLevel = 0;
        float lodBias = 0;
        int32_t targetFPS = 60;
    };

    PerformanceDetector();

    void calculatePerformanceLevel();
    bool get_isComplete() { return _isComplete; }
    // Setting true while incomplete runs the completion step first.
    void set_isComplete(bool value);
    PerformanceLevel get_performanceLevel() { return m_performanceLevel; }
    void set_performanceLevel(PerformanceLevel value) { m_performanceLevel = value; }
    int32_t get_qualityLevel() { return m_qualityLevel; }
    void set_qualityLevel(int32_t value) { m_qualityLevel = value; }
    float get_lodBias() { return m_lodBias; }
    void set_lodBias(float value) { m_lodBias = value; }
    int32_t get_targetFPS() { return m_targetFPS; }
    void set_targetFPS(int32_t value) { m_targetFPS = value; }
    float get_profiledFPS() { return m_profiledFPS; }
    void set_profiledFPS(float value) { m_profiledFPS = value; }

    // The first value found for a setting wins; the last open one completes detection before it is stored.
    void applySetting(PerformanceSetting setting, System::Object* value);
    void applySettingsConfig(JsonEntry* entry);
    void extractDeviceOrCapabilitySettings();
    void resolveSettingsDeviceSpec(JsonEntry* entry);
    void calculateProfiledSettings();
    void Update();
    void resolveSettingsProfile();
    void onDetectionComplete();
    void loadSavedSettings(System::String* version);
    System::String* fetchDeviceModel();
    int32_t androidApiVersion() { return 0; }

    OrrinEngine::TextAsset* _config = nullptr;
    OrrinEngine::GameObject* _profileGO = nullptr;
    int32_t _profileInstanceCount = 0;
    float _profileInterval = 0;
    Settings* fallbackSetting = nullptr;
    System::Collections::Generic::List<System::Object*>* _saveData = nullptr;
    int32_t _outstandingSettings = 0;
    float _profileTimer = 0;
    float _accumulatedTime = 0;
    int32_t _framesProfiled = 0;
    bool _isComplete = false;
    PerformanceLevel m_performanceLevel = PerformanceLevel::UNKNOWN;
    int32_t m_qualityLevel = 0;
    float m_lodBias = 0;
    int32_t m_targetFPS = 0;
    float m_profiledFPS = 0;

private:
    // The conditions of a "hardware" filter, in their order; false at the first that fails.
    bool HardwareFiltersHold(JsonEntry* hardware);
    void ApplyEngineValues();
    void CompleteWithHeldValues();
};

// Removes or disables its object on devices below a performance level.
class PerformanceThreshold : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(PerformanceThreshold)
public:
    using Mode = PerformanceThresholdMode;

    PerformanceThreshold() {}
    void Awake();
    void Start();

    PerformanceLevel _minimumLevel = PerformanceLevel::UNKNOWN;
    Mode _mode = Mode::DestroyOnAwake;

private:
    bool IsBelowMinimum();
};

}
