/*
 * Turns C++ calls on the social interfaces into runtime calls on whatever script object stands
 * behind the pointer. Each method body is one SCRIPT_INTERFACE_CALL giving the return type, the
 * script method name, the argument count and the arguments. The second half registers the same
 * interfaces with the runtime, where AbstractMethod entries declare those names and signatures.
 * The two halves meet only through name and signature, so a method that is renamed or given
 * another parameter has to change in both, and in the header.
 */
#include "ScriptApi/Social/SocialInterfaces.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Rendering/Texture.h"

namespace OrrinEngine::SocialPlatforms
{

System::String* IUserProfile::get_userName()
{
    SCRIPT_INTERFACE_CALL(System::String*, "get_userName", 0);
}

System::String* IUserProfile::get_id()
{
    SCRIPT_INTERFACE_CALL(System::String*, "get_id", 0);
}

Texture2D* IUserProfile::get_image()
{
    SCRIPT_INTERFACE_CALL(Texture2D*, "get_image", 0);
}

// Takes no user, unlike the two-argument Authenticate of ISocialPlatform: the object called is
// itself the user to sign in.
void ILocalUser::Authenticate(BoolCallback* callback)
{
    SCRIPT_INTERFACE_CALL(void, "Authenticate", 1, callback);
}

bool ILocalUser::get_authenticated()
{
    SCRIPT_INTERFACE_CALL(bool, "get_authenticated", 0);
}

System::String* IAchievement::get_id()
{
    SCRIPT_INTERFACE_CALL(System::String*, "get_id", 0);
}

int64_t IScore::get_value()
{
    SCRIPT_INTERFACE_CALL(int64_t, "get_value", 0);
}

System::String* IScore::get_userID()
{
    SCRIPT_INTERFACE_CALL(System::String*, "get_userID", 0);
}

// The callback carries only a bool, so the scores themselves have to be read from the board
// through get_scores.
void ILeaderboard::LoadScores(BoolCallback* callback)
{
    SCRIPT_INTERFACE_CALL(void, "LoadScores", 1, callback);
}

System::String* ILeaderboard::get_id()
{
    SCRIPT_INTERFACE_CALL(System::String*, "get_id", 0);
}

void ILeaderboard::set_id(System::String* value)
{
    SCRIPT_INTERFACE_CALL(void, "set_id", 1, value);
}

UserScope ILeaderboard::get_userScope()
{
    SCRIPT_INTERFACE_CALL(UserScope, "get_userScope", 0);
}

void ILeaderboard::set_userScope(UserScope value)
{
    SCRIPT_INTERFACE_CALL(void, "set_userScope", 1, value);
}

// Range comes back by value, so changing the returned copy does not change the board, and this
// interface has no setter for it.
Range ILeaderboard::get_range()
{
    SCRIPT_INTERFACE_CALL(Range, "get_range", 0);
}

TimeScope ILeaderboard::get_timeScope()
{
    SCRIPT_INTERFACE_CALL(TimeScope, "get_timeScope", 0);
}

ScriptRuntime::ArrayOf<IScore*>* ILeaderboard::get_scores()
{
    SCRIPT_INTERFACE_CALL(ScriptRuntime::ArrayOf<IScore*>*, "get_scores", 0);
}

ILocalUser* ISocialPlatform::get_localUser()
{
    SCRIPT_INTERFACE_CALL(ILocalUser*, "get_localUser", 0);
}

// The profiles arrive as the callback's array argument; nothing is returned to the caller
// directly.
void ISocialPlatform::LoadUsers(ScriptRuntime::ArrayOf<System::String*>* userIds, UserProfilesCallback* callback)
{
    SCRIPT_INTERFACE_CALL(void, "LoadUsers", 2, userIds, callback);
}

// The id comes first and the number second, the reverse of ReportScore, which takes its number
// before the board id.
void ISocialPlatform::ReportProgress(System::String* achievementID, double progress, BoolCallback* callback)
{
    SCRIPT_INTERFACE_CALL(void, "ReportProgress", 3, achievementID, progress, callback);
}

void ISocialPlatform::LoadAchievements(AchievementsCallback* callback)
{
    SCRIPT_INTERFACE_CALL(void, "LoadAchievements", 1, callback);
}

void ISocialPlatform::ReportScore(int64_t score, System::String* board, BoolCallback* callback)
{
    SCRIPT_INTERFACE_CALL(void, "ReportScore", 3, score, board, callback);
}

ILeaderboard* ISocialPlatform::CreateLeaderboard()
{
    SCRIPT_INTERFACE_CALL(ILeaderboard*, "CreateLeaderboard", 0);
}

void ISocialPlatform::ShowAchievementsUI()
{
    SCRIPT_INTERFACE_CALL(void, "ShowAchievementsUI", 0);
}

// The runtime tells this from ILocalUser's method of the same name by its interface and its
// argument count, 2 here against 1 there.
void ISocialPlatform::Authenticate(ILocalUser* user, BoolCallback* callback)
{
    SCRIPT_INTERFACE_CALL(void, "Authenticate", 2, user, callback);
}

// Reports only a bool. ILocalUser declares no accessor for friends, so the list has to be read
// from the concrete user object.
void ISocialPlatform::LoadFriends(ILocalUser* user, BoolCallback* callback)
{
    SCRIPT_INTERFACE_CALL(void, "LoadFriends", 2, user, callback);
}

// Does for a board passed as an argument what the one-argument LoadScores asks of the board
// itself; again only a bool reaches the callback.
void ISocialPlatform::LoadScores(ILeaderboard* board, BoolCallback* callback)
{
    SCRIPT_INTERFACE_CALL(void, "LoadScores", 2, board, callback);
}

} // namespace OrrinEngine::SocialPlatforms

namespace
{
namespace SP = OrrinEngine::SocialPlatforms;
}

SCRIPT_DEFINE_INTERFACE(OrrinEngine::SocialPlatforms::IUserProfile, "OrrinEngine.SocialPlatforms", "IUserProfile",
                        OrrinEngine::GetScriptImage)
{
    // The template argument is the full signature and the string is the name that the calls above
    // use, so get_userName here answers SCRIPT_INTERFACE_CALL with "get_userName" and 0 arguments.
    builder.AbstractMethod<System::String*()>("get_userName");
    builder.AbstractMethod<System::String*()>("get_id");
    builder.AbstractMethod<OrrinEngine::Texture2D*()>("get_image");
}

SCRIPT_DEFINE_INTERFACE(OrrinEngine::SocialPlatforms::ILocalUser, "OrrinEngine.SocialPlatforms", "ILocalUser",
                        OrrinEngine::GetScriptImage)
{
    // The C++ struct ILocalUser does not derive from IUserProfile, so this entry alone makes the
    // runtime treat a local user as a profile as well.
    builder.Implements<SP::IUserProfile>();
    builder.AbstractMethod<void(SP::BoolCallback*)>("Authenticate");
    builder.AbstractMethod<bool()>("get_authenticated");
}

SCRIPT_DEFINE_INTERFACE(OrrinEngine::SocialPlatforms::IAchievement, "OrrinEngine.SocialPlatforms", "IAchievement",
                        OrrinEngine::GetScriptImage)
{
    builder.AbstractMethod<System::String*()>("get_id");
}

// Registered without methods: the type exists for the runtime, but nothing can be called through
// it.
SCRIPT_DEFINE_INTERFACE(OrrinEngine::SocialPlatforms::IAchievementDescription, "OrrinEngine.SocialPlatforms",
                        "IAchievementDescription", OrrinEngine::GetScriptImage)
{
}

SCRIPT_DEFINE_INTERFACE(OrrinEngine::SocialPlatforms::IScore, "OrrinEngine.SocialPlatforms", "IScore",
                        OrrinEngine::GetScriptImage)
{
    builder.AbstractMethod<int64_t()>("get_value");
    builder.AbstractMethod<System::String*()>("get_userID");
}

SCRIPT_DEFINE_INTERFACE(OrrinEngine::SocialPlatforms::ILeaderboard, "OrrinEngine.SocialPlatforms", "ILeaderboard",
                        OrrinEngine::GetScriptImage)
{
    // Setters are separate void methods with one parameter. Only the id and the user scope have
    // one; range, time scope and scores are read-only through this interface.
    builder.AbstractMethod<void(SP::BoolCallback*)>("LoadScores");
    builder.AbstractMethod<System::String*()>("get_id");
    builder.AbstractMethod<void(System::String*)>("set_id");
    builder.AbstractMethod<SP::UserScope()>("get_userScope");
    builder.AbstractMethod<void(SP::UserScope)>("set_userScope");
    builder.AbstractMethod<SP::Range()>("get_range");
    builder.AbstractMethod<SP::TimeScope()>("get_timeScope");
    builder.AbstractMethod<ScriptRuntime::ArrayOf<SP::IScore*>*()>("get_scores");
}

SCRIPT_DEFINE_INTERFACE(OrrinEngine::SocialPlatforms::ISocialPlatform, "OrrinEngine.SocialPlatforms", "ISocialPlatform",
                        OrrinEngine::GetScriptImage)
{
    // Parameter order matters as much as the types: LoadFriends and Authenticate share one
    // signature and differ only by name.
    builder.AbstractMethod<SP::ILocalUser*()>("get_localUser");
    builder.AbstractMethod<void(ScriptRuntime::ArrayOf<System::String*>*, SP::UserProfilesCallback*)>("LoadUsers");
    builder.AbstractMethod<void(System::String*, double, SP::BoolCallback*)>("ReportProgress");
    builder.AbstractMethod<void(SP::AchievementsCallback*)>("LoadAchievements");
    builder.AbstractMethod<void(int64_t, System::String*, SP::BoolCallback*)>("ReportScore");
    builder.AbstractMethod<SP::ILeaderboard*()>("CreateLeaderboard");
    builder.AbstractMethod<void()>("ShowAchievementsUI");
    builder.AbstractMethod<void(SP::ILocalUser*, SP::BoolCallback*)>("Authenticate");
    builder.AbstractMethod<void(SP::ILocalUser*, SP::BoolCallback*)>("LoadFriends");
    builder.AbstractMethod<void(SP::ILeaderboard*, SP::BoolCallback*)>("LoadScores");
}
