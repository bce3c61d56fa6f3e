/*
 * Checks e-mail addresses against a pattern, draws a display name from a fixed table, and decides
 * on which run to ask for a rating. The rating logic keeps its state in PlayerPrefs: a run
 * counter, and a flag that UserHasRated sets and OpenOrResume tests first. The date type stores
 * year, month and day, and works out its time and epoch value from them on request. The blocks at
 * the end register the script-visible classes with their fields, constructors and methods.
 */
#include "Game/Shared/AccountExtensions.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/Regex.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/TimeSpan.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/PlayerPrefs.h"
#include "ScriptApi/Services/Random.h"

#include <string>

namespace Game
{

using System::String;

// Invented handles only: no real person's name and nothing a player could take offence at.
const char* const AccountExtensions::names[kNameCount] = {
    "Pebbleton",   "Kestrel",    "Palette",       "Marlo",       "Parsnip",     "Spitfire",         "Evie",
    "Alder",       "Redtail",    "Tumbleweed",    "Backspin",    "White Mice",  "Unconventional",   "Pogo Stick",
    "The Bin Man", "The Navigator", "Giant Pumpkin", "Hopscotch", "The Skateinator", "Jester",       "Maverick",
    "Ice Floe",    "Slider",     "Ironbark",      "Teapot",      "Sundown",     "Maxel",            "Wizard",
    "Moonbeam",    "BRAMBLE",    "Vitamin Z",     "Zigzag",      "Coaster",     "Plank",            "Nova1988",
    "n0va",        "ETC",        "Tail Lights",   "Blinker",     "Z - Ray",     "Egg-cup",          "AXIX",
    "Marlin Tumblewick"};

namespace
{
// Look-behind assertions: the class library's expressions are PCRE2, which has them.
constexpr const char* kEmailPattern =
    "^(?!\\.)(\"([^\"\\r\\\\]|\\\\[\"\\r\\\\])*\"|([-a-z0-9!#$%&'*+/=?^_`{|}~]|(?<!\\.)\\.)*)(?<!\\.)"
    "@[a-z0-9][\\w\\.-]*[a-z0-9]\\.[a-z][a-z\\.]*[a-z]$";
}

bool AccountExtensions::IsValidEmailAddress(String* email)
{
    if (!email || email->get_Length() == 0)
        return false;
    using namespace System::Text::RegularExpressions;
    // Built once, at the first non-empty address, and reused afterwards. IgnoreCase is needed
    // because the pattern lists only lower-case letters.
    static ScriptRuntime::StrongRef<Regex> s_Pattern(
        ScriptRuntime::New<Regex>(String::New(kEmailPattern), RegexOptions::IgnoreCase));
    return s_Pattern.Get()->IsMatch(email);
}

String* AccountExtensions::GetRandomName()
{
    // Relies on Range leaving out its upper bound, since names[kNameCount] would lie past the end
    // of the table.
    return String::New(names[OrrinEngine::Random::Range(0, kNameCount)]);
}

void RateThisApp::OpenOrResume(System::Action<>* ShowRateThisAppPrompt)
{
    using OrrinEngine::PlayerPrefs;
    // Once the flag is stored, runs are neither counted nor prompted for.
    if (PlayerPrefs::GetInt(String::New(RATED_FLAG_NAME), 0) == 1)
        return;
    int32_t counter = PlayerPrefs::GetInt(String::New(COUNTER_NAME), 0);
    if (counter < 0)
        counter = 0;
    OrrinEngine::Debug::Log(reinterpret_cast<System::Object*>(String::New(
        "Run counter = " + std::to_string(counter) + "  vs threshold = " + std::to_string(runsBeforePrompt))));
    // With a threshold of 5, a counter starting at 0 reaches 5 on the fifth run; the sixth calls
    // the action and goes back to 0 without being counted itself.
    if (counter < runsBeforePrompt)
        ++counter;
    else
    {
        ScriptRuntime::Ref<System::Action<>>(ShowRateThisAppPrompt)->Invoke();
        counter = 0;
    }
    // Saved on both branches, because the count has to outlive the process for runs to add up.
    PlayerPrefs::SetInt(String::New(COUNTER_NAME), counter);
    PlayerPrefs::Save();
}

void RateThisApp::UserHasRated()
{
    OrrinEngine::PlayerPrefs::SetInt(String::New(RATED_FLAG_NAME), 1);
    OrrinEngine::PlayerPrefs::Save();
}

DateTimeProperty::DateTimeProperty(System::DateTime d) : Year(d.get_Year()), Month(d.get_Month()), Day(d.get_Day())
{
}

System::DateTime DateTimeProperty::get_Time()
{
    // The three fields must form a real calendar date by now; the zeros of the default constructor
    // do not.
    return System::DateTime(Year, Month, Day, 0, 0, 0, System::DateTimeKind::Utc);
}

int32_t DateTimeProperty::GetEpoch()
{
    const System::DateTime epoch(1970, 1, 1, 0, 0, 0, System::DateTimeKind::Utc);
    // Going through 64 bits keeps the conversion from double defined for late dates. 1970-01-02
    // gives 86400; from 2038-01-20 on, the seconds no longer fit in 32 bits.
    return int32_t(int64_t(get_Time().Subtract(epoch).get_TotalSeconds()));
}

}

SCRIPT_DEFINE_CLASS_FLAGS(Game::DateTimeProperty, OrrinEngine::PropertyAttribute, "", "DateTimeProperty", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(Year);
    SCRIPT_FIELD(Month);
    SCRIPT_FIELD(Day);
    builder.Constructor<System::DateTime>();
    SCRIPT_METHOD(get_Time);
    SCRIPT_METHOD(GetEpoch);
}

SCRIPT_DEFINE_CLASS(Game::EnumFlagsAttribute, OrrinEngine::PropertyAttribute, "", "EnumFlagsAttribute",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(propType);
    builder.Constructor<System::Type*>();
}

SCRIPT_DEFINE_CLASS(Game::Note, OrrinEngine::ScriptBehaviour, "", "Note", Game::GetScriptImage)
{
    SCRIPT_FIELD(note);
}

SCRIPT_DEFINE_CLASS(Game::ProxyPrefab, OrrinEngine::ScriptBehaviour, "", "ProxyPrefab", Game::GetScriptImage)
{
    SCRIPT_FIELD(prefab);
}
