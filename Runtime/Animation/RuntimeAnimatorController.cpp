/*
 * Keeps two dependency lists, one of the objects using the controller and one of the clips it
 * depends on, and passes messages to the users.
 */
#include "Runtime/Animation/RuntimeAnimatorController.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Core/EngineMessages.h"

IMPLEMENT_ABSTRACT_OBJECT_CLASS(RuntimeAnimatorController)

RuntimeAnimatorController::RuntimeAnimatorController(MemLabelId label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_Users(this), m_ClipLinks(this)
{
}

RuntimeAnimatorController::~RuntimeAnimatorController()
{
    // The message needs the user list, so it goes out before the lists are cleared.
    NotifyUsers(kOnDidModifyAnimatorController);
    DependencyList::Clear(m_Users);
    DependencyList::Clear(m_ClipLinks);
}

void RuntimeAnimatorController::NotifyUsers(const EngineMessage& message)
{
    DependencyList::SendMessageToAll(m_Users, message);
}

void RuntimeAnimatorController::RebuildClipDependencies()
{
    const ClipList clips = GetClipsForDependencies();
    // Old links go first, so clips no longer listed stop reaching this controller; references that
    // resolve to null are skipped.
    DependencyList::Clear(m_ClipLinks);
    for (const PPtr<AnimationClip>& reference : clips)
        if (AnimationClip* clip = reference)
            clip->AddUser(m_ClipLinks);
}
