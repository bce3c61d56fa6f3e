/*
 * Passes log calls on to the engine log and turns failed checks into script exceptions. The two
 * content checks work alike: they gather all their findings for a hierarchy first, return quietly
 * if there are none, and otherwise throw one ValidationException whose text lists them and whose
 * source object is the object that was passed in. The missing script check gathers by recursion
 * over the transforms, the mesh check by two searches that share a text buffer and a counter. The
 * blocks at the end describe the classes to the script runtime.
 */
#include "Game/Shared/DebugUtilities.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Core/Component.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Transform/Transform.h"

#include <cstdio>
#include <string>

namespace Game
{

namespace
{
// A reinterpret_cast does not adjust the pointer, so this and AsContext depend on the Object part
// lying at the very start of the instance.
System::Object* AsMessage(System::String* text)
{
    return reinterpret_cast<System::Object*>(text);
}

System::Object* AsContext(OrrinEngine::Object* context)
{
    return reinterpret_cast<System::Object*>(context);
}

// An object without a name gives an empty string, so the messages can be joined without a further
// test.
std::string NameOf(OrrinEngine::Object* object)
{
    System::String* name = ScriptRuntime::Ref<OrrinEngine::Object>(object)->get_name();
    return name ? name->ToUtf8() : std::string();
}
}

// A condition that holds returns before the exception is touched, so failureException matters only
// on failure. The caller has built it by then either way. The context goes to the log line alone
// and is not attached to the exception.
void DebugUtil::Assert(bool condition, System::Exception* failureException, OrrinEngine::Object* context)
{
    if (condition)
        return;
    // Read before logging and throwing, since the log line is made from the exception's own text.
    System::String* message = ScriptRuntime::Ref<System::Exception>(failureException)->get_Message();
    OrrinEngine::Debug::LogError(AsMessage(System::String::Concat(System::String::New("Assert Failed: "), message)),
                                 AsContext(context));
    ScriptRuntime::Throw(failureException);
}

void DebugUtil::Log(System::String* message, OrrinEngine::Object* context)
{
    OrrinEngine::Debug::Log(AsMessage(message), AsContext(context));
}

void DebugUtil::LogWarning(System::String* message, OrrinEngine::Object* context)
{
    OrrinEngine::Debug::LogWarning(AsMessage(message), AsContext(context));
}

void DebugUtil::LogError(System::String* message, OrrinEngine::Object* context)
{
    OrrinEngine::Debug::LogError(AsMessage(message), AsContext(context));
}

void DebugUtil::Todo(System::String* message)
{
    ScriptRuntime::Throw(ScriptRuntime::New<System::Exception>(
        System::String::Concat(System::String::New("TODO "), message)));
}

// Finds the implementing method through the interface under this name, which has to stay equal to
// the one given to AbstractMethod in the interface's description below.
void IValidatable::RunValidation()
{
    SCRIPT_INTERFACE_CALL(void, "RunValidation", 0);
}

ValidationException::ValidationException(System::String* pMessage, OrrinEngine::Object* pSourceObject,
                                         ValidationException* pInnerException)
    : System::Exception(pMessage, pInnerException), m_SourceObject(pSourceObject)
{
}

// The base class keeps the inner exception under its general type, so the narrower type has to be
// recovered here.
ValidationException* ValidationException::get_innerValidationException()
{
    return ScriptRuntime::As<ValidationException>(reinterpret_cast<System::Object*>(get_InnerException()));
}

// The caller supplies the list; it is only added to, so names from earlier calls stay in it.
void ValidationUtility::CalculateMissingScriptBehaviours(OrrinEngine::GameObject* pGameObject,
                                                         System::Collections::Generic::List<System::String*>*& pMissing)
{
    ScriptRuntime::Ref<OrrinEngine::GameObject> object(pGameObject);
    System::Array* components = object->GetComponents(ScriptRuntime::TypeObjectOf<OrrinEngine::Component>());
    auto* list = reinterpret_cast<ScriptRuntime::ArrayOf<OrrinEngine::Component*>*>(components);
    int32_t missing = 0;
    // The engine's own conversion to bool decides here: an entry that converts to false counts as
    // a missing script.
    for (OrrinEngine::Component* component : *list)
        if (!OrrinEngine::Object::op_Implicit(component))
            ++missing;
    // One name per object, however many of its components are missing: an object with three gaps
    // still adds a single entry.
    if (missing > 0)
        ScriptRuntime::Ref<System::Collections::Generic::List<System::String*>>(pMissing)->Add(object->get_name());
    ScriptRuntime::Ref<OrrinEngine::Transform> transform = object->get_transform();
    // Each child repeats the whole check with the same list, so the recursion goes as deep as the
    // hierarchy.
    for (int32_t i = 0; i < transform->get_childCount(); ++i)
        CalculateMissingScriptBehaviours(transform->GetChild(i)->get_gameObject().Get(), pMissing);
}

namespace
{
bool DebugMeshIsMissing(OrrinEngine::Mesh* mesh)
{
    // The order matters: the vertex count is read only once the mesh is known to exist.
    return !OrrinEngine::Object::op_Implicit(mesh) || mesh->get_vertexCount() == 0;
}

template <class C>
void DebugCollectMissingMeshes(OrrinEngine::GameObject* root, std::string& buffer, int32_t& count)
{
    // Works for any component type that offers get_sharedMesh. Text and count are added to what
    // the caller passes in, which lets several types report into one message.
    auto* found = reinterpret_cast<ScriptRuntime::ArrayOf<C*>*>(
        root->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<C>(), true));
    for (C* component : *found)
        if (DebugMeshIsMissing(component->get_sharedMesh()))
        {
            buffer += NameOf(component) + ", ";
            ++count;
        }
}
}

void ValidationUtility::CheckMissingMeshes(OrrinEngine::GameObject* pGameObj)
{
    ScriptRuntime::Ref<OrrinEngine::GameObject> root(pGameObj);
    std::string buffer;
    int32_t count = 0;
    // Both searches fill the same buffer, so the mesh filters are listed ahead of the skinned
    // renderers and the count is their sum.
    DebugCollectMissingMeshes<OrrinEngine::MeshFilter>(root.Get(), buffer, count);
    DebugCollectMissingMeshes<OrrinEngine::SkinnedMeshRenderer>(root.Get(), buffer, count);
    if (count == 0)
        return;
    const std::string message =
        "[Art] Missing meshes: " + std::to_string(count) + " on model: " + NameOf(pGameObj) +
        ". This can occur when an FBX is re-exported and the layers in Lightwave have changed or been renamed. "
        "Missing Meshes:\n" + buffer;
    // The exception points at the object the check was started on; the components at fault appear
    // by name in the text only.
    ScriptRuntime::Throw(ScriptRuntime::New<ValidationException>(System::String::New(message), pGameObj, nullptr));
}

void ValidationUtility::CheckMissingScriptBehaviours(OrrinEngine::GameObject* pGameObject)
{
    auto* missing = ScriptRuntime::New<System::Collections::Generic::List<System::String*>>();
    CalculateMissingScriptBehaviours(pGameObject, missing);
    if (missing->get_Count() == 0)
        return;
    std::string all;
    for (int32_t i = 0; i < missing->get_Count(); ++i)
    {
        // Sixteen characters are enough for any index: a space, up to ten digits, the dot and the
        // terminator make thirteen.
        char index[16];
        // Padded to three digits from zero, so a first entry named Wheel becomes " 000.Wheel" and
        // a line break.
        std::snprintf(index, sizeof(index), " %03d.", i);
        all += index + (*missing)[i]->ToUtf8() + "\n";
    }
    const std::string message = "Found " + std::to_string(missing->get_Count()) +
                                " missing components in GameObject: " + NameOf(pGameObject) + " All missing:" + all;
    ScriptRuntime::Throw(ScriptRuntime::New<ValidationException>(System::String::New(message), pGameObject, nullptr));
}

}

SCRIPT_DEFINE_CLASS(Game::DebugWatch, Game::SingletonBehaviourBase, "", "DebugWatch", Game::GetScriptImage)
{
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_METHOD(AddWatch);
    SCRIPT_METHOD(Trace);
    SCRIPT_METHOD(SpawnInstance);
}

SCRIPT_DEFINE_INTERFACE(Game::IValidatable, "", "IValidatable", Game::GetScriptImage)
{
    builder.AbstractMethod<void()>("RunValidation");
}

SCRIPT_DEFINE_CLASS(Game::ValidationException, System::Exception, "", "ValidationException", Game::GetScriptImage)
{
    using Self = Game::ValidationException;
    // The parameter types repeat those of the C++ constructor in the same order.
    builder.Constructor<System::String*, OrrinEngine::Object*, Self*>();
    // Private to scripts, although the C++ member is public; scripts go through the two accessors
    // below.
    builder.Field<&Self::m_SourceObject>("m_SourceObject", ScriptRuntime::kFieldPrivate);
    builder.Method<&Self::get_sourceObject>("get_sourceObject");
    builder.Method<&Self::set_sourceObject>("set_sourceObject");
    builder.Method<&Self::get_innerValidationException>("get_innerValidationException");
}
