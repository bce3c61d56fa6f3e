/*
 * Attaches, clears, shows, relayers and names objects by walking the transform hierarchy. The
 * functions are static and keep no state, so the scene itself is all they read and change. Loops
 * that take children away from their parent run from the last index down, because each removal
 * shortens the list being walked. Most entry points wrap their argument in a Ref, so a null raises
 * the null-reference exception instead of being ignored.
 */
#include "Game/Shared/Generic.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

void Generic::ObjectAttach(OrrinEngine::Transform* child, OrrinEngine::Transform* parent)
{
    ScriptRuntime::Ref<OrrinEngine::Transform> attached(child);
    attached->set_parent(parent);
    // The parent is set first because the local position, scale and rotation are relative to it.
    attached->set_localPosition(OrrinEngine::Vector3(0.0f, 0.0f, 0.0f));
    attached->set_localScale(OrrinEngine::Vector3(1.0f, 1.0f, 1.0f));
    attached->set_localRotation(OrrinEngine::Quaternion::get_identity());
}

void Generic::DestroyChildren(OrrinEngine::GameObject* root)
{
    DestroyChildren(ScriptRuntime::Ref<OrrinEngine::GameObject>(root)->get_transform().Get());
}

void Generic::DestroyChildren(OrrinEngine::Transform* root)
{
    // A root that tests false is ignored here, whereas the GameObject overload raises on null
    // before it gets this far.
    if (!OrrinEngine::Object::op_Implicit(root))
        return;
    // Counting down keeps the remaining indices valid. Going up over children 0, 1, 2, detaching 0
    // would move the old 1 into its place, and index 1 would then reach the old 2.
    for (int32_t i = root->get_childCount() - 1; i >= 0; --i)
    {
        ScriptRuntime::Ref<OrrinEngine::Transform> child = root->GetChild(i);
        child->get_gameObject()->SetActive(false);
        child->set_parent(nullptr);
        OrrinEngine::Object::Destroy(child->get_gameObject().Get());
    }
}

// The flag is the new active state, so true shows the children and false hides them. Direct
// children alone are switched; deeper objects keep their own setting.
void Generic::HideChildren(OrrinEngine::Transform* parent, bool show)
{
    ScriptRuntime::Ref<OrrinEngine::Transform> root(parent);
    for (int32_t i = root->get_childCount() - 1; i >= 0; --i)
        if (OrrinEngine::Transform* child = root->GetChild(i); OrrinEngine::Object::op_Implicit(child))
            child->get_gameObject()->SetActive(show);
}

void Generic::ForceLayer(OrrinEngine::GameObject* root, int32_t layer)
{
    ScriptRuntime::Ref<OrrinEngine::GameObject> object(root);
    object->set_layer(layer);
    ScriptRuntime::Ref<OrrinEngine::Transform> transform = object->get_transform();
    // The hierarchy does not change during the walk, so counting up works here.
    for (int32_t i = 0; i < transform->get_childCount(); ++i)
        ForceLayer(ScriptRuntime::Ref<OrrinEngine::Transform>(transform->GetChild(i))->get_gameObject().Get(), layer);
}

void Generic::ReplaceGameObject(OrrinEngine::GameObject* a, OrrinEngine::GameObject* b)
{
    // Nothing calls this; it moves a's children under b and destroys a, leaving b's own name and placement.
    ScriptRuntime::Ref<OrrinEngine::Transform> from = ScriptRuntime::Ref<OrrinEngine::GameObject>(a)->get_transform();
    ScriptRuntime::Ref<OrrinEngine::Transform> to = ScriptRuntime::Ref<OrrinEngine::GameObject>(b)->get_transform();
    // Reparenting takes the child out of this list, so the walk goes from the end.
    for (int32_t i = from->get_childCount() - 1; i >= 0; --i)
        ScriptRuntime::Ref<OrrinEngine::Transform>(from->GetChild(i))->set_parent(to.Get());
    OrrinEngine::Object::Destroy(a);
}

System::String* Generic::GameObjectPath(OrrinEngine::GameObject* obj)
{
    ScriptRuntime::Ref<OrrinEngine::Transform> transform = ScriptRuntime::Ref<OrrinEngine::GameObject>(obj)->get_transform();
    System::String* path = transform->get_name();
    // The loop stops at the ancestor that has no parent, which leaves its name out. For Root,
    // Panel, Button the path starts as "Button", becomes "Panel/Button", and ends there because
    // Root has no parent.
    for (OrrinEngine::Transform* parent = transform->get_parent(); parent && parent->get_parent();
         parent = parent->get_parent())
        path = System::String::Format(System::String::New("{0}/{1}"), reinterpret_cast<System::Object*>(parent->get_name()),
                                      reinterpret_cast<System::Object*>(path));
    return path;
}

}

SCRIPT_DEFINE_CLASS(Game::Generic, System::Object, "", "Generic", Game::GetScriptImage)
{
    using Self = Game::Generic;
    SCRIPT_METHOD(ObjectAttach);
    // Both overloads share one script name, so the cast picks which function each entry binds.
    builder.Method<static_cast<void (*)(OrrinEngine::GameObject*)>(&Self::DestroyChildren)>("DestroyChildren");
    builder.Method<static_cast<void (*)(OrrinEngine::Transform*)>(&Self::DestroyChildren)>("DestroyChildren");
    SCRIPT_METHOD(GameObjectPath);
    SCRIPT_METHOD(ForceLayer);
    SCRIPT_METHOD(HideChildren);
    SCRIPT_METHOD(ReplaceGameObject);
}
