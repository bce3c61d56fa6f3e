#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

namespace OrrinEngine
{
class GameObject;
class Transform;
}
namespace System
{
class String;
}

// Operations on the scene hierarchy that the screens and the run flow share.

namespace Game
{

class Generic : public System::Object
{
    SCRIPT_CLASS(Generic)
public:
    // The child sits at the parent's origin with scale one and no rotation.
    static void ObjectAttach(OrrinEngine::Transform* child, OrrinEngine::Transform* parent);
    static void DestroyChildren(OrrinEngine::GameObject* root);
    // The root and every descendant, depth first.
    static void ForceLayer(OrrinEngine::GameObject* root, int32_t layer);
    // Each child's object switched on or off, the last child first.
    static void HideChildren(OrrinEngine::Transform* parent, bool show);
    static void ReplaceGameObject(OrrinEngine::GameObject* a, OrrinEngine::GameObject* b);
    // Each child is deactivated and detached at once, so the root is empty in the same frame.
    static void DestroyChildren(OrrinEngine::Transform* root);
    // The names of the object and its ancestors below the topmost one, joined by "/"; a top-level object gives
    // its own name.
    static System::String* GameObjectPath(OrrinEngine::GameObject* obj);
};

}
