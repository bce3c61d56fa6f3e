/*
 * Compiles the serializable fields of a script class into a flat list of commands and runs such
 * lists for a transfer. BuildScriptTransferCommands walks the class from its base down,
 * ShouldSerializeScriptField filters the fields, and the steps called through the kind table add a
 * command for each, with a nested class's commands placed right behind their header.
 * GetScriptTransferCommandList builds the lists for all four transfers together and publishes them
 * in the script's slot, after which they are only read and can be shared between threads. At run
 * time one cursor walks the list, and a header's callback must take its sub-commands off it before
 * the loop goes on.
 */
#include "Runtime/Scripting/Serialization/ScriptTransferCommands.h"

#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "Runtime/Allocator/MemoryLabelIdentifiers.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingStartup.h"
#include "Runtime/Scripting/Serialization/ScriptFieldServices.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

#include <cstring>

namespace SR = ScriptRuntime;

namespace
{

// The numbers are compared with what ScriptingTypeGetKind returns, so they are fixed by the
// runtime and cannot be renumbered.
enum TypeCode : int32_t
{
    kBoolean = 2,
    kChar = 3,
    kI1 = 4,
    kU1 = 5,
    kI2 = 6,
    kU2 = 7,
    kI4 = 8,
    kU4 = 9,
    kI8 = 10,
    kU8 = 11,
    kR4 = 12,
    kR8 = 13,
    kString = 14,
    kValueType = 17,
    kClass = 18,
    kSZArray = 29,
};

int32_t ClassTypeCode(ScriptingClassPtr klass)
{
    // A null class gives 0, which equals none of the codes above.
    return klass ? ScriptingTypeGetKind(ScriptingClassGetType(klass)) : 0;
}

// The bytes a common struct must have for its kind to be copied whole; a class registered with another layout
// is not taken for that kind.
int32_t ExpectedValueSize(ScriptFieldKind kind)
{
    switch (kind)
    {
    case ScriptFieldKind::Vector2f: return 8;
    case ScriptFieldKind::Vector3f: return 12;
    case ScriptFieldKind::Vector4f:
    case ScriptFieldKind::Rectf:
    case ScriptFieldKind::Quaternionf:
    case ScriptFieldKind::ColorRGBA: return 16;
    case ScriptFieldKind::Matrix4x4f: return 64;
    case ScriptFieldKind::AABB: return 24;
    case ScriptFieldKind::Color32:
    case ScriptFieldKind::BitField: return 4;
    default: return -1;
    }
}

std::string ClassDisplayName(ScriptingClassPtr klass)
{
    const char* nameSpace = ScriptingClassGetNamespace(klass);
    // A class Door in namespace Game is shown as "Game::Door", one without a namespace as just
    // "Door".
    if (nameSpace == nullptr || nameSpace[0] == '\0')
        return ScriptingClassGetName(klass);
    return FormatToString("%s::%s", nameSpace, ScriptingClassGetName(klass));
}

void ReportDepthLimit(ScriptTransferCommandList& list, ScriptingClassPtr walkedClass)
{
    if (list.depthLimitReported)
        return;
    // Set before logging and handed between parent lists, sub-lists and the lists of the other
    // transfers, so one cycle gives one message and not one for each path that reaches the limit.
    list.depthLimitReported = true;
    int32_t context = 0;
    const ScriptFieldServices& services = GetScriptFieldServices();
    // The script asset is looked up only on the main thread. On other threads the message is still
    // logged, with context 0.
    if (services.scriptAssetInstanceIDForClass != nullptr && CurrentThreadIsMainThread())
        context = services.scriptAssetInstanceIDForClass(walkedClass);
    LogMessage(FormatToString("Serialization depth limit exceeded at '%s'. There may be an object composition cycle "
                              "in one or more of your serialized classes.",
                              ClassDisplayName(walkedClass).c_str()),
               0, __FILE__, __LINE__, kLogError, context);
}

void ReportCommandLimit(ScriptTransferCommandList& list, ScriptingClassPtr walkedClass)
{
    if (list.commandLimitReported)
        return;
    list.commandLimitReported = true;
    LogMessage(FormatToString("Serialization of '%s' stopped at %d fields. There may be a wide object composition "
                              "cycle in one or more of your serialized classes.",
                              ClassDisplayName(walkedClass).c_str(), int(kScriptSerializationCommandLimit)),
               0, __FILE__, __LINE__, kLogError, 0);
}

// A list nested under one more header of the parent's shares the parent's budget and messages.
ScriptTransferCommandList NestedList(const ScriptTransferCommandList& parent)
{
    ScriptTransferCommandList sub;
    sub.depthLimitReported = parent.depthLimitReported;
    sub.commandLimitReported = parent.commandLimitReported;
    // What the parent has used, plus 1 for the header about to be added, comes off the budget.
    // With a budget of 100 and 30 commands in the parent, the sub-list may use 69, so wide nesting
    // counts towards one total.
    sub.commandBudget = parent.commandBudget - int32_t(parent.Size()) - 1;
    return sub;
}

void TakeMessages(ScriptTransferCommandList& parent, const ScriptTransferCommandList& sub)
{
    // Merged with "or", so a limit reported inside a nested class also silences the siblings that
    // are walked after it.
    parent.depthLimitReported |= sub.depthLimitReported;
    parent.commandLimitReported |= sub.commandLimitReported;
}

bool IsOneOf(int32_t code, std::initializer_list<int32_t> codes)
{
    for (int32_t c : codes)
        if (c == code)
            return true;
    return false;
}

// A field that would get a command of its own nested commands.
bool CanNest(const ScriptFieldInfo& info, const ScriptFieldCommonClasses& common)
{
    // Any class-typed field counts, even one that would become a single command such as an object
    // reference; strings have their own code and do not. For structs the kind is asked for without
    // a field, which keeps the selector from logging errors during this test.
    if (info.typeCode == kClass || IsScriptArrayOrList(info.klass))
        return true;
    // Structs count too, so every path into nested commands passes the depth check.
    return info.typeCode == kValueType &&
           SelectScriptFieldKind(info.klass, info.typeCode, nullptr, common) == ScriptFieldKind::None &&
           !ScriptingClassIsEnum(info.klass);
}

bool ShouldSerializeScriptField(ScriptTransferCommandList& list, ScriptingClassPtr walkedClass, ScriptFieldInfo& info)
{
    const ScriptFieldCommonClasses& common = *info.common;
    // Filled in here although this is a test: the add steps copy the flags from info, so this call
    // has to come before table.addField.
    info.metaFlags = kScriptFieldMetaFlag;
    if (info.attributes & (SR::kFieldStatic | SR::kFieldInitOnly | SR::kFieldNotSerialized | SR::kFieldLiteral))
        return false;
    // SelectScriptFieldKind does know these types, but fields of them are refused before it is
    // asked: a public long field gets no command. The next test does the same for arrays of them.
    if (IsOneOf(info.typeCode, {kChar, kI2, kU2, kU4, kI8, kU8}))
        return false;
    if (info.typeCode == kSZArray &&
        IsOneOf(ClassTypeCode(ScriptingClassGetElementType(info.klass)), {kChar, kI2, kU2, kU4, kI8, kU8}))
        return false;
    if (info.typeCode == kClass)
    {
        // Delegates are classes by type code, so without this test they would go on to the
        // nested-class steps.
        if (common.multicastDelegate && ScriptingIsSubclassOf(info.klass, common.multicastDelegate))
            return false;
        const bool engineObject = common.engineObject && ScriptingIsSubclassOf(info.klass, common.engineObject);
        // A class Node with a field of type Node would nest into itself down to the depth limit.
        // An engine object may refer to its own class, because such a field is stored as a
        // reference and not walked.
        if (info.klass == walkedClass && !engineObject)
            return false;
    }
    // Ends the cycles that the direct test above cannot see, such as A holding B and B holding A.
    // It comes after the refusals above, so a static or delegate field does not raise the message.
    if (info.depth >= kScriptSerializationDepthLimit && CanNest(info, common))
    {
        ReportDepthLimit(list, walkedClass);
        return false;
    }
    if (std::strchr(info.name, '.') != nullptr)
        return false;
    if ((info.attributes & SR::kFieldAccessMask) == SR::kFieldPublic)
        return true;
    // The attribute is asked of the class being walked. When a base class is walked, one placed on
    // the derived class does not open up the base's private fields.
    if (common.serializePrivateVariables && ScriptingClassHasAttribute(walkedClass, common.serializePrivateVariables))
        return true;
    return common.serializeField && ScriptingFieldHasAttribute(info.field, common.serializeField);
}

ScriptTransferCommandData FieldData(const ScriptFieldInfo& info)
{
    ScriptTransferCommandData data{};
    data.field = info.field;
    data.name = info.name;
    data.typeName = info.klass ? ScriptingClassGetName(info.klass) : "";
    data.fieldClass = info.klass;
    data.typeCode = info.typeCode;
    data.offset = ScriptingFieldGetOffset(info.field);
    data.metaFlags = info.metaFlags;
    // For a plain field the value is the field itself. AddScriptArrayFieldCommandStep later
    // replaces these two with the element's class and code, while fieldClass keeps the array's.
    data.valueClass = info.klass;
    data.valueTypeCode = info.typeCode;
    return data;
}

void AppendSubList(ScriptTransferCommandList& list, const ScriptTransferCommand& header,
                   const ScriptTransferCommandList& sub)
{
    // The list stays flat: header first, then its contents. The count includes the headers and
    // contents of deeper levels, so stepping over that many commands passes the whole subtree. A
    // sub-list of 3 commands, one of them a header with 1 command of its own, gives a count of 3
    // and adds 4 to the list.
    list.commands.push_back(header);
    list.commands.back().data.subCommandCount = int32_t(sub.Size());
    list.commands.insert(list.commands.end(), sub.commands.begin(), sub.commands.end());
}

// The commands of a nested or element class, one level deeper; its depth message shares the list's flag, so a
// cycle through nested classes or arrays is reported once.
ScriptTransferCommandList BuildSubList(ScriptTransferCommandList& list, ScriptingClassPtr klass,
                                       const ScriptFieldInfo& info, int depth)
{
    ScriptTransferCommandList sub = NestedList(list);
    // Passing false for the base flag gives the nested class callback commands of its own around
    // its fields, separate from those of the class that holds it.
    BuildScriptTransferCommands({klass, info.common, depth, info.key}, sub, false);
    TakeMessages(list, sub);
    return sub;
}

void AddSerializationCallbackCommand(const ScriptTransferBuildContext& context, ScriptTransferCommandList& list,
                                     bool after)
{
    const ScriptFieldCommonClasses& common = *context.common;
    const ScriptingMethodPtr method = after ? common.onAfterDeserialize : common.onBeforeSerialize;
    // Silently adds nothing when the interface is not installed, the method is unknown or the
    // class does not implement the interface.
    if (!common.serializationCallbackReceiver || method.IsNull() ||
        !ScriptingIsSubclassOf(context.klass, common.serializationCallbackReceiver))
        return;
    // The implementation is resolved on the class itself, so no instance has to be made for it.
    SR::MethodInfo* resolved = SR::GetVirtualMethod(context.klass, method.method);
    if (resolved == nullptr || resolved->invoker == nullptr)
        return;
    ScriptTransferCommand command{GetScriptKindTable(context.key).serializationCallback, {}};
    command.data.method = ScriptingMethodPtr(resolved);
    // Exactly one of the two is set. The kind's callback decides by them whether this command
    // concerns it, as InvokeBeforeSerializeCallback does for writes.
    command.data.before = after ? 0 : 1;
    command.data.after = after ? 1 : 0;
    if (command.callback != nullptr)
        list.commands.push_back(command);
}

// Only ever given a record no other thread has seen: one that lost the race to publish, or the slot's own at its end.
void DestroyScriptFieldTransferCache(ScriptTransferCommandCache* cache)
{
    if (cache != nullptr)
        for (int i = ScriptTransferCommandCache::kEntryCount - 1; i >= 0; --i)
            ScriptTransferCommandVector().swap(cache->entries[i].commands);
    OrrinDelete(cache, g_MemLabelIdentifiers[kMemScripting]);
}

} // namespace

uint8_t* ScriptInstanceContext::FieldAddress(int32_t offset) const
{
    uint8_t* base = static_cast<uint8_t*>(instance);
    // Field offsets count from the start of an object and include its header. A struct held inside
    // something else has no header in front, so the header size is taken off: with a 16-byte
    // header, a first field at offset 16 lies at base + 0. The instance is not tested for null
    // here.
    return isObject ? base + offset : base + offset - SR::kObjectHeaderSize;
}

ScriptTransferCacheSlot::~ScriptTransferCacheSlot()
{
    // Lookups return pointers into this record, so a slot may be destroyed only when no thread is
    // still running one of its lists.
    DestroyScriptFieldTransferCache(cache.exchange(nullptr));
}

const ScriptTransferKindTable& GetScriptKindTable(ScriptTransferKey key)
{
    // Only the transfer code counts here. Any code other than 1, 3 and 6 gets the remap table, so
    // a new transfer needs its own case.
    switch (key.transferCode)
    {
    case 1: return GetScriptReadKindTable();
    case 3: return GetScriptWriteKindTable();
    case 6: return GetScriptTypeTreeKindTable();
    default: return GetScriptRemapKindTable();
    }
}

bool IsScriptArrayOrList(ScriptingClassPtr klass)
{
    return klass != nullptr && (ClassTypeCode(klass) == kSZArray || IsCoreLibraryGenericList(klass));
}

bool IsSerializableNestedClass(ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return false;
    // Null class fields receive new objects during a transfer, so a type that cannot be
    // instantiated (abstract, interface or open generic) is refused along with those not marked
    // serializable.
    const uint32_t flags = ScriptingClassGetFlags(klass);
    if ((flags & SR::kTypeSerializable) == 0 || (flags & SR::kTypeAbstract) != 0 || ScriptingClassIsInterface(klass) ||
        klass->IsGenericDefinition())
        return false;
    ScriptingImagePtr image = ScriptingClassGetImage(klass);
    // Core library types are not walked field by field, even when they are marked serializable.
    if (image == GetScriptingCorlibImage())
        return false;
    // The class must also belong to one of the loaded script assemblies; a type from any other
    // image gets no nested commands.
    for (ScriptingImagePtr loaded : ScriptingGetAssemblyImages())
        if (loaded == image)
            return true;
    return false;
}

bool ScriptFieldKindMayHoldReferences(ScriptFieldKind kind)
{
    // In a references-only list these are the only kinds kept. A kind that comes to hold
    // references has to be added here, or its references will be left out of that list.
    return kind == ScriptFieldKind::GUIStyle || kind == ScriptFieldKind::ObjectReference;
}

ScriptFieldKind SelectScriptFieldKind(ScriptingClassPtr klass, int32_t typeCode, ScriptingFieldPtr field,
                                      const ScriptFieldCommonClasses& common)
{
    // Primitive types are decided by their code alone, classes afterwards by identity. None means
    // that this is not a single value, and the caller may then try it as a nested class. Passing a
    // null field asks the question without logging.
    switch (typeCode)
    {
    // A bool is moved as a byte and shares its kind. SelectScriptCallbackStep keeps the difference
    // by adding a meta flag.
    case kBoolean:
    case kU1: return ScriptFieldKind::UInt8;
    case kChar:
    case kU2: return ScriptFieldKind::UInt16;
    case kI1: return ScriptFieldKind::SInt8;
    case kI2: return ScriptFieldKind::SInt16;
    case kI4: return ScriptFieldKind::Int;
    case kU4: return ScriptFieldKind::UnsignedInt;
    case kI8: return ScriptFieldKind::SInt64;
    case kU8: return ScriptFieldKind::UInt64;
    case kR4: return ScriptFieldKind::Float;
    case kR8: return ScriptFieldKind::Double;
    case kString: return ScriptFieldKind::String;
    default: break;
    }
    if (klass == nullptr)
        return ScriptFieldKind::None;
    const std::pair<ScriptingClassPtr, ScriptFieldKind> structs[] = {
        {common.vector3, ScriptFieldKind::Vector3f},     {common.vector2, ScriptFieldKind::Vector2f},
        {common.vector4, ScriptFieldKind::Vector4f},     {common.rect, ScriptFieldKind::Rectf},
        {common.quaternion, ScriptFieldKind::Quaternionf}, {common.matrix4x4, ScriptFieldKind::Matrix4x4f},
        {common.bounds, ScriptFieldKind::AABB},          {common.color, ScriptFieldKind::ColorRGBA},
        {common.color32, ScriptFieldKind::Color32},      {common.layerMask, ScriptFieldKind::BitField},
    };
    // Entries are null until the script manager installs its classes, so they are skipped rather
    // than compared. A struct that matches but has the wrong size, say a vector3 of 16 bytes
    // instead of 12, yields None.
    for (const auto& entry : structs)
        if (entry.first != nullptr && klass == entry.first)
        {
            if (ScriptingClassGetValueSize(klass) != ExpectedValueSize(entry.second))
            {
                if (field != nullptr)
                    ErrorString(FormatToString("Field '%s' of type '%s' does not have the layout the serializer copies",
                                               ScriptingFieldGetName(field), ScriptingClassGetName(klass)));
                return ScriptFieldKind::None;
            }
            return entry.second;
        }
    if (ScriptingClassIsEnum(klass))
    {
        // Only enums based on int or byte are supported. One based on short logs the error and
        // gives None, and AddScriptFieldCommandStep then drops the field, since it does not walk
        // enums as structs.
        const int32_t underlying = ClassTypeCode(ScriptingClassGetEnumBaseClass(klass));
        if (underlying == kI4)
            return ScriptFieldKind::Int;
        if (underlying == kU1)
            return ScriptFieldKind::UInt8;
        if (field != nullptr)
        {
            ScriptingClassPtr base = ScriptingClassGetEnumBaseClass(klass);
            ScriptingClassPtr declaring = ScriptingFieldGetParent(field);
            ErrorString(FormatToString("Unsupported enum type '%s' used for field '%s' in class '%s'",
                                       base ? ScriptingClassGetName(base) : "", ScriptingFieldGetName(field),
                                       declaring ? ScriptingClassGetName(declaring) : ""));
        }
        return ScriptFieldKind::None;
    }
    // These classes are matched exactly, so a class derived from AnimationCurve is not taken for
    // one. The engine object test at the end is the only one that accepts subclasses.
    if (common.animationCurve && klass == common.animationCurve)
        return ScriptFieldKind::AnimationCurve;
    if (common.gradient && klass == common.gradient)
        return ScriptFieldKind::Gradient;
    if (common.rectOffset && klass == common.rectOffset)
        return ScriptFieldKind::RectOffset;
    // Without the GUI module's exchange there is no native style to move, so the field is not serialized.
    if (common.guiStyle && klass == common.guiStyle)
        return GetScriptFieldServices().guiStyle != nullptr ? ScriptFieldKind::GUIStyle : ScriptFieldKind::None;
    if (typeCode == kClass && common.engineObject && ScriptingIsSubclassOf(klass, common.engineObject))
        return ScriptFieldKind::ObjectReference;
    return ScriptFieldKind::None;
}

void BuildScriptTransferCommands(const ScriptTransferBuildContext& context, ScriptTransferCommandList& list,
                                 bool isBaseClass)
{
    const ScriptFieldCommonClasses& common = *context.common;
    // Only the outermost call for an instance adds the callbacks. The recursive calls for base
    // classes skip them, so the script's method is not run again for each level of inheritance.
    if (!isBaseClass)
        AddSerializationCallbackCommand(context, list, false);

    ScriptingClassPtr parent = ScriptingClassGetParent(context.klass);
    // Base fields come first: for C derived from B derived from A the order is A, B, C. The walk
    // stops below the engine's script bases and System.Object; the last comparison also finds
    // Object while the installed common classes are still null.
    if (parent != nullptr && parent != common.scriptBehaviour && parent != common.scriptableObject &&
        parent != common.systemObject && parent != System::Object::GetScriptClass())
    {
        // Only the class changes. Inherited fields belong to the same instance, so they stay at
        // the same depth and go into the same list.
        ScriptTransferBuildContext base = context;
        base.klass = parent;
        BuildScriptTransferCommands(base, list, true);
    }

    const ScriptTransferKindTable& table = GetScriptKindTable(context.key);
    std::vector<ScriptingFieldPtr> fields;
    ScriptingClassGetFields(context.klass, fields);
    for (ScriptingFieldPtr field : fields)
    {
        ScriptFieldInfo info;
        info.field = field;
        info.type = ScriptingFieldGetType(field);
        info.typeCode = ScriptingTypeGetKind(info.type);
        info.klass = ScriptingClassFromType(info.type);
        info.attributes = ScriptingFieldGetFlags(field);
        info.name = ScriptingFieldGetName(field);
        info.key = context.key;
        info.depth = context.depth;
        info.common = context.common;
        // Fields without a name and by-reference fields cannot be described and are passed over.
        if (info.name == nullptr || ScriptingTypeIsByRef(info.type))
            continue;
        // Tested before each field. Once the budget is used up no later field could fit either, so
        // the loop ends, but the closing callback below is still added.
        if (int32_t(list.Size()) >= list.commandBudget)
        {
            ReportCommandLimit(list, context.klass);
            break;
        }
        if (ShouldSerializeScriptField(list, context.klass, info))
            table.addField(info, list);
    }

    if (!isBaseClass)
        AddSerializationCallbackCommand(context, list, true);
}

ScriptTransferCallback SelectScriptCallbackStep(const ScriptTransferCallback* callbacks, const ScriptFieldInfo& info,
                                                ScriptTransferCommandData& data, bool& mayHoldReferences)
{
    const ScriptFieldKind kind = SelectScriptFieldKind(info.klass, info.typeCode, info.field, *info.common);
    // Stored even when no callback results. A null return can mean "no kind" or "a kind this
    // transfer does not handle", and the caller tells the two apart by data.kind.
    data.kind = kind;
    mayHoldReferences = ScriptFieldKindMayHoldReferences(kind);
    if (kind == ScriptFieldKind::None)
        return nullptr;
    if (info.typeCode == kBoolean)
        data.metaFlags |= kScriptBoolMetaFlag;
    return callbacks[int(kind)];
}

void AddScriptFieldCommandStep(const ScriptTransferKindTable& table, const ScriptFieldInfo& info,
                               ScriptTransferCommandList& list)
{
    // Comes first because a List is itself a class and would otherwise be considered as a nested
    // one.
    if (IsScriptArrayOrList(info.klass))
    {
        table.addArrayField(info, list);
        return;
    }
    ScriptTransferCommand command{nullptr, FieldData(info)};
    bool mayHoldReferences = false;
    command.callback = table.selectField(info, command.data, mayHoldReferences);
    // A value of a kind this transfer has no callback for gets no command (and is no nested class).
    if (command.data.kind != ScriptFieldKind::None)
    {
        // In a references-only list an int field produces nothing, while an object reference does.
        if (command.callback != nullptr && (!info.key.referencesOnly || mayHoldReferences))
            list.commands.push_back(command);
        return;
    }
    // Enums are value types, so an unsupported one would be walked as a struct without the last
    // test.
    if ((info.typeCode == kValueType || info.typeCode == kClass) && !ScriptingClassIsEnum(info.klass))
        table.addNested(info, list);
}

void AddNestedScriptObjectCommandsStep(const ScriptTransferKindTable& table, const ScriptFieldInfo& info,
                                       ScriptTransferCommandList& list)
{
    if (!IsSerializableNestedClass(info.klass))
        return;
    ScriptTransferCommandList sub = BuildSubList(list, info.klass, info, info.depth + 1);
    // A references-only list leaves out nested classes with nothing to remap, so their instances
    // are not visited. The other lists keep the header even when it is empty, because the type
    // tree shows a node for it.
    if (info.key.referencesOnly && sub.Size() == 0)
        return;
    AppendSubList(list, ScriptTransferCommand{table.nested, FieldData(info)}, sub);
}

void AddScriptArrayFieldCommandStep(const ScriptTransferKindTable& table, const ScriptFieldInfo& info,
                                    ScriptTransferCommandList& list)
{
    // A List<int> is seen through its items field: that field has the type int[], whose element
    // class is int. Arrays and lists thereby end up with the same element description.
    ScriptFieldInfo element = info;
    if (ClassTypeCode(info.klass) == kSZArray)
        element.elementClass = ScriptingClassGetElementType(info.klass);
    else if (ScriptingFieldPtr items = GetGenericListItemsField(info.klass))
        element.elementClass = ScriptingClassGetElementType(ScriptingClassFromType(ScriptingFieldGetType(items)));
    if (element.elementClass == nullptr)
        return;
    element.elementTypeCode = ClassTypeCode(element.elementClass);
    // The array counts as a level of its own, so a class inside an array at depth 0 is compiled at
    // depth 1. Without this, a class holding an array of itself would never reach the depth limit.
    element.depth = info.depth + 1;

    ScriptTransferCommand command{table.arrayField, FieldData(info)};
    command.data.valueClass = element.elementClass;
    command.data.valueTypeCode = element.elementTypeCode;
    // The selector looks at the element as the field selector looks at a field.
    ScriptFieldInfo value = element;
    // The field name, flags and attributes stay those of the array; only the class and code are
    // swapped, so errors logged by the selector name the array field.
    value.klass = element.elementClass;
    value.typeCode = element.elementTypeCode;
    bool mayHoldReferences = false;
    command.data.elementCallback = table.selectArray(value, command.data, mayHoldReferences);
    if (command.data.kind != ScriptFieldKind::None)
    {
        if (command.data.elementCallback != nullptr && (!info.key.referencesOnly || mayHoldReferences))
            list.commands.push_back(command);
        return;
    }
    // An array of arrays ends here without a command: its element code is 29, which is neither of
    // these.
    if (element.elementTypeCode == kValueType || element.elementTypeCode == kClass)
        table.addClassArray(element, command, list);
}

void AddScriptClassArrayCommandsStep(const ScriptTransferKindTable& table, const ScriptFieldInfo& element,
                                     ScriptTransferCommand& command, ScriptTransferCommandList& list)
{
    if (!IsSerializableNestedClass(element.elementClass))
        return;
    // The depth is passed unchanged because AddScriptArrayFieldCommandStep has already raised it,
    // unlike in the nested step, which adds 1 itself.
    ScriptTransferCommandList sub = BuildSubList(list, element.elementClass, element, element.depth);
    if (element.key.referencesOnly && sub.Size() == 0)
        return;
    // Must be set before AppendSubList, which copies the command into the list.
    command.data.elementCallback = table.classArray;
    command.data.elementClassName = ScriptingClassGetName(element.elementClass);
    AppendSubList(list, command, sub);
}

const ScriptTransferCommandVector* FindScriptTransferCommandList(const ScriptTransferCommandCache& cache,
                                                                        ScriptTransferKey key)
{
    // The returned pointer leads into the cache record and is valid as long as that record is. A
    // key with no entry gives null.
    for (int i = 0; i < cache.count; ++i)
        if (cache.entries[i].key == key)
            return &cache.entries[i].commands;
    return nullptr;
}

const ScriptTransferCommandVector* GetScriptTransferCommandList(ScriptTransferCacheSlot* slot,
                                                                       ScriptingClassPtr scriptClass,
                                                                       ScriptTransferKey key, bool& reported)
{
    // Null tells the caller to compile a list for this one call. A failed allocation below has the
    // same result.
    if (slot == nullptr)
        return nullptr;
    // The acquire load pairs with the publishing exchange below, so a thread that sees the record
    // also sees its finished lists.
    if (ScriptTransferCommandCache* cache = slot->cache.load(std::memory_order_acquire))
        return FindScriptTransferCommandList(*cache, key);

    auto* built = OrrinNew<ScriptTransferCommandCache>(g_MemLabelIdentifiers[kMemScripting]);
    if (built == nullptr)
        return nullptr;
    // All four lists are built before publishing, even though the caller wants one. The record is
    // complete from the moment others can see it and needs no lock or later change.
    const ScriptTransferKey keys[] = {kScriptReadKey, kScriptWriteKey, kScriptTypeTreeKey, kScriptRemapKey};
    bool commandLimitReported = false;
    for (ScriptTransferKey listKey : keys)
    {
        ScriptTransferCommandList list;
        // Carried from one list to the next, so a cycle found while compiling the read list is not
        // reported again for the other three.
        list.depthLimitReported = reported;
        list.commandLimitReported = commandLimitReported;
        // The common classes are read at this moment and their effect is fixed in the lists.
        // Classes installed later do not change a slot that has already been filled.
        BuildScriptTransferCommands({scriptClass, &GetScriptFieldCommonClasses(), 0, listKey}, list, false);
        ScriptTransferCommandCache::Entry& entry = built->entries[built->count++];
        entry.key = listKey;
        entry.commands = std::move(list.commands);
        entry.commands.shrink_to_fit();
        reported = reported || list.depthLimitReported;
        commandLimitReported = commandLimitReported || list.commandLimitReported;
    }
    ScriptTransferCommandCache* expected = nullptr;
    // On failure the exchange puts the winner's record into expected, and that one is used from
    // here on.
    if (!slot->cache.compare_exchange_strong(expected, built, std::memory_order_acq_rel))
    {
        // Another thread published first; its lists are the same.
        DestroyScriptFieldTransferCache(built);
        return FindScriptTransferCommandList(*expected, key);
    }
    return FindScriptTransferCommandList(*built, key);
}

void RunScriptTransferCommands(ScriptTransferCommandCursor& cursor, void* transfer, const ScriptInstanceContext& seed)
{
    // Each run has a context of its own, so a nested run can set the array or instance without
    // disturbing the run that called it.
    ScriptTransferContext context;
    context.instance = seed;
    context.cursor = &cursor;
    context.transfer = transfer;
    while (cursor.current != cursor.end)
    {
        // The cursor moves on before the callback is called, because a header's callback takes its
        // commands from the current position. For a header at index 2 with 3 sub-commands, the
        // callback finds the cursor at 3, takes 3 to 5, and the loop goes on at 6.
        const ScriptTransferCommand* command = cursor.current++;
        cursor.remaining = int32_t(cursor.end - cursor.current);
        command->callback(command->data, context);
    }
}

void ExecuteScriptTransferCommands(const ScriptTransferCommandVector& list, void* transfer,
                                   const ScriptInstanceContext& seed)
{
    ScriptTransferCommandCursor cursor;
    // The cursor is local and the list is not changed, so several threads can run the same list at
    // once. For an empty list begin equals end and nothing is called.
    cursor.begin = cursor.current = list.data();
    cursor.end = list.data() + list.size();
    cursor.remaining = cursor.total = int32_t(list.size());
    RunScriptTransferCommands(cursor, transfer, seed);
}

ScriptTransferCommandCursor TakeScriptSubCommands(ScriptTransferContext& context, int32_t count)
{
    ScriptTransferCommandCursor sub;
    sub.begin = sub.current = context.cursor->current;
    // The count must be the header's own subCommandCount, taken once per run of that header. A
    // different number would leave the outer loop in the middle of the nested commands.
    sub.end = sub.begin + count;
    sub.remaining = sub.total = count;
    // Moves the outer cursor past the whole block at once. The block itself is then run through
    // the returned cursor, as often as there are elements.
    context.cursor->current = sub.end;
    context.cursor->remaining = int32_t(context.cursor->end - context.cursor->current);
    return sub;
}

void InvokeScriptSerializationCallback(const ScriptTransferCommandData& data, const ScriptInstanceContext& instance)
{
    // Commands can be run without an instance, as the type tree does for the elements of a class
    // array, and then there is nothing to call the method on.
    if (instance.instance == nullptr)
        return;
    ScriptingInvocationNoArgs invocation(data.method);
    // Methods of value types take the address of the value as if it were boxed.
    invocation.object = instance.isObject
                            ? static_cast<ScriptingObjectPtr>(instance.instance)
                            : reinterpret_cast<ScriptingObjectPtr>(static_cast<uint8_t*>(instance.instance) -
                                                                   SR::kObjectHeaderSize);
    invocation.Invoke();
}
