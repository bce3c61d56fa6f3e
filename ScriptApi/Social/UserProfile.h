#pragma once

#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Social/SocialInterfaces.h"

// A player's profile as the social platform fills it, and the local player's, which adds sign-in state and
// friends.

namespace OrrinEngine::SocialPlatforms::Impl
{

class UserProfile : public System::Object, public IUserProfile
{
    SCRIPT_CLASS(UserProfile)
public:
    // "Uninitialized", id "0", not a friend, Offline, a new 32 x 32 image.
    UserProfile();
    UserProfile(System::String* name, System::String* id, bool friend_, UserState state, Texture2D* image);

    // id - userName - isFriend - state, through the virtual accessors.
    System::String* ToStringOverride();
    System::String* get_userName() { return m_UserName; }
    System::String* get_id() { return m_ID; }
    Texture2D* get_image() { return m_Image; }
    bool get_isFriend() { return m_IsFriend; }
    UserState get_state() { return m_State; }

    void SetUserName(System::String* name) { m_UserName = name; }
    void SetUserID(System::String* id) { m_ID = id; }
    void SetImage(Texture2D* image) { m_Image = image; }

    ScriptRuntime::Ref<System::String> m_UserName;
    ScriptRuntime::Ref<System::String> m_ID;
    bool m_IsFriend = false;
    UserState m_State = UserState::Offline;
    ScriptRuntime::Ref<Texture2D> m_Image;
};

class LocalUser : public UserProfile, public ILocalUser
{
    SCRIPT_CLASS(LocalUser)
public:
    // The profile defaults, no friends, not signed in, not underage.
    LocalUser();

    // Asks the active platform.
    void Authenticate(BoolCallback* callback);
    bool get_authenticated() { return m_Authenticated; }
    ScriptRuntime::ArrayOf<IUserProfile*>* get_friends() { return m_Friends; }
    bool get_underage() { return m_Underage; }

    void SetFriends(ScriptRuntime::ArrayOf<IUserProfile*>* friends) { m_Friends = friends; }
    void SetAuthenticated(bool value) { m_Authenticated = value; }
    void SetUnderage(bool value) { m_Underage = value; }

    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<IUserProfile*>> m_Friends;
    bool m_Authenticated = false;
    bool m_Underage = false;
};

} // namespace OrrinEngine::SocialPlatforms::Impl
