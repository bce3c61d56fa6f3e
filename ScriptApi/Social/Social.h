#pragma once

#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "ScriptApi/Social/SocialInterfaces.h"

// The front of the social platform for game code: OrrinEngine.Social forwards to the active platform, which is
// the engine's own (GameCenterPlatform) unless game code installs another.

namespace OrrinEngine::SocialPlatforms
{

class ActivePlatform : public System::Object
{
    SCRIPT_CLASS(ActivePlatform)
public:
    // Made on first use.
    static ISocialPlatform* get_Instance();
    static void set_Instance(ISocialPlatform* value);
    static ISocialPlatform* SelectSocialPlatform();

    static System::Object* _active; // an ISocialPlatform
};

} // namespace OrrinEngine::SocialPlatforms

namespace OrrinEngine
{

class Social : public System::Object
{
    SCRIPT_CLASS(Social)
public:
    static SocialPlatforms::ISocialPlatform* get_Active();
    static void set_Active(SocialPlatforms::ISocialPlatform* value);
    static SocialPlatforms::ILocalUser* get_localUser();
    static void ReportProgress(System::String* achievementID, double progress, SocialPlatforms::BoolCallback* callback);
    static void LoadAchievements(SocialPlatforms::AchievementsCallback* callback);
    static void ReportScore(int64_t score, System::String* board, SocialPlatforms::BoolCallback* callback);
    static void ShowAchievementsUI();
};

} // namespace OrrinEngine
