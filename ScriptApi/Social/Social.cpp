/*
 * Keeps the one active social platform and forwards the static Social calls to it. The shared
 * state is ActivePlatform::_active: the first read fills it with a GameCenterPlatform, and an
 * assignment replaces it. Social holds nothing itself and looks the platform up on each call, so a
 * newly installed platform serves the very next one.
 */
#include "ScriptApi/Social/Social.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Social/GameCenterPlatform.h"

namespace OrrinEngine::SocialPlatforms
{

System::Object* ActivePlatform::_active = nullptr;

ISocialPlatform* ActivePlatform::get_Instance()
{
    // Null means not chosen yet. The new platform is stored as a System::Object, so later calls
    // return the same one.
    if (_active == nullptr)
        _active = SelectSocialPlatform()->AsObject();
    return reinterpret_cast<ISocialPlatform*>(_active);
}

void ActivePlatform::set_Instance(ISocialPlatform* value)
{
    // Setting null does not switch the service off: the next get_Instance creates a fresh
    // GameCenterPlatform.
    _active = value != nullptr ? value->AsObject() : nullptr;
}

ISocialPlatform* ActivePlatform::SelectSocialPlatform()
{
    // Creates a new platform on each call and does not store it; get_Instance does the storing.
    return ScriptRuntime::New<GameCenter::GameCenterPlatform>();
}

} // namespace OrrinEngine::SocialPlatforms

namespace OrrinEngine
{

SocialPlatforms::ISocialPlatform* Social::get_Active()
{
    return SocialPlatforms::ActivePlatform::get_Instance();
}

void Social::set_Active(SocialPlatforms::ISocialPlatform* value)
{
    SocialPlatforms::ActivePlatform::set_Instance(value);
}

SocialPlatforms::ILocalUser* Social::get_localUser()
{
    // May create the platform, so even this read can have a side effect on first use.
    return get_Active()->get_localUser();
}

void Social::ReportProgress(System::String* achievementID, double progress, SocialPlatforms::BoolCallback* callback)
{
    get_Active()->ReportProgress(achievementID, progress, callback);
}

void Social::LoadAchievements(SocialPlatforms::AchievementsCallback* callback)
{
    get_Active()->LoadAchievements(callback);
}

void Social::ReportScore(int64_t score, System::String* board, SocialPlatforms::BoolCallback* callback)
{
    // The score comes before the board here, the reverse of the Score constructor's order.
    get_Active()->ReportScore(score, board, callback);
}

void Social::ShowAchievementsUI()
{
    get_Active()->ShowAchievementsUI();
}

} // namespace OrrinEngine

// Sealed and abstract together are how a C# static class is marked: it can be neither instantiated
// nor derived from. Unlike Social below, this one is not flagged public.
SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::SocialPlatforms::ActivePlatform, System::Object, "OrrinEngine.SocialPlatforms",
                          "ActivePlatform", OrrinEngine::GetScriptImage,
                          ScriptRuntime::kTypeSealed | ScriptRuntime::kTypeAbstract)
{
    using OrrinEngine::SocialPlatforms::ActivePlatform;
    builder.StaticField<&ActivePlatform::_active>("_active", ScriptRuntime::kFieldPrivate);
    SCRIPT_METHOD(get_Instance);
    SCRIPT_METHOD(set_Instance);
    SCRIPT_METHOD(SelectSocialPlatform);
}

SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::Social, System::Object, "OrrinEngine", "Social", OrrinEngine::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed | ScriptRuntime::kTypeAbstract)
{
    using OrrinEngine::Social;
    SCRIPT_METHOD(get_Active);
    SCRIPT_METHOD(set_Active);
    SCRIPT_METHOD(get_localUser);
    SCRIPT_METHOD(ReportProgress);
    SCRIPT_METHOD(LoadAchievements);
    SCRIPT_METHOD(ReportScore);
    SCRIPT_METHOD(ShowAchievementsUI);
}
