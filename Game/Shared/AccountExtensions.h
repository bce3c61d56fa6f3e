#pragma once

#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/ScriptAttributes.h"

#include <cstdint>

namespace System
{
template <class... A>
class Action;
class Type;
}

// Small shared game types: the e-mail check and random display names of accounts, the counter that decides
// when to ask for a rating, a calendar date held as three integers, the editor marker of bit-mask enum fields,
// and two components that only carry data.

namespace Game
{

class AccountExtensions
{
public:
    static constexpr int32_t kNameCount = 43;
    static const char* const names[kNameCount];

    static bool IsValidEmailAddress(System::String* email);
    static System::String* GetRandomName();
};

class RateThisApp
{
public:
    static constexpr const char* COUNTER_NAME = "APP_RUN_COUNT";
    static constexpr const char* RATED_FLAG_NAME = "HAS_RATED_APP";
    static inline int32_t runsBeforePrompt = 5;

    // Counts a run; on the run after runsBeforePrompt counted ones, calls the action and starts counting again.
    static void OpenOrResume(System::Action<>* ShowRateThisAppPrompt);
    static void UserHasRated();
};

class DateTimeProperty : public OrrinEngine::PropertyAttribute
{
    SCRIPT_CLASS(DateTimeProperty)
public:
    DateTimeProperty() {}
    explicit DateTimeProperty(System::DateTime d);

    // The date at midnight, universal time.
    System::DateTime get_Time();
    // Whole seconds since 1970-01-01, truncated to 32 bits.
    int32_t GetEpoch();

    int32_t Year = 0;
    int32_t Month = 0;
    int32_t Day = 0;
};

// Marks a serialized enum field whose values are bit masks, for the editor.
class EnumFlagsAttribute : public OrrinEngine::PropertyAttribute
{
    SCRIPT_CLASS(EnumFlagsAttribute)
public:
    explicit EnumFlagsAttribute(System::Type* aType) : propType(aType) {}
    System::Type* propType = nullptr;
};

class Note : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(Note)
public:
    Note() {}
    System::String* note = nullptr;
};

class ProxyPrefab : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(ProxyPrefab)
public:
    ProxyPrefab() {}
    OrrinEngine::GameObject* prefab = nullptr;
};

}
