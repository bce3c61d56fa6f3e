#pragma once

#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>

namespace System
{
class String;
}
namespace System::Collections::Generic
{
template <class T>
class List;
}

// Recording a sequence to numbered pictures: the capture settings and named presets kept in the preferences
// store, and the recorder that writes one picture a rendered frame. Pictures are written only in developer builds
// and only under the documents folder's "Recordings" folder, at most kMaxFrames of them, and never while the disk
// is nearly full.

namespace RevuRizad
{

// Scripts name the three enumerations without a namespace.
#define GRUM_ENUM_PlayerResolution(ENTRY) \
    ENTRY(_1920x1080, 0) \
    ENTRY(_1280x720, 1) \
    ENTRY(_960x540, 2) \
    ENTRY(_854x480, 3) \
    ENTRY(_720x576, 4) \
    ENTRY(_640x480, 5) \
    ENTRY(_Custom, 6)
enum class PlayerResolution : int32_t
{
    GRUM_ENUM_PlayerResolution(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(PlayerResolution);

#define GRUM_ENUM_FrameRate(ENTRY) \
    ENTRY(_24, 0) \
    ENTRY(_25, 1) \
    ENTRY(_30, 2) \
    ENTRY(_50, 3) \
    ENTRY(_60, 4)
enum class FrameRate : int32_t
{
    GRUM_ENUM_FrameRate(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(FrameRate);

#define GRUM_ENUM_Upscaling(ENTRY) \
    ENTRY(_1, 0) \
    ENTRY(_2, 1) \
    ENTRY(_4, 2) \
    ENTRY(_8, 3)
enum class Upscaling : int32_t
{
    GRUM_ENUM_Upscaling(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(Upscaling);

class PresetInfo : public System::Object
{
    SCRIPT_CLASS(PresetInfo)
public:
    PresetInfo(System::String* name, System::String* capturePath, Upscaling upscaleAmount, FrameRate framerate)
        : Name(name), CapturePath(capturePath), UpscaleAmount(upscaleAmount), FrameRate(framerate)
    {
    }

    System::String* Name = nullptr;
    System::String* CapturePath = nullptr;
    Upscaling UpscaleAmount = Upscaling::_1;
    RevuRizad::FrameRate FrameRate = RevuRizad::FrameRate::_24;
};

// The stored settings as numbers.
class CsRecord : public System::Object
{
    SCRIPT_CLASS(CsRecord)
public:
    static int32_t GetResolutionX();
    static int32_t GetResolutionY();
    static int32_t GetFramerate();
    static int32_t GetUpscaleAmount();
};

// Every property reads the store, writing its default first when the key is missing.
class CsRecordRuntimePreferences : public System::Object
{
    SCRIPT_CLASS(CsRecordRuntimePreferences)
public:
    using Presets = System::Collections::Generic::List<PresetInfo*>;

    static int32_t get_Resolution();
    static void set_Resolution(int32_t value);
    static int32_t get_FrameRate();
    static void set_FrameRate(int32_t value);
    static int32_t get_UpscaleAmount();
    static void set_UpscaleAmount(int32_t value);
    static int32_t get_SelectedPreset();
    static void set_SelectedPreset(int32_t value);
    static System::String* get_CapturePath();
    static void set_CapturePath(System::String* value);
    static System::String* get_PresetName();
    static void set_PresetName(System::String* value);
    static System::String* get_Presets();
    static void set_Presets(System::String* value);

    // The documents folder's "Recordings" folder, the only place pictures go.
    static System::String* GetDefaultCapturePath();
    static Presets* GetPresetInfo();
    static void SetNewPreset(int32_t newSelectedPreset);
    static void Reset();
    static void SaveAsNewPreset(System::String* name, System::String* capturePath, Upscaling upscaleAmount,
                                RevuRizad::FrameRate frameRate);
    // The name, or the name followed by "1" until no stored preset has it.
    static System::String* UniqifyName(System::String* name);
    // The last preset is never deleted.
    static void DeletePreset();
    static void SavePresets(Presets* presets);
    // Puts the default capture folder in place of an empty one.
    static void Destroy();

    // The keys of the store.
    static constexpr const char* resolutionPref = "rOderavori-RecordPrefs-CaptureResolution";
    static constexpr const char* frameRatePref = "rOderavori-RecordPrefs-CaptureFrameRate";
    static constexpr const char* upscaleAmountPref = "rOderavori-RecordPrefs-UpscaleAmount";
    static constexpr const char* pathPref = "rOderavori-RecordPrefs-CapturePath";
    static constexpr const char* presetNamePref = "rOderavori-RecordPrefs-PresetName";
    static constexpr const char* presetPref = "rOderavori-RecordPrefs-PresetPrefData";
    static constexpr const char* selectedPresetPref = "rOderavori-RecordPrefs-SelectedPreset";

    static constexpr int32_t defaultResolution = 2;
    static constexpr int32_t defaultFrameRate = 4;
    static constexpr int32_t defaultUpscaling = 1;
    static constexpr const char* defaultPreset = "(Default;c:/Blah/Save_Loc;_2;_60)";
    static constexpr int32_t defaultSelectedPreset = 0;
};

class CsRecordSequence : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(CsRecordSequence)
public:
    // A minute of pictures at the highest capture rate.
    static constexpr int32_t kMaxFrames = 3600;
    // Recording stops when less than this is free where the pictures go.
    static constexpr int64_t kMinFreeBytes = int64_t(64) << 20;
    CsRecordSequence() {}

    void set_CaptureFrameRate(int32_t value);
    void set_UpscaleAmount(int32_t value);
    void set_CapturePath(System::String* value) { capturePath = value; }
    void set_RecordOnStart(bool value) { recordOnStart = value; }
    void StartRecording() { isRecording = true; }
    void PauseRecording() { isRecording = false; }
    void StopRecording()
    {
        isRecording = false;
        imageCount = 0;
    }
    void Start();
    void LateUpdate();
    // Game time follows the clock again once the recorder goes.
    void OnDestroy();

    // The picture's file name inside the documents folder for a capture folder, or empty when the folder is not
    // the "Recordings" folder or one below it.
    static System::String* PictureName(System::String* capturePath, int32_t imageCount);

    bool isRecording = false;
    bool recordOnStart = false;
    int32_t imageCount = 0;
    int32_t captureFrameRate = 60;
    int32_t upscaleAmount = 1;
    System::String* capturePath = nullptr;

private:
    bool MayWrite(System::String* name);
};

}
