#include "Runtime/Scripting/Serialization/ScriptBehaviourFieldSerialization.h"

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Scripting/Serialization/ScriptFieldSerialization.h"
#include "Runtime/Scripting/Serialization/ScriptFieldServices.h"
#include "Runtime/Scripting/Serialization/ScriptTransferCommands.h"
#include "Runtime/Serialize/TransferFunctions/TransferFlags.h"
#include "Runtime/Serialize/TypeTree.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace
{

std::atomic<bool> s_CommonClassesTaken{false};

ScriptFieldCommonClasses FromManagerTable(const CommonScriptingClasses& c)
{
    ScriptFieldCommonClasses classes;
    classes.scriptBehaviour = c.scriptBehaviour;
    classes.scriptableObject = c.scriptableObject;
    classes.vector2 = c.vector2;
    classes.vector3 = c.vector3;
    classes.vector4 = c.vector4;
    classes.rect = c.rect;
    classes.rectOffset = c.rectOffset;
    classes.quaternion = c.quaternion;
    classes.matrix4x4 = c.matrix4x4;
    classes.bounds = c.bounds;
    classes.color = c.color;
    classes.color32 = c.color32;
    classes.layerMask = c.layerMask;
    classes.engineObject = c.engineObject;
    classes.serializeField = c.serializeField;
    classes.guiStyle = c.guiStyle;
    classes.animationCurve = c.animationCurve;
    classes.gradient = c.gradient;
    classes.serializationCallbackReceiver = c.iSerializationCallbackReceiver;
    classes.onBeforeSerialize = c.onBeforeSerialize;
    classes.onAfterDeserialize = c.onAfterDeserialize;
    classes.systemObject = c.systemObject;
    classes.multicastDelegate = c.multicastDelegate;
    classes.serializePrivateVariables = c.serializePrivateVariables;
    return classes;
}

// The script manager fills its table when it loads; lists compiled before that would know no common class.
void TakeCommonClassesOnce()
{
    if (s_CommonClassesTaken.load(std::memory_order_acquire))
        return;
    static std::mutex s_Mutex;
    std::lock_guard<std::mutex> lock(s_Mutex);
    if (s_CommonClassesTaken.load(std::memory_order_relaxed))
        return;
    const CommonScriptingClasses& table = GetCommonScriptingClasses();
    if (table.engineObject == nullptr)
        return;
    SetScriptFieldCommonClasses(FromManagerTable(table));
    s_CommonClassesTaken.store(true, std::memory_order_release);
}

// One command cache per script class, for the life of the process (classes are never unloaded).
ScriptTransferCacheSlot* CacheSlotForClass(ScriptingClassPtr klass)
{
    static std::mutex s_Mutex;
    static std::unordered_map<ScriptingClassPtr, std::unique_ptr<ScriptTransferCacheSlot>> s_Slots;
    std::lock_guard<std::mutex> lock(s_Mutex);
    std::unique_ptr<ScriptTransferCacheSlot>& slot = s_Slots[klass];
    if (!slot)
        slot = std::make_unique<ScriptTransferCacheSlot>();
    return slot.get();
}

template <class Transfer, void (*Entry)(Transfer&, ScriptingObjectPtr, ScriptingClassPtr, ScriptTransferCacheSlot*)>
void TransferBehaviour(ScriptBehaviour& behaviour, Transfer& transfer)
{
    TakeCommonClassesOnce();
    ScriptingClassPtr klass = behaviour.GetScriptClass();
    if (klass == nullptr)
        return;
    Entry(transfer, behaviour.GetInstance(), klass, CacheSlotForClass(klass));
}

ScriptingObjectPtr ResolveWrapper(int32_t instanceID, ScriptingClassPtr, uint32_t transferFlags)
{
    // A target read on demand during a level's read would wake before its game object and miss the level's
    // awake; read as pending, it is handed over with the rest.
    if ((transferFlags & kLoadingThreadTransfer) != 0)
        return GetOrCreateScriptingWrapper(FindObjectForLoadingRead(instanceID));
    return WrapperForInstanceID(instanceID);
}

ScriptingFieldPtr FindFieldInHierarchy(ScriptingClassPtr klass, const std::string& name)
{
    for (; klass != nullptr; klass = ScriptingClassGetParent(klass))
        if (ScriptingFieldPtr field = ScriptingClassGetFieldByName(klass, name.c_str()))
            return field;
    return nullptr;
}

ScriptingClassPtr ArrayElementClass(ScriptingClassPtr klass)
{
    if (ScriptingClassPtr element = ScriptingClassGetElementType(klass))
        return element;
    if (ScriptingFieldPtr items = GetGenericListItemsField(klass))
        return ScriptingClassGetElementType(ScriptingClassFromType(ScriptingFieldGetType(items)));
    return nullptr;
}

// The element node's path of field names and arrays leads from the script class to the element's class, whose
// new object holds the defaults (a structure's are zero, as its runtime makes it).
bool WriteDefaultElement(ScriptBehaviour& behaviour, const TypeTree& element, BinaryWriteTransfer& transfer)
{
    // Only class arrays lay their elements out as a script class's fields; strings, references and values
    // have no constructor to ask.
    if (element.m_Type != "Generic Script")
        return false;
    TakeCommonClassesOnce();
    std::vector<const TypeTree*> chain;
    for (const TypeTree* node = &element; node != nullptr && node->m_Parent != nullptr; node = node->m_Parent)
        chain.push_back(node);
    std::reverse(chain.begin(), chain.end());
    ScriptingClassPtr klass = behaviour.GetScriptClass();
    for (size_t i = 0; i < chain.size() && klass != nullptr; ++i)
    {
        const TypeTree& node = *chain[i];
        if (node.m_IsArray != 0)
        {
            // The array's element node follows its "Array" node.
            if (++i >= chain.size())
                return false;
            klass = ArrayElementClass(klass);
            continue;
        }
        ScriptingFieldPtr field = FindFieldInHierarchy(klass, node.m_Name);
        klass = field != nullptr ? ScriptingClassFromType(ScriptingFieldGetType(field)) : nullptr;
    }
    if (klass == nullptr || chain.empty() || chain.back() != &element || element.m_Parent->m_IsArray == 0 ||
        ScriptingClassIsValueType(klass) || ScriptingClassIsAbstract(klass))
        return false;
    ScriptingObjectPtr object = ScriptingObjectNew(klass);
    if (object == nullptr)
        return false;
    ScriptingObjectRunDefaultConstructor(object);
    WriteScriptFields(transfer, object, klass, CacheSlotForClass(klass));
    return true;
}

const ScriptBehaviourFieldTransfer s_Transfer = {
    &TransferBehaviour<BinaryWriteTransfer, &WriteScriptFields>,
    &TransferBehaviour<BinaryReadTransfer, &ReadScriptFields>,
    &TransferBehaviour<PPtrRemapTransfer, &RemapScriptFieldPPtrs>,
    &TransferBehaviour<TypeTreeBuilder, &BuildScriptFieldsTypeTree>,
    &WriteDefaultElement,
};

}

void InstallScriptBehaviourFieldSerialization()
{
    ScriptFieldServices services = GetScriptFieldServices();
    services.instanceIDToScriptingObject = &ResolveWrapper;
    SetScriptFieldServices(services);
    SetScriptBehaviourFieldTransfer(&s_Transfer);
}
