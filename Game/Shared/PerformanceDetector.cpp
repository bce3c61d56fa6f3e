/*
 * Works out performance settings for the running device, hands them to the engine and PlayerPrefs,
 * and removes or disables objects meant for stronger devices. calculatePerformanceLevel seeds
 * fallback values, then tries device and hardware filters; if settings stay open it can start a
 * measurement that Update times and resolveSettingsProfile evaluates. These stages feed
 * applySetting, where the bit mask _outstandingSettings lets one value through per setting.
 * Completion goes through onDetectionComplete, which releases the entries, so a walk over them
 * must hold its own reference. PerformanceThreshold reads the resulting level and therefore
 * depends on detection having set it.
 */
#include "Game/Shared/PerformanceDetector.h"

#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "Game/Shared/Json.h"
#include "Game/Shared/JsonTypes.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Convert.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Assets/TextAsset.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/RenderSettings.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/PlayerPrefs.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Services/Screen.h"
#include "ScriptApi/Services/SystemInfo.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace Game
{

using ScriptRuntime::Ref;
using System::String;

namespace
{
String* PerfKey(const char* text)
{
    return String::New(text);
}

// The JSON member of that key as an object, or null when absent or of another kind.
JsonObject* PerfObjectMember(JsonObject* object, const char* key)
{
    System::Object* value = nullptr;
    if (!object->TryGetValue(PerfKey(key), value))
        return nullptr;
    return ScriptRuntime::As<JsonObject>(value);
}

// Same contract as PerfObjectMember, for arrays: a member of another kind reads as null, so
// callers treat it like a missing one.
JsonArray* PerfListMember(JsonObject* object, const char* key)
{
    System::Object* value = nullptr;
    if (!object->TryGetValue(PerfKey(key), value))
        return nullptr;
    return ScriptRuntime::As<JsonArray>(value);
}

bool PerfHas(JsonObject* object, const char* key)
{
    return object->ContainsKey(PerfKey(key));
}

// Null can mean an absent key or a JSON null; callers that must tell the two apart ask PerfHas as
// well.
System::Object* PerfMember(JsonObject* object, const char* key)
{
    System::Object* value = nullptr;
    object->TryGetValue(PerfKey(key), value);
    return value;
}

String* PerfLevelName(PerformanceLevel level)
{
    return System::Enum::GetName(ScriptRuntime::ClassOf<PerformanceLevel>(), int64_t(level));
}

// The order in which one entry's settings are applied. The level comes first, so when a single
// entry resolves all four, m_performanceLevel is already stored by the time LOD_BIAS closes the
// last bit and onDetectionComplete reports the level.
const PerformanceSetting kPerfSettingsInOrder[] = {PerformanceSetting::PERFORMANCE_LEVEL,
                                                   PerformanceSetting::TARGET_FRAMERATE,
                                                   PerformanceSetting::QUALITY_LEVEL, PerformanceSetting::LOD_BIAS};

// The enum name serves both as the PlayerPrefs key and as the member name inside an entry's
// "settings" object, so renaming an enum entry breaks saved values and configurations alike.
String* PerfSettingName(PerformanceSetting setting)
{
    return System::Enum::GetName(ScriptRuntime::ClassOf<PerformanceSetting>(), int64_t(setting));
}

// Picks up the exception currently being handled, so it belongs inside a catch block.
void PerfLogException()
{
    OrrinEngine::Debug::LogException(ScriptRuntime::CurrentExceptionAsScriptException());
}
}

// Gives the detector a record from the start, because calculatePerformanceLevel reads the fallback
// without a null test.
PerformanceDetector::PerformanceDetector() : fallbackSetting(ScriptRuntime::New<Settings>())
{
}

// The completion step runs before the flag changes, and only on the step from false to true, so
// setting true twice does not repeat it. Setting false clears the flag alone and reopens no
// setting.
void PerformanceDetector::set_isComplete(bool value)
{
    if (value && !_isComplete)
        onDetectionComplete();
    _isComplete = value;
}

// Runs the stages in order of cost and leaves either with detection complete or with _profileTimer
// above zero, in which case Update finishes the job.
void PerformanceDetector::calculatePerformanceLevel()
{
    // With all bits set, the four fallback calls below clear only the low four and leave -16. The
    // mask never reaches 0, so the fallback alone cannot trigger completion.
    _outstandingSettings = -1;
    _profileTimer = 0;
    Ref<Settings> fallback(fallbackSetting);
    // Every step applies all three engine values: without the fallback's in place first, the first step would
    // switch the engine to quality level 0 and back.
    m_qualityLevel = fallback->qualityLevel;
    m_lodBias = fallback->lodBias;
    m_targetFPS = fallback->targetFPS;
    // The fallback goes through applySetting too, so PlayerPrefs hold a full set of values even if
    // nothing later matches.
    applySetting(PerformanceSetting::PERFORMANCE_LEVEL, reinterpret_cast<System::Object*>(PerfLevelName(fallback->performance)));
    applySetting(PerformanceSetting::QUALITY_LEVEL, ScriptRuntime::Box<int32_t>(fallback->qualityLevel));
    applySetting(PerformanceSetting::LOD_BIAS, ScriptRuntime::Box<float>(fallback->lodBias));
    applySetting(PerformanceSetting::TARGET_FRAMERATE, ScriptRuntime::Box<int32_t>(fallback->targetFPS));
    // 15 is 1 + 2 + 4 + 8, one bit per PerformanceSetting. This reopens all four, so that
    // configuration values may replace the fallback once each.
    _outstandingSettings = 15;

    try
    {
        if (OrrinEngine::Object::op_Implicit(_config))
        {
            auto* root = ScriptRuntime::As<JsonObject>(Json::Deserialize(_config->get_text()));
            if (JsonArray* entries = root ? PerfListMember(root, "d") : nullptr)
            {
                // Must be set before the two calls below, and stays set during a measurement
                // because resolveSettingsProfile walks the same entries when the time is up.
                _saveData = entries;
                extractDeviceOrCapabilitySettings();
                calculateProfiledSettings();
            }
        }
    }
    catch (const ScriptRuntime::ScriptException&)
    {
        // A bad value in the configuration ends detection with what is resolved so far.
        PerfLogException();
        // A timer of zero makes the check below complete detection instead of leaving it to
        // Update.
        _profileTimer = 0;
    }
    // Without a configuration, entries or a measurement running, nothing else would complete detection, and
    // the loading sequence waits for it.
    if (!_isComplete && _profileTimer <= 0)
        CompleteWithHeldValues();
}

// Ends detection while settings may still be open; those keep the values last held, normally the
// fallback's. Calling it again is harmless, since onDetectionComplete is skipped once the flag is
// set.
void PerformanceDetector::CompleteWithHeldValues()
{
    if (!_isComplete)
        onDetectionComplete();
    _isComplete = true;
}

// Closes the setting's bit, then converts, stores and applies the value. For example, with the
// mask at 15, TARGET_FRAMERATE (2) leaves 13; a second frame rate finds 13 & 2 equal to 0 and is
// ignored. A value that cannot be converted raises to the caller, and for configuration values the
// catch blocks in calculatePerformanceLevel and Update end detection.
void PerformanceDetector::applySetting(PerformanceSetting setting, System::Object* value)
{
    const int32_t bit = int32_t(setting);
    if ((_outstandingSettings & bit) == 0)
        return;
    _outstandingSettings &= ~bit;
    // Completion clears _saveData, so a caller walking the entries cannot rely on that field after
    // this call.
    if (_outstandingSettings == 0 && !_isComplete)
        onDetectionComplete();
    _isComplete = _outstandingSettings == 0;

    switch (setting)
    {
    case PerformanceSetting::PERFORMANCE_LEVEL:
        // Going through text accepts the level by name, which is the form found in PlayerPrefs and
        // produced by the fallback call.
        m_performanceLevel = ScriptRuntime::ParseEnum<PerformanceLevel>(System::Convert::ToString(value));
        // Stored by name and not by number, so that loadSavedSettings can hand the string straight
        // back to applySetting.
        OrrinEngine::PlayerPrefs::SetString(PerfSettingName(setting), PerfLevelName(m_performanceLevel));
        break;
    case PerformanceSetting::TARGET_FRAMERATE:
        m_targetFPS = System::Convert::ToInt32(value);
        OrrinEngine::PlayerPrefs::SetInt(PerfSettingName(setting), m_targetFPS);
        break;
    case PerformanceSetting::QUALITY_LEVEL:
        m_qualityLevel = System::Convert::ToInt32(value);
        OrrinEngine::PlayerPrefs::SetInt(PerfSettingName(setting), m_qualityLevel);
        break;
    case PerformanceSetting::LOD_BIAS:
        m_lodBias = System::Convert::ToSingle(value);
        OrrinEngine::PlayerPrefs::SetFloat(PerfSettingName(setting), m_lodBias);
        break;
    }
    ApplyEngineValues();
}

// Pushes all three held values whichever one changed. The quality level goes first so that the LOD
// bias held here has the last word over anything the level switch brings with it.
void PerformanceDetector::ApplyEngineValues()
{
    OrrinEngine::QualitySettings::SetQualityLevel(m_qualityLevel, true);
    OrrinEngine::QualitySettings::set_lodBias(m_lodBias);
    OrrinEngine::Application::set_targetFrameRate(m_targetFPS);
}

// Offers each setting the entry names to applySetting and leaves the others open for later
// entries. A null entry raises; a missing "settings" object is skipped.
void PerformanceDetector::applySettingsConfig(JsonEntry* entry)
{
    JsonObject* settings = PerfObjectMember(ScriptRuntime::NullCheck(entry), "settings");
    if (!settings)
        return;
    for (PerformanceSetting setting : kPerfSettingsInOrder)
    {
        System::Object* value = nullptr;
        if (settings->TryGetValue(PerfSettingName(setting), value))
            applySetting(setting, value);
    }
}

// Earlier entries take priority because applySetting keeps the first value. If entry one sets
// quality 2 and entry two sets quality 5 and an LOD bias, the second adds only its bias. Entries
// should therefore run from specific to general.
void PerformanceDetector::extractDeviceOrCapabilitySettings()
{
    // Completion drops the entries while they are walked; the walk keeps its own reference.
    JsonArray* entries = _saveData;
    if (_isComplete || !entries)
        return;
    // An element that is not an object becomes null here, and resolveSettingsDeviceSpec skips it.
    // The mask test stops the walk as soon as no setting is open.
    for (int32_t i = 0; i < entries->get_Count() && _outstandingSettings != 0; ++i)
        resolveSettingsDeviceSpec(ScriptRuntime::As<JsonObject>(entries->get_Item(i)));
}

// Applies the entry when a filter names this device model or when a "hardware" filter holds.
// Filters are taken in order, and the first failing hardware filter rejects the rest of the entry,
// including device lists in later filters. "profile" filters are ignored here and left to
// resolveSettingsProfile.
void PerformanceDetector::resolveSettingsDeviceSpec(JsonEntry* entry)
{
    if (!entry || !PerfHas(entry, "filters") || !PerfHas(entry, "settings"))
        return;
    JsonArray* filters = PerfListMember(entry, "filters");
    if (!filters)
        return;
    String* model = fetchDeviceModel();
    for (int32_t f = 0; f < filters->get_Count(); ++f)
    {
        JsonObject* filter = ScriptRuntime::As<JsonObject>(filters->get_Item(f));
        if (!filter)
            continue;
        if (JsonArray* devices = PerfListMember(filter, "devices"))
        {
            for (int32_t d = 0; d < devices->get_Count(); ++d)
            {
                String* name = ScriptRuntime::As<String>(devices->get_Item(d));
                // Model names match in full but without regard to case; one match in the list is
                // enough.
                if (name && String::Equals(name, model, System::StringComparison::OrdinalIgnoreCase))
                {
                    applySettingsConfig(entry);
                    return;
                }
            }
        }
        if (JsonObject* hardware = PerfObjectMember(filter, "hardware"))
        {
            if (!HardwareFiltersHold(hardware))
                return;
            // The loop may go on to further filters of this entry. Another match changes nothing,
            // because the bits of its settings are already closed.
            applySettingsConfig(entry);
            if (_isComplete)
                return;
        }
    }
}

// Conditions that are absent do not restrict, so an empty "hardware" object holds on every device.
// Presence is tested with PerfHas and not by the value, so a JSON null still counts as a
// condition.
bool PerformanceDetector::HardwareFiltersHold(JsonEntry* hardware)
{
    using System::Convert;
    if (System::Object* value = PerfMember(hardware, "PLATFORM"); PerfHas(hardware, "PLATFORM"))
        if (ScriptRuntime::ParseEnum<OrrinEngine::RuntimePlatform>(Convert::ToString(value)) !=
            OrrinEngine::Application::get_platform())
            return false;
    // Compares for equality with the level held right now: the fallback's, or one set by an
    // earlier entry. This lets a later entry add settings for a level that an earlier one decided.
    if (System::Object* value = PerfMember(hardware, "PERFORMANCE_LEVEL"); PerfHas(hardware, "PERFORMANCE_LEVEL"))
        if (ScriptRuntime::ParseEnum<PerformanceLevel>(Convert::ToString(value)) != m_performanceLevel)
            return false;
    if (System::Object* value = PerfMember(hardware, "SCREEN_RESOLUTION"); PerfHas(hardware, "SCREEN_RESOLUTION"))
    {
        // The form is width, a lower-case x, height, both as minimums: "1920x1080" splits into
        // 1920 and 1080, and a 1280 by 1080 screen fails on width.
        auto* parts = Ref<String>(Convert::ToString(value))->Split(u'x');
        // Text without the separator yields one part; raising here ends detection through the
        // catch in calculatePerformanceLevel.
        if (parts->get_Length() < 2)
            ScriptRuntime::RaiseIndexOutOfRangeException();
        if (OrrinEngine::Screen::get_width() < Convert::ToInt32((*parts)[0]) ||
            OrrinEngine::Screen::get_height() < Convert::ToInt32((*parts)[1]))
            return false;
    }
    // Memory size and processor count are minimums: a device equal to the stated number passes.
    if (System::Object* value = PerfMember(hardware, "GRAPHICS_MEMORY_SIZE"); PerfHas(hardware, "GRAPHICS_MEMORY_SIZE"))
        if (OrrinEngine::SystemInfo::get_graphicsMemorySize() < Convert::ToInt32(value))
            return false;
    if (System::Object* value = PerfMember(hardware, "PROCESSOR_COUNT"); PerfHas(hardware, "PROCESSOR_COUNT"))
        if (OrrinEngine::SystemInfo::get_processorCount() < Convert::ToInt32(value))
            return false;
    // Processor type and graphics device name must match exactly, including case, unlike the
    // device model.
    if (System::Object* value = PerfMember(hardware, "PROCESSOR_TYPE"); PerfHas(hardware, "PROCESSOR_TYPE"))
        if (!String::Equals(OrrinEngine::SystemInfo::get_processorType(), Convert::ToString(value)))
            return false;
    if (System::Object* value = PerfMember(hardware, "GRAPHIC_DEVICE_NAME"); PerfHas(hardware, "GRAPHIC_DEVICE_NAME"))
        if (!String::Equals(OrrinEngine::SystemInfo::get_graphicsDeviceName(), Convert::ToString(value)))
            return false;
    return true;
}

// Fills the camera's view with copies of a test object and starts the timer. On each early return
// _profileTimer stays at zero, which tells calculatePerformanceLevel to complete at once.
void PerformanceDetector::calculateProfiledSettings()
{
    if (_isComplete || _profileInstanceCount < 1)
        return;
    auto* camera = reinterpret_cast<OrrinEngine::Camera*>(
        get_gameObject()->GetComponentInChildren(ScriptRuntime::TypeObjectOf<OrrinEngine::Camera>()));
    if (!OrrinEngine::Object::op_Implicit(camera))
    {
        OrrinEngine::Debug::LogWarning(reinterpret_cast<System::Object*>(
            String::New("Performance detection has no camera among its children to profile with")));
        return;
    }
    camera->set_enabled(true);
    Ref<OrrinEngine::Transform> cameraTransform = camera->get_transform();
    const OrrinEngine::Vector3 p = cameraTransform->get_position();
    // Without a test object set on the detector, a sphere serves as the template, placed 5 units
    // behind the camera on z while its copies go in front.
    if (!OrrinEngine::Object::op_Implicit(_profileGO))
    {
        _profileGO = OrrinEngine::GameObject::CreatePrimitive(OrrinEngine::PrimitiveType::Sphere);
        Ref<OrrinEngine::Transform> sphere = Ref<OrrinEngine::GameObject>(_profileGO)->get_transform();
        sphere->set_parent(cameraTransform.Get());
        sphere->set_position({p.x, p.y, p.z - 5.0f});
    }
    const float nearClip = camera->get_nearClipPlane();
    const float farClip = camera->get_farClipPlane();
    // Half the view angle in radians, as std::tan expects: 60 degrees becomes 30, about 0.524.
    const float halfFov = camera->get_fieldOfView() * 0.5f * float(M_PI / 180.0);
    const float aspect = camera->get_aspect();
    for (int32_t i = 0; i < _profileInstanceCount; ++i)
    {
        auto* clone = reinterpret_cast<OrrinEngine::GameObject*>(OrrinEngine::Object::Instantiate(_profileGO));
        Ref<OrrinEngine::Transform> transform = Ref<OrrinEngine::GameObject>(clone)->get_transform();
        // Hanging the copies under the camera puts them beneath the detector, so
        // onDetectionComplete removes them when it destroys the detector's children.
        transform->set_parent(cameraTransform.Get());
        // Depth starts 15 units beyond the near plane, which keeps copies from filling the view at
        // close range.
        const float z = OrrinEngine::Random::Range(nearClip + 15.0f, farClip);
        // Height of the view at that depth, so the random offsets stay inside it. With a 60 degree
        // view, z = 100 and aspect 1.5, h is about 115.5, giving x within 86.6 and y within 57.7
        // either way. Offsets follow the world axes and ignore the camera's rotation.
        const float h = 2.0f * z * std::tan(halfFov);
        const float x = OrrinEngine::Random::Range(-h * aspect * 0.5f, h * aspect * 0.5f);
        const float y = OrrinEngine::Random::Range(-h * 0.5f, h * 0.5f);
        transform->set_position({p.x + x, p.y + y, p.z + z});
    }
    // Set last, because a positive timer is what makes Update count frames and keeps
    // calculatePerformanceLevel from completing. An interval of 0 means no measurement.
    _profileTimer = _profileInterval;
}

// Idle unless a measurement is running. It collects one rate per frame until the timer runs out,
// then evaluates, completes and logs; the timer is then at or below zero, so this happens once per
// measurement.
void PerformanceDetector::Update()
{
    if (_profileTimer <= 0)
        return;
    const float dt = OrrinEngine::Time::get_deltaTime();
    // A frame of no duration has no rate; counting it as infinite would pass every threshold.
    if (dt > 0)
    {
        // Despite its name the field sums frame rates, so the result is the mean of per-frame
        // rates and not frames over time. Frames of 0.01 and 0.03 seconds give 100 and 33.3, a
        // mean of 66.7, where two frames in 0.04 seconds would give 50.
        _accumulatedTime += 1.0f / dt;
        ++_framesProfiled;
    }
    _profileTimer -= dt;
    if (_profileTimer > 0)
        return;
    // With no frame counted the rate is 0, so entries with a positive threshold are passed over.
    m_profiledFPS = _framesProfiled > 0 ? _accumulatedTime / float(_framesProfiled) : 0.0f;
    try
    {
        resolveSettingsProfile();
    }
    catch (const ScriptRuntime::ScriptException&)
    {
        PerfLogException();
    }
    // Needed when resolveSettingsProfile raised before its own completion call; otherwise it
    // changes nothing.
    CompleteWithHeldValues();
    // A measured decision differs from device to device and run to run: it is said once, where it is made.
    char line[160];
    std::snprintf(line, sizeof(line),
                  "Performance detection: %.1f frames a second over %d frames; performance level %s, quality level %d",
                  double(m_profiledFPS), int(_framesProfiled),
                  Ref<String>(PerfLevelName(m_performanceLevel))->ToUtf8().c_str(), int(m_qualityLevel));
    OrrinEngine::Debug::Log(reinterpret_cast<System::Object*>(String::New(line)));
}

// Applies entries whose "profile" filter the measured rate satisfies, filling only settings still
// open. As the first value wins, thresholds should run from high to low: with 30 listed before 50,
// a device measured at 60 would take its values from the 30 entry.
void PerformanceDetector::resolveSettingsProfile()
{
    // A local reference, since completion inside applySettingsConfig clears _saveData during the
    // walk.
    JsonArray* entries = _saveData;
    for (int32_t i = 0; entries && i < entries->get_Count() && !_isComplete; ++i)
    {
        JsonObject* entry = ScriptRuntime::As<JsonObject>(entries->get_Item(i));
        if (!entry || !PerfHas(entry, "filters") || !PerfHas(entry, "settings"))
            continue;
        JsonArray* filters = PerfListMember(entry, "filters");
        for (int32_t f = 0; filters && f < filters->get_Count(); ++f)
        {
            JsonObject* filter = ScriptRuntime::As<JsonObject>(filters->get_Item(f));
            JsonObject* profile = filter ? PerfObjectMember(filter, "profile") : nullptr;
            if (!profile)
                continue;
            // The threshold is a minimum: at 45 measured, 50 rejects the entry and 30 accepts it.
            // The break gives up the whole entry, not just this filter. A profile without the key
            // accepts any rate and can serve as a last resort.
            if (PerfHas(profile, "PROFILED_AVG_FRAMERATE") &&
                System::Convert::ToDouble(PerfMember(profile, "PROFILED_AVG_FRAMERATE")) > double(m_profiledFPS))
                break;
            applySettingsConfig(entry);
            if (_isComplete)
                break;
        }
    }
    // Settings that no entry resolved stay at the values already held, so a measurement without a
    // match still ends detection.
    CompleteWithHeldValues();
}

// Releases what detection needed and reports the level. Callers test _isComplete first so that it
// runs once per detection.
void PerformanceDetector::onDetectionComplete()
{
    OrrinEngine::PlayerPrefs::Save();
    // Clearing these fields only drops the references; the objects in the scene go with the loop
    // below.
    _config = nullptr;
    _profileGO = nullptr;
    _saveData = nullptr;
    Ref<OrrinEngine::Transform> transform = get_transform();
    // Counts down so that the remaining indices stay valid even if a child leaves the list during
    // the loop.
    for (int32_t i = transform->get_childCount() - 1; i >= 0; --i)
        OrrinEngine::Object::Destroy(Ref<OrrinEngine::Transform>(transform->GetChild(i))->get_gameObject().Get());
    Vorrel::ApplicationData(1, String::Concat(String::New("Performance Level: "), PerfLevelName(m_performanceLevel)));
}

// Restores stored values only when the saved version equals the given one; otherwise nothing
// changes. Values pass through applySetting, so only settings whose bit is open in
// _outstandingSettings are taken, and restoring the last open one completes detection.
void PerformanceDetector::loadSavedSettings(String* version)
{
    using OrrinEngine::PlayerPrefs;
    String* versionKey = PerfKey("SettingsConfigVersion");
    if (!PlayerPrefs::HasKey(versionKey) || !String::Equals(PlayerPrefs::GetString(versionKey), version))
        return;
    auto key = [](PerformanceSetting setting) { return PerfSettingName(setting); };
    if (PlayerPrefs::HasKey(key(PerformanceSetting::PERFORMANCE_LEVEL)))
        applySetting(PerformanceSetting::PERFORMANCE_LEVEL,
                     reinterpret_cast<System::Object*>(PlayerPrefs::GetString(key(PerformanceSetting::PERFORMANCE_LEVEL))));
    if (PlayerPrefs::HasKey(key(PerformanceSetting::TARGET_FRAMERATE)))
        applySetting(PerformanceSetting::TARGET_FRAMERATE,
                     ScriptRuntime::Box<int32_t>(PlayerPrefs::GetInt(key(PerformanceSetting::TARGET_FRAMERATE))));
    if (PlayerPrefs::HasKey(key(PerformanceSetting::QUALITY_LEVEL)))
        applySetting(PerformanceSetting::QUALITY_LEVEL,
                     ScriptRuntime::Box<int32_t>(PlayerPrefs::GetInt(key(PerformanceSetting::QUALITY_LEVEL))));
    if (PlayerPrefs::HasKey(key(PerformanceSetting::LOD_BIAS)))
        applySetting(PerformanceSetting::LOD_BIAS,
                     ScriptRuntime::Box<float>(PlayerPrefs::GetFloat(key(PerformanceSetting::LOD_BIAS))));
}

String* PerformanceDetector::fetchDeviceModel()
{
    return OrrinEngine::SystemInfo::get_deviceModel();
}

// Relies on the enum's numeric order: a LOW device (1) is below a MEDIUM minimum (2). UNKNOWN is 0
// and so falls below every named level, while a minimum of UNKNOWN keeps the object. The level is
// read at the moment of the call, so one set later has no effect on a test already made.
bool PerformanceThreshold::IsBelowMinimum()
{
    return int32_t(Ref<PerformanceDetector>(PerformanceDetector::get_Instance())->get_performanceLevel()) <
           int32_t(_minimumLevel);
}

// Handles only DestroyOnAwake; the other modes are decided in Start, which gives detection more
// time to set the level.
void PerformanceThreshold::Awake()
{
    if (_mode == Mode::DestroyOnAwake && IsBelowMinimum())
        OrrinEngine::Object::Destroy(get_gameObject().Get());
}

void PerformanceThreshold::Start()
{
    if (!IsBelowMinimum())
        return;
    // Destroying is final, while DisableOnStart leaves an object that can be activated again.
    if (_mode == Mode::DestroyOnStart)
        OrrinEngine::Object::Destroy(get_gameObject().Get());
    else if (_mode == Mode::DisableOnStart)
        get_gameObject()->SetActive(false);
}

}

// The tables expand the same entry macros as the enums, so names and values cannot drift apart.
// PerfLevelName, PerfSettingName and ParseEnum depend on these names.
SCRIPT_DEFINE_ENUM_TABLE(Game, PerformanceLevel, "", "PerformanceLevel", Game::GetScriptImage,
                         GRUM_ENUM_PerformanceLevel)
SCRIPT_DEFINE_FLAGS_ENUM_TABLE(Game, PerformanceSetting, "", "PerformanceSetting", Game::GetScriptImage,
                               GRUM_ENUM_PerformanceSetting)
SCRIPT_DEFINE_ENUM_TABLE(Game, PerformanceThresholdMode, "", "PerformanceThresholdMode", Game::GetScriptImage, GRUM_ENUM_PerformanceThresholdMode)

SCRIPT_DEFINE_CLASS_FLAGS(Game::PerformanceDetector::Settings, System::Object, "", "Settings", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(performance);
    SCRIPT_FIELD(qualityLevel);
    SCRIPT_FIELD(lodBias);
    SCRIPT_FIELD(targetFPS);
}

SCRIPT_DEFINE_CLASS(Game::PerformanceDetector, Game::SingletonBehaviourBase, "", "PerformanceDetector",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_SINGLETON_MEMBERS();
    // The level sets the configuration and the profiling run.
    SCRIPT_FIELD(_config, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(_profileGO, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(_profileInstanceCount, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(_profileInterval, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    // Serialised, so level data can replace the defaults of the record made in the constructor.
    SCRIPT_FIELD(fallbackSetting);
    // From here on the fields are state of a running detection and are kept out of serialised
    // data, so each launch starts from the defaults in the class.
    SCRIPT_FIELD(_saveData, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_outstandingSettings, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_profileTimer, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_accumulatedTime, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_framesProfiled, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_isComplete, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_performanceLevel, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_qualityLevel, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_lodBias, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_targetFPS, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_profiledFPS, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(calculatePerformanceLevel);
    SCRIPT_METHOD(get_isComplete);
    SCRIPT_METHOD(set_isComplete);
    SCRIPT_METHOD(get_performanceLevel);
    SCRIPT_METHOD(set_performanceLevel);
    SCRIPT_METHOD(get_qualityLevel);
    SCRIPT_METHOD(set_qualityLevel);
    SCRIPT_METHOD(get_lodBias);
    SCRIPT_METHOD(set_lodBias);
    SCRIPT_METHOD(get_targetFPS);
    SCRIPT_METHOD(set_targetFPS);
    SCRIPT_METHOD(get_profiledFPS);
    SCRIPT_METHOD(set_profiledFPS);
    SCRIPT_METHOD(applySetting);
    SCRIPT_METHOD(applySettingsConfig);
    SCRIPT_METHOD(extractDeviceOrCapabilitySettings);
    SCRIPT_METHOD(resolveSettingsDeviceSpec);
    SCRIPT_METHOD(calculateProfiledSettings);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(resolveSettingsProfile);
    SCRIPT_METHOD(onDetectionComplete);
    SCRIPT_METHOD(loadSavedSettings);
    SCRIPT_METHOD(fetchDeviceModel);
    SCRIPT_METHOD(androidApiVersion);
}

SCRIPT_DEFINE_CLASS(Game::PerformanceThreshold, OrrinEngine::ScriptBehaviour, "", "PerformanceThreshold",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    // Marked private for scripts, so SerializeField is what lets a level set the minimum and the
    // mode for each object.
    SCRIPT_FIELD(_minimumLevel, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(_mode, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
}
