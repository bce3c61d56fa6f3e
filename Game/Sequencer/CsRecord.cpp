/*
 * Stores the recording settings and presets through PlayerPrefs, turns the stored choices into
 * pixel sizes and rates, and writes numbered screenshots while a recorder component is running.
 * Settings are kept as small indexes, and CsRecord maps them to real numbers through tables.
 * Presets share one text value, which is parsed afresh on every query and rewritten as a whole on
 * deletion. The recorder does not read these preferences itself: its path, rate and scale must be
 * set from outside. On each LateUpdate it builds a picture name, asks MayWrite for permission,
 * then requests the capture and advances the count.
 */
#include "Game/Sequencer/CsRecord.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/SequencerPrivate.h"
#include "Game/Shared/GameLog.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/File.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/System/PlatformFile.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/PlayerPrefs.h"
#include "ScriptApi/Services/Time.h"

#include <algorithm>
#include <sstream>

namespace RevuRizad
{

namespace
{
const char kRecordFolder[] = "Recordings";

// A missing key is written with the fallback before it is read, so a first read leaves the store
// filled in. Getters built on this can therefore change the store.
int32_t RecordPrefInt(const char* key, int32_t fallback)
{
    System::String* name = CsString(key);
    if (!OrrinEngine::PlayerPrefs::HasKey(name))
        OrrinEngine::PlayerPrefs::SetInt(name, fallback);
    return OrrinEngine::PlayerPrefs::GetInt(name, fallback);
}

System::String* RecordPrefText(const char* key, System::String* fallback)
{
    System::String* name = CsString(key);
    if (!OrrinEngine::PlayerPrefs::HasKey(name))
        OrrinEngine::PlayerPrefs::SetString(name, fallback);
    return OrrinEngine::PlayerPrefs::GetString(name, fallback);
}

// Gives the enumerator's script name, such as "_60" for FrameRate::_60. Presets store these names
// and not the numbers.
template <class E>
std::string RecordEnumName(E value)
{
    return CsText(System::Enum::GetName(ScriptRuntime::TypeObjectOf<E>(), ScriptRuntime::Box(value)));
}

// The inverse of RecordEnumName. Enum::Parse raises a script exception for text that names no
// enumerator, so a bad preset entry ends the caller's parse.
template <class E>
E RecordEnumFromName(const std::string& name)
{
    return ScriptRuntime::Unbox<E>(System::Enum::Parse(ScriptRuntime::TypeObjectOf<E>(), CsString(name)));
}

std::string RecordDocumentsFolder()
{
    std::string documents = CsText(OrrinEngine::Application::get_persistentDataPath());
    // Trailing slashes go so that a "/" can be appended and prefix lengths counted exactly:
    // "/data/app//" becomes "/data/app". The size test keeps a lone "/" from becoming empty.
    while (documents.size() > 1 && documents.back() == '/')
        documents.pop_back();
    return documents;
}
} // namespace

int32_t CsRecord::GetResolutionX()
{
    // Indexed by PlayerResolution and paired entry for entry with the heights in GetResolutionY,
    // so both tables and the enumeration must change together. The default index 2 gives 960 here
    // and 540 there.
    static const int32_t widths[] = {1920, 1280, 960, 854, 720, 640, 60};
    // The preference is a plain integer that scripts can set to anything, so the index is checked
    // before the table is read.
    const int32_t value = CsRecordRuntimePreferences::get_Resolution();
    return value >= 0 && value < 7 ? widths[value] : 960;
}

int32_t CsRecord::GetResolutionY()
{
    // Same order as the widths: index 4 gives 576, which goes with a width of 720.
    static const int32_t heights[] = {1080, 720, 540, 480, 576, 480, 60};
    const int32_t value = CsRecordRuntimePreferences::get_Resolution();
    return value >= 0 && value < 7 ? heights[value] : 420;
}

int32_t CsRecord::GetFramerate()
{
    // Indexed by the FrameRate enumeration, so the default index 4 gives 60 pictures a second. An
    // index outside 0 to 4 also gives 60.
    static const int32_t rates[] = {24, 25, 30, 50, 60};
    const int32_t value = CsRecordRuntimePreferences::get_FrameRate();
    return value >= 0 && value < 5 ? rates[value] : 60;
}

int32_t CsRecord::GetUpscaleAmount()
{
    // Indexed by the Upscaling enumeration. The stored value is not the factor: 1 means 2 and 3
    // means 8. An index outside the table gives 2.
    static const int32_t factors[] = {1, 2, 4, 8};
    const int32_t value = CsRecordRuntimePreferences::get_UpscaleAmount();
    return value >= 0 && value < 4 ? factors[value] : 2;
}

int32_t CsRecordRuntimePreferences::get_Resolution()
{
    return RecordPrefInt(CsRecordRuntimePreferences::resolutionPref, defaultResolution);
}
void CsRecordRuntimePreferences::set_Resolution(int32_t value)
{
    OrrinEngine::PlayerPrefs::SetInt(CsString(CsRecordRuntimePreferences::resolutionPref), value);
}
int32_t CsRecordRuntimePreferences::get_FrameRate()
{
    return RecordPrefInt(CsRecordRuntimePreferences::frameRatePref, defaultFrameRate);
}
void CsRecordRuntimePreferences::set_FrameRate(int32_t value)
{
    OrrinEngine::PlayerPrefs::SetInt(CsString(CsRecordRuntimePreferences::frameRatePref), value);
}
// Returns the Upscaling index. CsRecord::GetUpscaleAmount turns it into the factor that a capture
// takes.
int32_t CsRecordRuntimePreferences::get_UpscaleAmount()
{
    return RecordPrefInt(CsRecordRuntimePreferences::upscaleAmountPref, defaultUpscaling);
}
void CsRecordRuntimePreferences::set_UpscaleAmount(int32_t value)
{
    OrrinEngine::PlayerPrefs::SetInt(CsString(CsRecordRuntimePreferences::upscaleAmountPref), value);
}
int32_t CsRecordRuntimePreferences::get_SelectedPreset()
{
    return RecordPrefInt(CsRecordRuntimePreferences::selectedPresetPref, defaultSelectedPreset);
}
void CsRecordRuntimePreferences::set_SelectedPreset(int32_t value)
{
    OrrinEngine::PlayerPrefs::SetInt(CsString(CsRecordRuntimePreferences::selectedPresetPref), value);
}
// The default path is worked out on every call, even when the key exists, because it is passed as
// an argument.
System::String* CsRecordRuntimePreferences::get_CapturePath()
{
    return RecordPrefText(CsRecordRuntimePreferences::pathPref, GetDefaultCapturePath());
}
void CsRecordRuntimePreferences::set_CapturePath(System::String* value)
{
    OrrinEngine::PlayerPrefs::SetString(CsString(CsRecordRuntimePreferences::pathPref), value);
}
System::String* CsRecordRuntimePreferences::get_PresetName()
{
    return RecordPrefText(CsRecordRuntimePreferences::presetNamePref, CsString("default"));
}
void CsRecordRuntimePreferences::set_PresetName(System::String* value)
{
    OrrinEngine::PlayerPrefs::SetString(CsString(CsRecordRuntimePreferences::presetNamePref), value);
}
// The whole preset list as one text, each preset written as "(name;path;upscaling;frame rate)".
// GetPresetInfo is its parser and SaveAsNewPreset its writer, so the two must agree on the format.
System::String* CsRecordRuntimePreferences::get_Presets()
{
    return RecordPrefText(CsRecordRuntimePreferences::presetPref, CsString(CsRecordRuntimePreferences::defaultPreset));
}
void CsRecordRuntimePreferences::set_Presets(System::String* value)
{
    OrrinEngine::PlayerPrefs::SetString(CsString(CsRecordRuntimePreferences::presetPref), value);
}

System::String* CsRecordRuntimePreferences::GetDefaultCapturePath()
{
    return CsString(RecordDocumentsFolder() + "/" + kRecordFolder);
}

// Builds a new list from the stored text on each call, so changing the list has no effect on the
// store until SavePresets is called. A preset's position in the list is the index that
// get_SelectedPreset refers to.
CsRecordRuntimePreferences::Presets* CsRecordRuntimePreferences::GetPresetInfo()
{
    ScriptRuntime::Ref<Presets> presets(ScriptRuntime::New<Presets>());
    const std::string stored = CsText(get_Presets());
    std::istringstream parts(stored);
    std::string part;
    // Each piece ends at a ")". The default text yields "(Default;c:/Blah/Save_Loc;_2;_60", which
    // becomes four fields once the "(" is removed. Nothing is escaped, so parentheses and
    // semicolons are reserved for the format and cannot be part of a name or path.
    while (std::getline(parts, part, ')'))
    {
        part.erase(std::remove(part.begin(), part.end(), '('), part.end());
        // An empty entry such as "()" is skipped and takes up no index.
        if (part.empty())
            continue;
        std::vector<std::string> fields;
        std::istringstream split(part);
        // An empty field in the middle is kept, but an empty one at the end is not produced by
        // getline: "a;b;_2;" gives three fields and fails the count below.
        for (std::string field; std::getline(split, field, ';');)
            fields.push_back(field);
        // A damaged entry fails the parse as the class library's errors do; the store is left as it is.
        if (fields.size() < 4)
            ScriptRuntime::RaiseIndexOutOfRangeException();
        // Fields are taken by position, in the order SaveAsNewPreset writes them. Fields after the
        // fourth are ignored.
        presets->Add(ScriptRuntime::New<PresetInfo>(CsString(fields[0]), CsString(fields[1]),
                                                    RecordEnumFromName<Upscaling>(fields[2]),
                                                    RecordEnumFromName<FrameRate>(fields[3])));
    }
    return presets.Get();
}

void CsRecordRuntimePreferences::SetNewPreset(int32_t newSelectedPreset)
{
    // The selection must be stored first, because Reset reads it back to find the preset.
    set_SelectedPreset(newSelectedPreset);
    Reset();
}

// Copies the selected preset over the separate settings; the resolution is not part of a preset
// and stays as it was. An index outside the list raises in get_Item, before any setting has been
// written.
void CsRecordRuntimePreferences::Reset()
{
    ScriptRuntime::Ref<PresetInfo> preset(GetPresetInfo()->get_Item(get_SelectedPreset()));
    set_PresetName(preset->Name);
    set_CapturePath(preset->CapturePath);
    // The enumerator's number is the index the preference expects: Upscaling::_4 is stored as 2.
    set_UpscaleAmount(int32_t(preset->UpscaleAmount));
    set_FrameRate(int32_t(preset->FrameRate));
}

System::String* CsRecordRuntimePreferences::UniqifyName(System::String* name)
{
    // Each added "1" starts a new search over the stored presets, since the longer name may be
    // taken too. With "A" and "A1" stored, "A" becomes "A1" and then "A11".
    for (PresetInfo* preset : *ScriptRuntime::Ref<Presets>(GetPresetInfo()))
        if (System::String::op_Equality(preset->Name, name))
            return UniqifyName(CsString(CsText(name) + "1"));
    return name;
}

void CsRecordRuntimePreferences::SaveAsNewPreset(System::String* name, System::String* capturePath,
                                                 Upscaling upscaleAmount, RevuRizad::FrameRate frameRate)
{
    // The new entry is appended, so existing presets keep their indexes. The selection does not
    // move to the new one.
    const std::string entry = "(" + CsText(UniqifyName(name)) + ";" + CsText(capturePath) + ";" +
                              RecordEnumName(upscaleAmount) + ";" + RecordEnumName(frameRate) + ")";
    set_Presets(CsString(CsText(get_Presets()) + entry));
}

void CsRecordRuntimePreferences::DeletePreset()
{
    ScriptRuntime::Ref<Presets> presets(GetPresetInfo());
    if (presets->get_Count() < 2)
        return;
    // Presets after the removed one move down by one index. An index outside the list raises here,
    // before SavePresets has cleared the store.
    presets->RemoveAt(get_SelectedPreset());
    SavePresets(presets.Get());
}

void CsRecordRuntimePreferences::SavePresets(Presets* presets)
{
    // The store is cleared before the entries are added back one by one. Otherwise UniqifyName
    // would find each preset's own old entry and add a "1" to its name. The list passed in must
    // already be complete, as the stored copy is gone from here on.
    set_Presets(CsString(""));
    for (PresetInfo* preset : *ScriptRuntime::Ref<Presets>(presets))
        SaveAsNewPreset(preset->Name, preset->CapturePath, preset->UpscaleAmount, preset->FrameRate);
}

void CsRecordRuntimePreferences::Destroy()
{
    if (!System::String::IsNullOrEmpty(get_CapturePath()))
        return;
    Game::GameLogError(
        "Directory Path, specified in the rOderavori Preference Window is invalid, resetting to the default : " +
        CsText(GetDefaultCapturePath()));
    set_CapturePath(GetDefaultCapturePath());
}

// Takes pictures a second, not a FrameRate index, and holds it within 1 to 60. A zero would mean
// no fixed rate, which is what OnDestroy sets, so 0 becomes 1.
void CsRecordSequence::set_CaptureFrameRate(int32_t value)
{
    captureFrameRate = std::clamp(value, 1, 60);
}

// Takes the factor itself, not an Upscaling index. Values between the enumerated factors, such as
// 3, pass through.
void CsRecordSequence::set_UpscaleAmount(int32_t value)
{
    upscaleAmount = std::clamp(value, 1, 8);
}

void CsRecordSequence::Start()
{
    imageCount = 0;
    // Overwrites whatever StartRecording set earlier, so a recorder that is to record from its
    // first frame needs recordOnStart as well.
    isRecording = recordOnStart;
}

// With documents in "/data/app", the folder "/data/app/Recordings/take1/" and count 12 give
// "Recordings/take1/Screenshot_12.png". The result is relative to the documents folder, and
// MayWrite puts that folder in front again.
System::String* CsRecordSequence::PictureName(System::String* path, int32_t count)
{
    const std::string recordings = RecordDocumentsFolder() + "/" + kRecordFolder;
    std::string folder = CsText(path);
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    // A matching prefix is not enough: "/data/app/RecordingsOld" starts with the right text, but
    // the next character is not "/", so it is refused.
    if (folder.compare(0, recordings.size(), recordings) != 0 ||
        (folder.size() > recordings.size() && folder[recordings.size()] != '/'))
        return nullptr;
    const std::string inside = folder.substr(RecordDocumentsFolder().size() + 1);
    std::istringstream parts(inside);
    // Refusing ".." keeps a path such as "Recordings/../other" from climbing out of the folder
    // after it has passed the prefix test.
    for (std::string part; std::getline(parts, part, '/');)
        if (part.empty() || part == "." || part == "..")
            return nullptr;
    return CsString(inside + "/Screenshot_" + std::to_string(count) + ".png");
}

// Runs its checks from the build type to the disk, logging the reason when one fails. It also
// creates the target folder, so a true result means the folder is there.
bool CsRecordSequence::MayWrite(System::String* name)
{
    if (!OrrinEngine::Debug::get_isDebugBuild())
    {
        CsLogOnce("record-release", "Recording a sequence is for developer builds; this build writes no pictures");
        return false;
    }
    if (!name)
    {
        Game::GameLogError("Recordings are written under " +
                           CsText(CsRecordRuntimePreferences::GetDefaultCapturePath()) + " only; the capture folder '" +
                           CsText(capturePath) + "' is refused");
        return false;
    }
    // The count starts at 0, so the last picture is number 3599. Pausing keeps the count, while
    // StopRecording sets it back to 0 and numbering starts over.
    if (imageCount >= kMaxFrames)
    {
        Game::GameLogWarning("The recording stops at its limit of " + std::to_string(kMaxFrames) + " pictures");
        return false;
    }
    const std::string folder = RecordDocumentsFolder() + "/" + CsText(name).substr(0, CsText(name).find_last_of('/'));
    try
    {
        // Created before the free space is asked for, so that the query is given a folder that
        // exists.
        System::IO::Directory::CreateDirectory(CsString(folder));
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        Game::GameLogError("The recording stops: " + std::string(e.what()));
        return false;
    }
    const int64_t free = PlatformFreeDiskSpace(folder.c_str());
    // A negative result is not taken as a full disk, and recording goes on.
    if (free >= 0 && free < kMinFreeBytes)
    {
        Game::GameLogWarning("The recording stops: less than " + std::to_string(kMinFreeBytes >> 20) +
                             " MiB are free in " + folder);
        return false;
    }
    return true;
}

void CsRecordSequence::LateUpdate()
{
    // Set on every update and before the recording test, so the fixed rate also holds while
    // recording is paused.
    OrrinEngine::Time::set_captureFramerate(captureFrameRate);
    if (!isRecording)
        return;
    System::String* name = PictureName(capturePath, imageCount);
    if (!MayWrite(name))
    {
        // Switching off after a refusal keeps the same message from being logged on every later
        // frame.
        isRecording = false;
        return;
    }
    OrrinEngine::Application::CaptureScreenshot(name, upscaleAmount);
    // Advanced only after a capture has been requested, so refused or paused frames leave no gaps
    // in the numbering.
    ++imageCount;
}

void CsRecordSequence::OnDestroy()
{
    OrrinEngine::Time::set_captureFramerate(0);
}

} // namespace RevuRizad

// The tables expand the same entry lists as the C++ enumerations, so names and values stay in
// step. Presets store the names: renaming an entry makes presets saved under the old name fail to
// parse.
SCRIPT_DEFINE_ENUM_TABLE(RevuRizad, PlayerResolution, "", "PlayerResolution", Game::GetScriptImage,
                         GRUM_ENUM_PlayerResolution)
SCRIPT_DEFINE_ENUM_TABLE(RevuRizad, FrameRate, "", "FrameRate", Game::GetScriptImage, GRUM_ENUM_FrameRate)
SCRIPT_DEFINE_ENUM_TABLE(RevuRizad, Upscaling, "", "Upscaling", Game::GetScriptImage, GRUM_ENUM_Upscaling)

SCRIPT_DEFINE_CLASS(RevuRizad::PresetInfo, System::Object, "RevuRizad", "PresetInfo", Game::GetScriptImage)
{
    SCRIPT_FIELD(Name);
    SCRIPT_FIELD(CapturePath);
    SCRIPT_FIELD(UpscaleAmount);
    SCRIPT_FIELD(FrameRate);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsRecord, System::Object, "RevuRizad", "CsRecord", Game::GetScriptImage)
{
    SCRIPT_METHOD(GetResolutionX);
    SCRIPT_METHOD(GetResolutionY);
    SCRIPT_METHOD(GetFramerate);
    SCRIPT_METHOD(GetUpscaleAmount);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsRecordRuntimePreferences, System::Object, "RevuRizad", "CsRecordRuntimePreferences",
                    Game::GetScriptImage)
{
    SCRIPT_METHOD(get_Resolution);
    SCRIPT_METHOD(set_Resolution);
    SCRIPT_METHOD(get_FrameRate);
    SCRIPT_METHOD(set_FrameRate);
    SCRIPT_METHOD(get_UpscaleAmount);
    SCRIPT_METHOD(set_UpscaleAmount);
    SCRIPT_METHOD(get_SelectedPreset);
    SCRIPT_METHOD(set_SelectedPreset);
    SCRIPT_METHOD(get_CapturePath);
    SCRIPT_METHOD(set_CapturePath);
    SCRIPT_METHOD(get_PresetName);
    SCRIPT_METHOD(set_PresetName);
    SCRIPT_METHOD(get_Presets);
    SCRIPT_METHOD(set_Presets);
    SCRIPT_METHOD(GetDefaultCapturePath);
    SCRIPT_METHOD(GetPresetInfo);
    SCRIPT_METHOD(SetNewPreset);
    SCRIPT_METHOD(Reset);
    SCRIPT_METHOD(SaveAsNewPreset);
    SCRIPT_METHOD(UniqifyName);
    SCRIPT_METHOD(DeletePreset);
    SCRIPT_METHOD(SavePresets);
    SCRIPT_METHOD(Destroy);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsRecordSequence, OrrinEngine::ScriptBehaviour, "RevuRizad", "CsRecordSequence",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    // These fields are public in C++ but are registered as private and are not serialized, so a
    // recorder gets its settings through the setters at run time.
    SCRIPT_FIELD(isRecording, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(recordOnStart, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(imageCount, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(captureFrameRate, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(upscaleAmount, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(capturePath, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(set_CaptureFrameRate);
    SCRIPT_METHOD(set_UpscaleAmount);
    SCRIPT_METHOD(set_CapturePath);
    SCRIPT_METHOD(set_RecordOnStart);
    SCRIPT_METHOD(StartRecording);
    SCRIPT_METHOD(PauseRecording);
    SCRIPT_METHOD(StopRecording);
}
