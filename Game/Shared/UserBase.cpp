/*
 * Reads and writes typed settings through PlayerPrefs and delays the flush to disk. The getters
 * fill their out parameter whether or not the key exists, and the return value tells the two cases
 * apart. The setters, and a ClearSetting that really removed a key, raise m_Save; LateUpdate then
 * calls TryCommitChanges, which saves and lowers it. Colours and 64-bit integers pass through
 * text, so their getters also have to deal with text that does not parse.
 */
#include "Game/Shared/UserBase.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/NumberParse.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/PlayerPrefs.h"

#include <algorithm>
#include <string>

namespace Game
{

using OrrinEngine::Color;
using OrrinEngine::PlayerPrefs;
using System::String;

namespace
{

void LogUnreadable(String* key, const char* kind)
{
    // A null key is logged as an empty name, so the warning itself cannot fail on it.
    const std::string text = "Stored setting '" + (key ? key->ToUtf8() : std::string()) + "' is not a readable " +
                             kind + "; using the default value.";
    OrrinEngine::Debug::LogWarning(reinterpret_cast<System::Object*>(String::New(text)));
}

// Clamped to 0..1 and truncated; not-a-number counts as 0.
uint8_t ToChannel(float value)
{
    // 0.5 becomes 127.5 and is stored as 127, so a colour written and read back can come out
    // slightly darker, here about 0.498.
    return value > 0.0f ? uint8_t(std::min(value, 1.0f) * 255.0f) : 0;
}

bool ParseLong(String* text, int64_t& value)
{
    // A null text counts as unreadable, which spares the caller a check of its own.
    return text && ScriptRuntime::ParseInteger(text->View(), ScriptRuntime::kStyleInteger, true, 8, value) ==
                       ScriptRuntime::ParseStatus::Ok;
}

}

bool UserBaseCore::GetSetting(String* lKey, int32_t& lValue)
{
    const bool found = PlayerPrefs::HasKey(lKey);
    // IncrementSetting and DecrementSetting rely on the 0 given for a missing key.
    lValue = found ? PlayerPrefs::GetInt(lKey) : 0;
    return found;
}

bool UserBaseCore::GetSetting(String* lKey, String*& lValue)
{
    const bool found = PlayerPrefs::HasKey(lKey);
    lValue = found ? PlayerPrefs::GetString(lKey) : String::GetEmpty();
    return found;
}

bool UserBaseCore::GetSetting(String* lKey, float& lValue)
{
    const bool found = PlayerPrefs::HasKey(lKey);
    lValue = found ? PlayerPrefs::GetFloat(lKey) : 0.0f;
    return found;
}

bool UserBaseCore::GetSetting(String* lKey, Color& lValue)
{
    lValue = Color(1.0f, 1.0f, 1.0f, 1.0f);
    if (!PlayerPrefs::HasKey(lKey))
        return false;
    if (TryStringToColor(PlayerPrefs::GetString(lKey), lValue))
        return true;
    LogUnreadable(lKey, "colour");
    lValue = Color(1.0f, 1.0f, 1.0f, 1.0f);
    return false;
}

bool UserBaseCore::GetSetting(String* lKey, bool& lValue)
{
    const bool found = PlayerPrefs::HasKey(lKey);
    // Any stored integer other than 0 reads as true, not just the 1 that SetSetting writes.
    lValue = found && PlayerPrefs::GetInt(lKey) != 0;
    return found;
}

bool UserBaseCore::GetSetting(String* lKey, int64_t& lValue)
{
    // -1 can also be a stored value, so only the return value tells a missing key from a stored
    // -1.
    lValue = -1;
    if (!PlayerPrefs::HasKey(lKey))
        return false;
    if (ParseLong(PlayerPrefs::GetString(lKey), lValue))
        return true;
    LogUnreadable(lKey, "64-bit integer");
    // The parse was handed lValue directly, so the default is put back whatever a failed parse
    // left there.
    lValue = -1;
    return false;
}

void UserBaseCore::SetSetting(String* lKey, String* lValue)
{
    m_Save = true;
    PlayerPrefs::SetString(lKey, lValue);
}

void UserBaseCore::SetSetting(String* lKey, int32_t lValue)
{
    m_Save = true;
    PlayerPrefs::SetInt(lKey, lValue);
}

void UserBaseCore::SetSetting(String* lKey, float lValue)
{
    m_Save = true;
    PlayerPrefs::SetFloat(lKey, lValue);
}

void UserBaseCore::SetSetting(String* lKey, Color lValue)
{
    m_Save = true;
    PlayerPrefs::SetString(lKey, ColorToString(lValue));
}

void UserBaseCore::SetSetting(String* lKey, bool lValue)
{
    m_Save = true;
    PlayerPrefs::SetInt(lKey, lValue ? 1 : 0);
}

void UserBaseCore::SetSetting(String* lKey, int64_t lValue)
{
    m_Save = true;
    // Decimal text keeps all 64 bits, which neither the 32-bit integer nor the float form of the
    // store could hold.
    PlayerPrefs::SetString(lKey, String::New(std::to_string(lValue)));
}

int32_t UserBaseCore::IncrementSetting(String* lKey, int32_t lValue)
{
    int32_t value = 0;
    // The answer is ignored on purpose: a missing key counts as 0, so the first increment stores
    // lValue itself.
    GetSetting(lKey, value);
    // 32-bit arithmetic that wraps, done unsigned to stay defined.
    const int32_t sum = int32_t(uint32_t(value) + uint32_t(lValue));
    SetSetting(lKey, sum);
    return sum;
}

int32_t UserBaseCore::DecrementSetting(String* lKey, int32_t lValue)
{
    int32_t value = 0;
    GetSetting(lKey, value);
    const int32_t difference = int32_t(uint32_t(value) - uint32_t(lValue));
    // With 3 stored, taking 5 gives -2, so the caller gets -1 and the 3 stays. Taking 3 gives 0,
    // which is stored and returned. Values that were written are never negative, so -1 cannot be
    // mistaken for one.
    if (difference < 0)
        return -1;
    SetSetting(lKey, difference);
    return difference;
}

bool UserBaseCore::ClearSetting(String* lKey)
{
    // Clearing a missing key leaves m_Save alone and so causes no flush.
    if (!PlayerPrefs::HasKey(lKey))
        return false;
    PlayerPrefs::DeleteKey(lKey);
    m_Save = true;
    return true;
}

String* UserBaseCore::ColorToString(Color lColor)
{
    // Opaque white becomes "RGBA(255, 255, 255, 255)". to_string widens the 8-bit channel to an
    // integer, so digits are written and not a character.
    const std::string text = "RGBA(" + std::to_string(ToChannel(lColor.r)) + ", " + std::to_string(ToChannel(lColor.g)) +
                             ", " + std::to_string(ToChannel(lColor.b)) + ", " + std::to_string(ToChannel(lColor.a)) +
                             ")";
    return String::New(text);
}

// Strips the decoration, splits the rest at commas and parses up to four channels. lColor is
// written only once everything has parsed, so a failure leaves the caller's value as it was.
bool UserBaseCore::TryStringToColor(String* lString, Color& lColor)
{
    if (!lString)
        return false;
    std::u16string text(lString->View());
    // Turns "RGBA(255, 0, 0)" into "255,0,0". After an erase the search resumes at the same index,
    // so neighbouring spaces all go.
    for (std::u16string_view strip : {u"RGBA(", u")", u" "})
        for (size_t at = text.find(strip); at != std::u16string::npos; at = text.find(strip, at))
            text.erase(at, strip.size());
    // Alpha starts at 255, so a text with three parts gives an opaque colour.
    int32_t channels[4] = {0, 0, 0, 255};
    int32_t parts = 0;
    size_t start = 0;
    for (;;)
    {
        const size_t comma = text.find(u',', start);
        const std::u16string_view part =
            std::u16string_view(text).substr(start, comma == std::u16string::npos ? std::u16string::npos : comma - start);
        // Parts after the fourth are counted but not parsed, so extra text there does not make the
        // colour unreadable.
        if (parts < 4)
        {
            int64_t value = 0;
            if (ScriptRuntime::ParseInteger(part, ScriptRuntime::kStyleInteger, true, 4, value) !=
                ScriptRuntime::ParseStatus::Ok)
                return false;
            channels[parts] = int32_t(value);
        }
        ++parts;
        if (comma == std::u16string::npos)
            break;
        start = comma + 1;
    }
    if (parts < 3)
        return false;
    // Keeps the low eight bits, so values out of range wrap instead of being clamped: 256 becomes
    // 0 and -1 becomes 255.
    lColor = Color(float(channels[0] & 0xff) / 255.0f, float(channels[1] & 0xff) / 255.0f,
                   float(channels[2] & 0xff) / 255.0f, float(channels[3] & 0xff) / 255.0f);
    return true;
}

Color UserBaseCore::StringToColor(String* lString)
{
    Color color(1.0f, 1.0f, 1.0f, 1.0f);
    if (!TryStringToColor(lString, color))
    {
        OrrinEngine::Debug::LogWarning(reinterpret_cast<System::Object*>(String::New(
            "Colour text '" + (lString ? lString->ToUtf8() : std::string()) + "' is not readable; using white.")));
        color = Color(1.0f, 1.0f, 1.0f, 1.0f);
    }
    return color;
}

void UserBaseCore::LateUpdate()
{
    // TryCommitChanges is not virtual in C++; the script runtime has to look up the override, and
    // a direct call would always run the version below.
    ScriptRuntime::CallVirtual<&UserBaseCore::TryCommitChanges>(reinterpret_cast<System::Object*>(this));
}

void UserBaseCore::TryCommitChanges()
{
    if (!m_Save)
        return;
    // Nothing here raises the mark again if the save fails, so another attempt waits for the next
    // write or removal.
    m_Save = false;
    PlayerPrefs::Save();
}

}

SCRIPT_DEFINE_CLASS(Game::UserBaseCore, Game::SingletonBehaviourBase, "", "UserBase", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::UserBaseCore;
    using System::String;
    using OrrinEngine::Color;
    SCRIPT_FIELD(m_Save, kFieldPrivate);
    // The overloads share one script name, so each cast picks the C++ signature that the entry
    // binds.
    builder.Method<static_cast<bool (Self::*)(String*, int32_t&)>(&Self::GetSetting)>("GetSetting");
    builder.Method<static_cast<bool (Self::*)(String*, String*&)>(&Self::GetSetting)>("GetSetting");
    builder.Method<static_cast<bool (Self::*)(String*, float&)>(&Self::GetSetting)>("GetSetting");
    builder.Method<static_cast<bool (Self::*)(String*, Color&)>(&Self::GetSetting)>("GetSetting");
    builder.Method<static_cast<bool (Self::*)(String*, bool&)>(&Self::GetSetting)>("GetSetting");
    builder.Method<static_cast<bool (Self::*)(String*, int64_t&)>(&Self::GetSetting)>("GetSetting");
    builder.Method<static_cast<void (Self::*)(String*, String*)>(&Self::SetSetting)>("SetSetting");
    builder.Method<static_cast<void (Self::*)(String*, int32_t)>(&Self::SetSetting)>("SetSetting");
    builder.Method<static_cast<void (Self::*)(String*, float)>(&Self::SetSetting)>("SetSetting");
    builder.Method<static_cast<void (Self::*)(String*, Color)>(&Self::SetSetting)>("SetSetting");
    builder.Method<static_cast<void (Self::*)(String*, bool)>(&Self::SetSetting)>("SetSetting");
    builder.Method<static_cast<void (Self::*)(String*, int64_t)>(&Self::SetSetting)>("SetSetting");
    SCRIPT_METHOD(IncrementSetting);
    SCRIPT_METHOD(DecrementSetting);
    SCRIPT_METHOD(ClearSetting);
    SCRIPT_METHOD(ColorToString);
    SCRIPT_METHOD(StringToColor);
    builder.Method<&Self::LateUpdate>("LateUpdate");
    // Has to stay registered as virtual, since LateUpdate dispatches through this entry.
    builder.Virtual<&Self::TryCommitChanges>("TryCommitChanges");
}
