#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"
#include "ScriptApi/Maths/Color.h"

// The player's settings and counters: typed values under the callers' keys in the preferences store, flushed by
// LateUpdate at most once a frame after a write. A missing key reads as a fixed default and answers false;
// so does a stored value that cannot be read back (with a log line). Booleans are stored as the integers 0 and
// 1, 64-bit integers as their decimal text, colours as "RGBA(r, g, b, a)" with 8-bit channels.
//
//   class User : public Game::UserBase<User> { SCRIPT_CLASS(User) };
//   SCRIPT_DEFINE_CLASS(User, Game::UserBaseCore, "", "User", Game::GetScriptImage) { SCRIPT_SINGLETON_MEMBERS(); }

namespace Game
{

class UserBaseCore : public SingletonBehaviourBase
{
    SCRIPT_CLASS(UserBaseCore)
public:
    UserBaseCore() {}

    bool GetSetting(System::String* lKey, int32_t& lValue);
    bool GetSetting(System::String* lKey, System::String*& lValue);
    bool GetSetting(System::String* lKey, float& lValue);
    bool GetSetting(System::String* lKey, OrrinEngine::Color& lValue);
    bool GetSetting(System::String* lKey, bool& lValue);
    bool GetSetting(System::String* lKey, int64_t& lValue);

    void SetSetting(System::String* lKey, System::String* lValue);
    void SetSetting(System::String* lKey, int32_t lValue);
    void SetSetting(System::String* lKey, float lValue);
    void SetSetting(System::String* lKey, OrrinEngine::Color lValue);
    void SetSetting(System::String* lKey, bool lValue);
    void SetSetting(System::String* lKey, int64_t lValue);

    int32_t IncrementSetting(System::String* lKey, int32_t lValue);
    // -1, with nothing written, when the result would be below zero.
    int32_t DecrementSetting(System::String* lKey, int32_t lValue);
    bool ClearSetting(System::String* lKey);

    static System::String* ColorToString(OrrinEngine::Color lColor);
    // White, with a log line, for text that is not a colour text.
    static OrrinEngine::Color StringToColor(System::String* lString);
    static bool TryStringToColor(System::String* lString, OrrinEngine::Color& lColor);

    void LateUpdate();
    // Virtual: a subclass may hold the flush back and call this one when it is allowed.
    void TryCommitChanges();

    bool m_Save = false;
};

template <class T>
using UserBase = SingletonScriptBehaviour<T, UserBaseCore>;

}
