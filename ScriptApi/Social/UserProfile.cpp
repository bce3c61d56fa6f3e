/*
 * Implements the profile objects behind the social interfaces and registers them with the script
 * runtime. UserProfile holds the name, id, friend flag, state and image; LocalUser derives from it
 * and adds friends and sign-in flags. Signing in is not done here but passed to the active
 * platform with the user itself as argument. The registrations bind the C++ methods to the names
 * that the interfaces call.
 */
#include "ScriptApi/Social/UserProfile.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Social/Social.h"

namespace OrrinEngine::SocialPlatforms::Impl
{

// The friend flag and state are not listed because their defaults stand in the class. Every
// default profile allocates its own image, so a change to one does not show in another.
UserProfile::UserProfile()
    : m_UserName(ScriptRuntime::Str("Uninitialized")), m_ID(ScriptRuntime::Str("0")),
      m_Image(ScriptRuntime::New<Texture2D>(32, 32))
{
}

// Stores the references as given, with no null check and no copy of the image.
UserProfile::UserProfile(System::String* name, System::String* id, bool friend_, UserState state, Texture2D* image)
    : m_UserName(name), m_ID(id), m_IsFriend(friend_), m_State(state), m_Image(image)
{
}

// Seven slots hold four values and three separators. A default profile gives "0 - Uninitialized -
// False - Offline".
System::String* UserProfile::ToStringOverride()
{
    auto* parts = ScriptRuntime::ArrayOf<System::Object*>::New(7);
    System::Object** part = parts->Data();
    System::String* separator = ScriptRuntime::Str(" - ");
    part[0] = ScriptRuntime::CallVirtual<&UserProfile::get_id>(this);
    part[1] = separator;
    part[2] = ScriptRuntime::CallVirtual<&UserProfile::get_userName>(this);
    part[3] = separator;
    // The array holds objects, so the bool and the enum have to be boxed; the strings go in as
    // they are.
    part[4] = ScriptRuntime::Box(ScriptRuntime::CallVirtual<&UserProfile::get_isFriend>(this));
    part[5] = separator;
    part[6] = ScriptRuntime::Box(ScriptRuntime::CallVirtual<&UserProfile::get_state>(this));
    return System::String::ConcatObjects(parts);
}

// An empty array rather than null, so get_friends can be walked before anything has called
// SetFriends.
LocalUser::LocalUser() : m_Friends(ScriptRuntime::ArrayOf<IUserProfile*>::New(0))
{
}

void LocalUser::Authenticate(BoolCallback* callback)
{
    ActivePlatform::get_Instance()->Authenticate(this, callback);
}

} // namespace OrrinEngine::SocialPlatforms::Impl

SCRIPT_DEFINE_CLASS(OrrinEngine::SocialPlatforms::Impl::UserProfile, System::Object, "OrrinEngine.SocialPlatforms.Impl",
                    "UserProfile", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::SocialPlatforms::Impl::UserProfile;
    namespace SP = OrrinEngine::SocialPlatforms;
    // The virtual methods get_userName, get_id and get_image registered below carry the
    // interface's names; get_isFriend and get_state are extra and cannot be reached through
    // IUserProfile.
    builder.Implements<SP::IUserProfile>();
    builder.Field<&UserProfile::m_UserName>("m_UserName", ScriptRuntime::kFieldPrivate);
    builder.Field<&UserProfile::m_ID>("m_ID", ScriptRuntime::kFieldPrivate);
    builder.Field<&UserProfile::m_IsFriend>("m_IsFriend", ScriptRuntime::kFieldPrivate);
    builder.Field<&UserProfile::m_State>("m_State", ScriptRuntime::kFieldPrivate);
    builder.Field<&UserProfile::m_Image>("m_Image", ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    builder.Constructor<System::String*, System::String*, bool, SP::UserState, OrrinEngine::Texture2D*>();
    builder.Override<&UserProfile::ToStringOverride>("ToString");
    builder.Virtual<&UserProfile::get_userName>("get_userName");
    builder.Virtual<&UserProfile::get_id>("get_id");
    builder.Virtual<&UserProfile::get_image>("get_image");
    builder.Virtual<&UserProfile::get_isFriend>("get_isFriend");
    builder.Virtual<&UserProfile::get_state>("get_state");
    SCRIPT_METHOD(SetUserName);
    SCRIPT_METHOD(SetUserID);
    SCRIPT_METHOD(SetImage);
}

SCRIPT_DEFINE_CLASS(OrrinEngine::SocialPlatforms::Impl::LocalUser, OrrinEngine::SocialPlatforms::Impl::UserProfile,
                    "OrrinEngine.SocialPlatforms.Impl", "LocalUser", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::SocialPlatforms::Impl::LocalUser;
    // The parent class already supplies the profile methods, so only Authenticate and
    // get_authenticated are needed for ILocalUser.
    builder.Implements<OrrinEngine::SocialPlatforms::ILocalUser>();
    builder.Field<&LocalUser::m_Friends>("m_Friends", ScriptRuntime::kFieldPrivate);
    builder.Field<&LocalUser::m_Authenticated>("m_Authenticated", ScriptRuntime::kFieldPrivate);
    builder.Field<&LocalUser::m_Underage>("m_Underage", ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    builder.Virtual<&LocalUser::Authenticate>("Authenticate");
    builder.Virtual<&LocalUser::get_authenticated>("get_authenticated");
    SCRIPT_METHOD(get_friends);
    SCRIPT_METHOD(get_underage);
    SCRIPT_METHOD(SetFriends);
    SCRIPT_METHOD(SetAuthenticated);
    SCRIPT_METHOD(SetUnderage);
}
