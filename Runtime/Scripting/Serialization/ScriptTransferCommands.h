#pragma once

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Scripting/ScriptingTypes.h"

#include <atomic>
#include <cstdint>
#include <vector>

struct ScriptFieldCommonClasses;
struct ScriptArrayValue;

// The script field serializer compiles, once per script class and transfer kind, a flat list of fixed-size
// commands: one per serialized field, nested structures as a header followed by their own commands. Moving an
// object's fields is then one pass over that list with one indirect call per command.

enum class ScriptFieldKind : uint8_t
{
    None = 0,
    UInt8,
    UInt16,
    SInt8,
    SInt16,
    Int,
    UnsignedInt,
    SInt64,
    UInt64,
    Float,
    Double,
    String,
    Vector3f,
    Vector2f,
    Vector4f,
    Rectf,
    Quaternionf,
    Matrix4x4f,
    AABB,
    ColorRGBA,
    Color32,
    BitField,
    AnimationCurve,
    Gradient,
    RectOffset,
    GUIStyle,
    ObjectReference,
    Count
};
constexpr int kScriptFieldKindCount = int(ScriptFieldKind::Count);

// Meta flags the selection puts on commands.
enum : uint32_t
{
    kScriptFieldMetaFlag = 0x800,
    kScriptBoolMetaFlag = 0x100,
};

// Class-valued fields nest this deep at most; deeper ones are cut with one message.
constexpr int kScriptSerializationDepthLimit = 8;
// Commands of one compiled list at most: a wide composition cycle stays inside the depth limit but would
// otherwise grow as its width to the eighth power. Fields past the limit are cut with one message.
constexpr int32_t kScriptSerializationCommandLimit = 65536;

struct ScriptTransferKey
{
    uint8_t transferCode;
    uint8_t referencesOnly;
    bool operator==(const ScriptTransferKey& other) const
    {
        return transferCode == other.transferCode && referencesOnly == other.referencesOnly;
    }
};
constexpr ScriptTransferKey kScriptReadKey{1, 0};
constexpr ScriptTransferKey kScriptWriteKey{3, 0};
constexpr ScriptTransferKey kScriptTypeTreeKey{6, 0};
constexpr ScriptTransferKey kScriptRemapKey{7, 1};

struct ScriptTransferContext;
struct ScriptTransferCommandData;
using ScriptTransferCallback = void (*)(const ScriptTransferCommandData& data, ScriptTransferContext& context);

// What a command type does not use stays zero.
struct ScriptTransferCommandData
{
    ScriptingFieldPtr field;
    const char* name;
    const char* typeName;      // name of the field's declared class
    ScriptingClassPtr fieldClass;
    int32_t typeCode;
    int32_t offset;            // in the boxed object, header included
    uint32_t metaFlags;
    ScriptingClassPtr valueClass; // the field class, or the element class of an array or list
    int32_t valueTypeCode;
    ScriptFieldKind kind;      // of the value (the element for arrays); None for nested classes
    const char* elementClassName;
    ScriptTransferCallback elementCallback;
    int32_t subCommandCount;
    ScriptingMethodPtr method;
    uint8_t before;
    uint8_t after;
};

struct ScriptTransferCommand
{
    ScriptTransferCallback callback;
    ScriptTransferCommandData data;
};
// A script class's compiled lists are labelled as the arrays they are.
using ScriptTransferCommandVector =
    std::vector<ScriptTransferCommand, StlAllocator<ScriptTransferCommand, kMemDynamicArray>>;

struct ScriptTransferCommandList
{
    ScriptTransferCommandVector commands;
    // The depth message goes out once per compiled list tree.
    bool depthLimitReported = false;
    // Commands this list may still hold, its own and those of the lists nested in it.
    int32_t commandBudget = kScriptSerializationCommandLimit;
    bool commandLimitReported = false;

    size_t Size() const { return commands.size(); }
};

// The four lists of one script, built together on its first transfer and never changed afterwards. The record
// lives under the "Scripting" label (OrrinNew); DestroyScriptFieldTransferCache releases it.
struct ScriptTransferCommandCache
{
    static constexpr int kEntryCount = 7;
    struct Entry
    {
        ScriptTransferKey key{0, 0};
        ScriptTransferCommandVector commands;
    };
    int count = 0;
    Entry entries[kEntryCount];
};

// The slot a script keeps for its command cache: null until the first transfer, then published once.
struct ScriptTransferCacheSlot
{
    std::atomic<ScriptTransferCommandCache*> cache{nullptr};

    ScriptTransferCacheSlot() = default;
    ScriptTransferCacheSlot(const ScriptTransferCacheSlot&) = delete;
    ScriptTransferCacheSlot& operator=(const ScriptTransferCacheSlot&) = delete;
    ~ScriptTransferCacheSlot();
};

// The instance a command works on: a boxed object, or raw value data (a struct inside an object or an array)
// whose field offsets still count the object header.
struct ScriptInstanceContext
{
    bool isObject = true;
    void* instance = nullptr;
    ScriptingClassPtr klass = nullptr;

    uint8_t* FieldAddress(int32_t offset) const;
};

struct ScriptTransferCommandCursor
{
    const ScriptTransferCommand* begin = nullptr;
    const ScriptTransferCommand* current = nullptr;
    const ScriptTransferCommand* end = nullptr;
    int32_t remaining = 0;
    int32_t total = 0;
};

struct ScriptTransferContext
{
    ScriptInstanceContext instance;
    ScriptTransferCommandCursor* cursor = nullptr;
    void* transfer = nullptr;
    ScriptArrayValue* array = nullptr;

    template <class T>
    T& Transfer() const
    {
        return *static_cast<T*>(transfer);
    }
};

struct ScriptTransferCommandList;

// What the list builder knows of one field while it compiles; not kept. Arrays and lists add their element's
// class and type code.
struct ScriptFieldInfo
{
    ScriptingFieldPtr field = nullptr;
    ScriptingTypePtr type = nullptr;
    ScriptingClassPtr klass = nullptr;
    int32_t typeCode = 0;
    uint32_t attributes = 0;
    const char* name = nullptr;
    ScriptTransferKey key{0, 0};
    uint32_t metaFlags = 0;
    int depth = 0;
    const ScriptFieldCommonClasses* common = nullptr;
    ScriptingClassPtr elementClass = nullptr;
    int32_t elementTypeCode = 0;
};

// A kind's selector: the callback for the value (the element for arrays), with the value's kind and meta flags
// put into the command data; null with kind None when the value has no kind.
using ScriptTransferCallbackSelector = ScriptTransferCallback (*)(const ScriptFieldInfo& info,
                                                                  ScriptTransferCommandData& data,
                                                                  bool& mayHoldReferences);
// A kind's adder: appends the field's commands (none when it is not transferred in that kind).
using ScriptTransferFieldAdder = void (*)(const ScriptFieldInfo& info, ScriptTransferCommandList& list);
// A kind's class-array adder: finishes the prepared array command and appends it with the element class's commands.
using ScriptTransferClassArrayAdder = void (*)(const ScriptFieldInfo& element, ScriptTransferCommand& command,
                                               ScriptTransferCommandList& list);

// One transfer kind: its callbacks (a null entry means the kind has no command for that value) and its named
// steps of the list builder, which read the callbacks from here.
struct ScriptTransferKindTable
{
    ScriptTransferCallback scalar[kScriptFieldKindCount];
    ScriptTransferCallback element[kScriptFieldKindCount];
    ScriptTransferCallback arrayField;
    ScriptTransferCallback nested;
    ScriptTransferCallback classArray;
    ScriptTransferCallback serializationCallback;

    ScriptTransferFieldAdder addField;
    ScriptTransferFieldAdder addArrayField;
    ScriptTransferFieldAdder addNested;
    ScriptTransferClassArrayAdder addClassArray;
    ScriptTransferCallbackSelector selectField;
    ScriptTransferCallbackSelector selectArray;
};

// The steps every kind's adders and selectors share; each kind's named operations are these with its table.
void AddScriptFieldCommandStep(const ScriptTransferKindTable& table, const ScriptFieldInfo& info,
                               ScriptTransferCommandList& list);
void AddScriptArrayFieldCommandStep(const ScriptTransferKindTable& table, const ScriptFieldInfo& info,
                                    ScriptTransferCommandList& list);
void AddNestedScriptObjectCommandsStep(const ScriptTransferKindTable& table, const ScriptFieldInfo& info,
                                       ScriptTransferCommandList& list);
void AddScriptClassArrayCommandsStep(const ScriptTransferKindTable& table, const ScriptFieldInfo& element,
                                     ScriptTransferCommand& command, ScriptTransferCommandList& list);
// callbacks is the table's scalar or element row; info describes the value (the element for arrays).
ScriptTransferCallback SelectScriptCallbackStep(const ScriptTransferCallback* callbacks, const ScriptFieldInfo& info,
                                                ScriptTransferCommandData& data, bool& mayHoldReferences);

const ScriptTransferKindTable& GetScriptTypeTreeKindTable();
const ScriptTransferKindTable& GetScriptReadKindTable();
const ScriptTransferKindTable& GetScriptWriteKindTable();
const ScriptTransferKindTable& GetScriptRemapKindTable();
const ScriptTransferKindTable& GetScriptKindTable(ScriptTransferKey key);

struct ScriptTransferBuildContext
{
    ScriptingClassPtr klass;
    const ScriptFieldCommonClasses* common;
    int depth;
    ScriptTransferKey key;
};

// The list of that key from the script's cache, compiling all four lists on the first call; null without a slot.
const ScriptTransferCommandVector* GetScriptTransferCommandList(ScriptTransferCacheSlot* slot,
                                                                       ScriptingClassPtr scriptClass,
                                                                       ScriptTransferKey key, bool& reported);
const ScriptTransferCommandVector* FindScriptTransferCommandList(const ScriptTransferCommandCache& cache,
                                                                        ScriptTransferKey key);
// Appends the commands of one class (its bases first).
void BuildScriptTransferCommands(const ScriptTransferBuildContext& context, ScriptTransferCommandList& list,
                                 bool isBaseClass);
// The kind a value of that class and type code is transferred as; None when it has none (nested classes,
// unsupported enums, which are reported, and everything else).
ScriptFieldKind SelectScriptFieldKind(ScriptingClassPtr klass, int32_t typeCode, ScriptingFieldPtr field,
                                      const ScriptFieldCommonClasses& common);
bool ScriptFieldKindMayHoldReferences(ScriptFieldKind kind);
bool IsScriptArrayOrList(ScriptingClassPtr klass);
bool IsSerializableNestedClass(ScriptingClassPtr klass);

void ExecuteScriptTransferCommands(const ScriptTransferCommandVector& list, void* transfer,
                                   const ScriptInstanceContext& seed);
void RunScriptTransferCommands(ScriptTransferCommandCursor& cursor, void* transfer, const ScriptInstanceContext& seed);
// For a command that owns `count` sub-commands: a cursor over them, and the running cursor moved past them.
ScriptTransferCommandCursor TakeScriptSubCommands(ScriptTransferContext& context, int32_t count);

// Invokes a serialization callback on the instance (in place for raw value data); exceptions are logged.
void InvokeScriptSerializationCallback(const ScriptTransferCommandData& data, const ScriptInstanceContext& instance);
