#include "Runtime/Scripting/ScriptComponentAdding.h"

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Scripting/ScriptAsset.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

using Orrin::Component;
using Orrin::GameObject;

namespace
{
constexpr int kComponentClassID = 2;
constexpr int kScriptBehaviourClassID = 114;
// Requirements that name each other must not recurse without end.
constexpr int kMaximumRequirementDepth = 8;

void LogAddFailure(GameObject& gameObject, const std::string& message)
{
    LogMessage(message, 0, "", 0, kLogError, gameObject.GetInstanceID());
}

ScriptingClassPtr ScriptBehaviourClass()
{
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    return common.scriptBehaviour ? common.scriptBehaviour
                                  : FindScriptingClass("OrrinEngine.dll", "OrrinEngine", "ScriptBehaviour");
}

bool IsBehaviourScriptClass(ScriptingClassPtr klass)
{
    ScriptingClassPtr behaviour = ScriptBehaviourClass();
    return klass != nullptr && behaviour != nullptr && klass != behaviour && ScriptingIsSubclassOf(klass, behaviour);
}

ScriptAsset* ScriptAssetForClass(ScriptingClassPtr klass)
{
    ScriptAsset* script = FindScriptAssetForClass(klass);
    return script != nullptr ? script : CreateScriptAssetForClass(klass);
}

Component* AddScriptBehaviourWithDepth(GameObject& gameObject, ScriptAsset& script, int depth);

// The components named by the class's requirement attributes, added when the game object lacks them.
void AddRequiredComponents(GameObject& gameObject, ScriptingClassPtr klass, int depth)
{
    if (klass == nullptr || depth >= kMaximumRequirementDepth)
        return;
    ScriptingArrayPtr required = GetRequiredComponentsForClass(klass);
    for (int32_t i = 0; i < ScriptingArrayLength(required); ++i)
    {
        ScriptingClassPtr requiredClass = ScriptingClassFromSystemType(ScriptingArrayGetElement(required, i));
        if (requiredClass == nullptr)
            continue;
        if (IsBehaviourScriptClass(requiredClass))
        {
            bool present = false;
            for (int c = 0; c < gameObject.GetComponentCount() && !present; ++c)
                if (gameObject.GetComponentClassIDAtIndex(c) == kScriptBehaviourClassID)
                    if (ScriptingClassPtr own = static_cast<ScriptBehaviour*>(gameObject.GetComponentAtIndex(c))->GetScriptClass())
                        present = ScriptingIsSubclassOf(own, requiredClass);
            if (!present)
                if (ScriptAsset* script = ScriptAssetForClass(requiredClass))
                    AddScriptBehaviourWithDepth(gameObject, *script, depth + 1);
            continue;
        }
        const int classID = ScriptingManager::GetEngineClassIDForScriptingClass(requiredClass);
        if (classID >= 0 && ClassRegistry::IsDerivedFrom(classID, kComponentClassID) &&
            gameObject.FindComponentDerivedFrom(classID) == nullptr)
            AddComponentToGameObject(&gameObject, classID);
    }
}

Component* AddScriptBehaviourWithDepth(GameObject& gameObject, ScriptAsset& script, int depth)
{
    AddRequiredComponents(gameObject, script.GetScriptClass(), depth);
    Object* object = Object::CreateByClassID(kScriptBehaviourClassID, 0, kMemBaseObject, kCreateObjectRegistered);
    if (object == nullptr)
    {
        LogAddFailure(gameObject, "Can't add component because the component 'ScriptBehaviour' can't be produced.");
        return nullptr;
    }
    ScriptBehaviour* behaviour = static_cast<ScriptBehaviour*>(object);
    behaviour->Reset();
    // The script comes first, so that the awakening below reaches the script instance.
    behaviour->SetScript(PPtr<ScriptAsset>(&script));
    gameObject.AttachComponent(behaviour);
    if (behaviour->GetGameObjectPtr() != &gameObject)
    {
        DestroyObjectNow(behaviour);
        return nullptr;
    }
    behaviour->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return behaviour;
}

Component* AddEngineComponent(GameObject& gameObject, int classID)
{
    if (ScriptingClassPtr klass = [&]() -> ScriptingClassPtr {
            ScriptingManager* manager = GetScriptingManagerPtr();
            return manager != nullptr ? manager->GetScriptingClassForClassID(classID) : nullptr;
        }())
        AddRequiredComponents(gameObject, klass, 0);
    std::string error;
    return AddComponentToGameObject(&gameObject, classID, &error);
}
} // namespace

Component* AddScriptBehaviourToGameObject(GameObject& gameObject, ScriptAsset& script)
{
    return AddScriptBehaviourWithDepth(gameObject, script, 0);
}

Component* AddComponentByClassName(GameObject& gameObject, const std::string& className)
{
    constexpr const char kPrefix[] = "OrrinEngine.";
    std::string name = className;
    if (name.rfind(kPrefix, 0) == 0)
        name.erase(0, sizeof(kPrefix) - 1);
    const int classID = ClassRegistry::ClassIDForName(name);
    if (classID >= 0 && ClassRegistry::IsDerivedFrom(classID, kComponentClassID))
        return AddEngineComponent(gameObject, classID);
    if (ScriptAsset* script = FindScriptAssetByClassName(name.c_str()))
        return AddScriptBehaviourToGameObject(gameObject, *script);
    if (classID < 0)
        LogAddFailure(gameObject, FormatToString("Can't add component because class '%s' doesn't exist!", name.c_str()));
    else
        LogAddFailure(gameObject, FormatToString("Can't add component because '%s' is not derived from Component.", name.c_str()));
    return nullptr;
}

Component* AddComponentByScriptType(GameObject& gameObject, ScriptingObjectPtr systemType)
{
    ScriptingClassPtr klass = ScriptingClassFromSystemType(systemType);
    if (klass == nullptr)
        return nullptr;
    if (IsBehaviourScriptClass(klass))
    {
        ScriptAsset* script = ScriptAssetForClass(klass);
        return script != nullptr ? AddScriptBehaviourToGameObject(gameObject, *script) : nullptr;
    }
    const char* name = ScriptingClassGetName(klass);
    const int classID = ClassRegistry::ClassIDForName(name);
    if (classID < 0 || !ClassRegistry::IsDerivedFrom(classID, kComponentClassID))
    {
        LogAddFailure(gameObject, classID < 0
                                      ? FormatToString("Can't add component because class '%s' doesn't exist!", name)
                                      : FormatToString("Can't add component because '%s' is not derived from Component.", name));
        return nullptr;
    }
    return AddEngineComponent(gameObject, classID);
}
