/*
 * Turns physics contacts on a breakable obstacle into one event and checks that its prefab is set
 * up. BreakableAwake hooks the two contact handlers to the CollisionEventListeners found below the
 * object, and a contact, direct or relayed, then ends in OnBreakableCollision. Earlier contacts
 * are not remembered here, so each one raises the event again and subscribers have to cope with
 * repeats. The validation methods run apart from this path.
 */
#include "Game/Track/Objects/BreakableObject.h"

#include "Game/GameImage.h"
#include "Game/Track/Objects/CollisionEventListener.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/LayerMask.h"
#include "ScriptApi/Transform/Transform.h"

#include <string>

namespace Game
{

namespace
{
constexpr int32_t kBreakableObstacleLayer = 11;

// Throws rather than logs, so a validation method ends at its first failed check and reports just
// that one.
void BreakableRefuse(const std::string& message)
{
    ScriptRuntime::Throw(ScriptRuntime::New<System::Exception>(System::String::New(message)));
}

template <class T>
ScriptRuntime::ArrayOf<T*>* BreakableAllInChildren(OrrinEngine::Component* root)
{
    return reinterpret_cast<ScriptRuntime::ArrayOf<T*>*>(
        root->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<T>(), true));
}

bool BreakableHasOwnCollider(OrrinEngine::Component* self)
{
    return OrrinEngine::Object::op_Implicit(self->GetComponent(ScriptRuntime::TypeObjectOf<OrrinEngine::Collider>()));
}
}

// A missing original is only logged here, and only while playing, whereas BreakableRunValidation
// throws for the same gap.
void BreakableObjectModel::BreakableAwake()
{
    Awake();
    if (OrrinEngine::Application::get_isPlaying() && !OrrinEngine::Object::op_Implicit(original))
        OrrinEngine::Debug::LogError(
            System::String::Concat(System::String::New("[Track] BreakableObjectModel is not setup on prefab: "),
                                   get_name()),
            reinterpret_cast<System::Object*>(this));
}

// Runs the inherited checks first. broken is not tested, so code that uses it cannot take it for
// granted.
void BreakableObjectModel::BreakableRunValidation()
{
    RunValidation();
    if (!OrrinEngine::Object::op_Implicit(original))
        BreakableRefuse("Original model is not setup on BreakableObjectModel");
    if (!OrrinEngine::Object::op_Implicit(particlePlaceholder))
        BreakableRefuse("particlePlaceholder is not setup on BreakableObjectModel to determine which way to fire "
                        "particles on break");
    if (System::String::IsNullOrEmpty(particlesName))
        BreakableRefuse("Particles haven't been chosen.");
}

void BreakableObjectCollision::BreakableAwake()
{
    Awake();
    auto* self = reinterpret_cast<System::Object*>(this);
    // Each relay gets delegates bound to this object, so a contact on a child collider runs the
    // same handlers as one on the object itself.
    for (CollisionEventListener* listener : *BreakableAllInChildren<CollisionEventListener>(this))
    {
        listener->add_CollisionEnter(
            CollisionEnterCallback::FromMember<&BreakableObjectCollision::OnCollisionEnter, CollisionEnterCallback>(self));
        listener->add_TriggerEnter(
            TriggerEnterCallback::FromMember<&BreakableObjectCollision::OnTriggerEnter, TriggerEnterCallback>(self));
    }
}

void BreakableObjectCollision::add_OnBreakableCollision(BreakableCollision* value)
{
    // Delegates are immutable: Combine and Remove return the resulting list, which has to be
    // stored back. Removing the last subscriber yields null, hence the null tests before each
    // Invoke.
    OnBreakableCollision =
        reinterpret_cast<BreakableCollision*>(System::Delegate::Combine(OnBreakableCollision, value));
}

void BreakableObjectCollision::remove_OnBreakableCollision(BreakableCollision* value)
{
    OnBreakableCollision = reinterpret_cast<BreakableCollision*>(System::Delegate::Remove(OnBreakableCollision, value));
}

// The collision itself is not looked at: a physical contact always reports true.
void BreakableObjectCollision::OnCollisionEnter(OrrinEngine::Collision*)
{
    if (OnBreakableCollision != nullptr)
        OnBreakableCollision->Invoke(this, true);
}

// A relay that passes a null collider still raises the event, but with false.
void BreakableObjectCollision::OnTriggerEnter(OrrinEngine::Collider* pOtherCollider)
{
    // A contact with a collider is the hero's, so the break effect plays on him.
    if (OnBreakableCollision != nullptr)
        OnBreakableCollision->Invoke(this, pOtherCollider != nullptr);
}

void BreakableObjectCollision::BreakableRunValidation()
{
    RunValidation();
    ValidateHasCollision();
    ValidateCollisionSetup();
}

void BreakableObjectCollision::ValidateHasCollision()
{
    if (!BreakableHasOwnCollider(this) && BreakableAllInChildren<OrrinEngine::Collider>(this)->get_Length() == 0)
        BreakableRefuse("No Colliders BreakableObjectCollision " + get_name()->ToUtf8());
}

// Repeats ValidateHasCollision so that the check is complete when this method is called on its own
// through its registration.
void BreakableObjectCollision::ValidateCollisionSetup()
{
    ValidateHasCollision();
    bool tagged = false;
    for (OrrinEngine::Collider* collider : *BreakableAllInChildren<OrrinEngine::Collider>(this))
    {
        const std::string tag = collider->get_tag()->ToUtf8();
        // Tag and layer have to match on the same collider: one tagged Obstacle on layer 0 beside
        // an untagged one on layer 11 still fails. A single match is enough.
        if ((tag == "Obstacle" || tag == "ObstacleNoKill") &&
            collider->get_gameObject()->get_layer() == kBreakableObstacleLayer)
            tagged = true;
    }
    if (!tagged)
        BreakableRefuse("Expected at least one collider with tag:Obstacle or ObstacleNoKill and game layer:" +
                        OrrinEngine::LayerMask::LayerToName(kBreakableObstacleLayer)->ToUtf8());
    // Contacts on child colliders arrive through relays, so an object without a collider of its
    // own needs at least one CollisionEventListener.
    if (!BreakableHasOwnCollider(this) && BreakableAllInChildren<CollisionEventListener>(this)->get_Length() == 0)
        BreakableRefuse("No CollisionEventListener's on child colliders to pass collision message to "
                        "BreakableObjectCollision " +
                        get_name()->ToUtf8());
}

}

SCRIPT_DEFINE_CLASS(Game::BreakableObjectData, Game::TrackObjectData, "", "BreakableObjectData", Game::GetScriptImage)
{
}

SCRIPT_DEFINE_CLASS(Game::BreakableObjectModel, Game::TrackObjectModel, "", "BreakableObjectModel",
                    Game::GetScriptImage)
{
    using Self = Game::BreakableObjectModel;
    SCRIPT_FIELD(original);
    SCRIPT_FIELD(broken);
    SCRIPT_FIELD(particlesName);
    SCRIPT_FIELD(particlePlaceholder);
    builder.Implements<Game::IValidatable>();
    // Registered under the plain names Awake and RunValidation, so calls by name reach these
    // versions. They call the inherited ones themselves, and without that the base class's work
    // would be lost.
    builder.Method<&Self::BreakableAwake>("Awake");
    builder.Method<&Self::BreakableRunValidation>("RunValidation");
}

SCRIPT_DEFINE_CLASS_FLAGS(Game::BreakableCollision, System::MulticastDelegate, "",
                          "BreakableObjectCollision/BreakableCollision", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    // This signature has to stay the same as the one BreakableCollision derives from in its
    // declaration, since the handlers call Invoke with those arguments.
    ScriptRuntime::DelegateOf<void(Game::BreakableObjectCollision*, bool)>::DefineInvoke<Game::BreakableCollision>(
        builder.GetClass());
}

SCRIPT_DEFINE_CLASS(Game::BreakableObjectCollision, Game::TrackObjectCollision, "", "BreakableObjectCollision",
                    Game::GetScriptImage)
{
    using Self = Game::BreakableObjectCollision;
    SCRIPT_FIELD(OnBreakableCollision, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    builder.Implements<Game::IValidatable>();
    builder.Method<&Self::BreakableAwake>("Awake");
    builder.Method<&Self::BreakableRunValidation>("RunValidation");
    SCRIPT_METHOD(add_OnBreakableCollision);
    SCRIPT_METHOD(remove_OnBreakableCollision);
    SCRIPT_METHOD(OnCollisionEnter);
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(ValidateHasCollision);
    SCRIPT_METHOD(ValidateCollisionSetup);
}
