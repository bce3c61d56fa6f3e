// libFuzzer target for the script field serialization: the input is the stored fields of one script
// behaviour, read through the compiled command lists into a fresh instance of a class with fields of every
// common kind (numbers, flags, text, structs, arrays of values and of text, a nested serializable class), then
// written back out, as a save after a load would.
#include <vector>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingStartup.h"
#include "Runtime/Scripting/Serialization/ScriptFieldSerialization.h"
#include "Runtime/Scripting/Serialization/ScriptFieldServices.h"
#include "Runtime/Scripting/Serialization/ScriptTransferCommands.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace FieldFuzz
{
// SCRIPT_DEFINE_IMAGE supplies the body further down. Every struct and class here is defined into
// this one image, and LLVMFuzzerInitialize hands it to the scripting layer before any input runs.
ScriptRuntime::Image* Image();

struct Vector3
{
    float x, y, z;
};
SCRIPT_STRUCT(Vector3);
struct Color
{
    float r, g, b, a;
};
SCRIPT_STRUCT(Color);

// Has no fields of its own; it gives Fields the script behaviour base class that start-up names in
// the common classes.
class Behaviour : public System::Object
{
    SCRIPT_CLASS(Behaviour)
};

// Reached only through the `settings` reference in Fields, which makes it the nested object of the
// test.
class Settings : public System::Object
{
    SCRIPT_CLASS(Settings)
public:
    int32_t lanes;
    float speed;
    System::String* label;
};

// A member takes part only if the class definition below also registers it with the builder, so a
// new one needs a line in both places.
class Fields : public Behaviour
{
    SCRIPT_CLASS(Fields)
public:
    int32_t count;
    int64_t score;
    float weight;
    double distance;
    bool enabled;
    uint8_t level;
    int16_t offset;
    System::String* name;
    Vector3 position;
    Color tint;
    ScriptRuntime::ArrayOf<int32_t>* ids;
    ScriptRuntime::ArrayOf<float>* weights;
    ScriptRuntime::ArrayOf<System::String*>* names;
    ScriptRuntime::ArrayOf<Vector3>* path;
    Settings* settings;
};

namespace
{
// Requests each type of the image through ClassOf, with Behaviour and Settings ahead of Fields,
// which derives from one and refers to the other. A type added to this image belongs here too.
void Populate()
{
    ScriptRuntime::ClassOf<Vector3>();
    ScriptRuntime::ClassOf<Color>();
    ScriptRuntime::ClassOf<Behaviour>();
    ScriptRuntime::ClassOf<Settings>();
    ScriptRuntime::ClassOf<Fields>();
}
}
SCRIPT_DEFINE_IMAGE(Image, "FieldFuzz.dll", Populate)
}

SCRIPT_DEFINE_STRUCT(FieldFuzz, Vector3, "OrrinEngine", "Vector3", FieldFuzz::Image)
{
}
SCRIPT_DEFINE_STRUCT(FieldFuzz, Color, "OrrinEngine", "Color", FieldFuzz::Image)
{
}
// The script-side name differs from the C++ one: scripts know this class as
// OrrinEngine.ScriptBehaviour.
SCRIPT_DEFINE_CLASS(FieldFuzz::Behaviour, System::Object, "OrrinEngine", "ScriptBehaviour", FieldFuzz::Image)
{
}
SCRIPT_DEFINE_CLASS(FieldFuzz::Settings, System::Object, "", "Settings", FieldFuzz::Image)
{
    using FieldFuzz::Settings;
    // Marks the class as serializable. Fields sets no such flag here; it is the behaviour itself,
    // not a value nested in one.
    builder.AddFlags(ScriptRuntime::kTypeSerializable);
    builder.Field<&Settings::lanes>("lanes");
    builder.Field<&Settings::speed>("speed");
    builder.Field<&Settings::label>("label");
}
// Each line ties a C++ member to its script name through a member pointer, so the field's type
// comes from the declaration and cannot drift from it.
SCRIPT_DEFINE_CLASS(FieldFuzz::Fields, FieldFuzz::Behaviour, "", "Fields", FieldFuzz::Image)
{
    using FieldFuzz::Fields;
    builder.Field<&Fields::count>("count");
    builder.Field<&Fields::score>("score");
    builder.Field<&Fields::weight>("weight");
    builder.Field<&Fields::distance>("distance");
    builder.Field<&Fields::enabled>("enabled");
    builder.Field<&Fields::level>("level");
    builder.Field<&Fields::offset>("offset");
    builder.Field<&Fields::name>("name");
    builder.Field<&Fields::position>("position");
    builder.Field<&Fields::tint>("tint");
    builder.Field<&Fields::ids>("ids");
    builder.Field<&Fields::weights>("weights");
    builder.Field<&Fields::names>("names");
    builder.Field<&Fields::path>("path");
    builder.Field<&Fields::settings>("settings");
}

namespace
{
// One slot per direction, kept across inputs. Reuse fits because each run passes the same class,
// Fields, to both calls.
ScriptTransferCacheSlot s_ReadSlot;
ScriptTransferCacheSlot s_WriteSlot;
}

// Order matters: the runtime is initialized before the image and its classes are asked for, and
// the common classes are set before the first input is read or written.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::SilenceLogging();
    ScriptRuntime::Initialize();
    ScriptingSetAssemblyImages({FieldFuzz::Image()});
    ScriptFieldCommonClasses common;
    common.scriptBehaviour = ScriptRuntime::ClassOf<FieldFuzz::Behaviour>();
    common.vector3 = ScriptRuntime::ClassOf<FieldFuzz::Vector3>();
    common.color = ScriptRuntime::ClassOf<FieldFuzz::Color>();
    SetScriptFieldCommonClasses(common);
    return 0;
}

// Nothing is compared after the write: whatever values the bytes produced only have to survive
// being read and written. Each input gets a new instance, so no field values carry over from the
// run before.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes(data, data + size);
    ScriptingClassPtr klass = ScriptRuntime::ClassOf<FieldFuzz::Fields>();
    auto instance = reinterpret_cast<ScriptingObjectPtr>(ScriptRuntime::AllocateObject(klass));
    // Held for the run: the collector must see the instance while the engine's memory is the only holder.
    ScriptingGCHandle handle = ScriptingGCHandleNew(instance);
    {
        // The cache is built on `bytes`, which outlives this block, and the reader is given the
        // range from 0 to the input's full size. EndRead comes before the block destroys the
        // transfer and the cache.
        MemoryCacheReader cache(bytes);
        BinaryReadTransfer transfer;
        transfer.GetCachedReader().InitRead(cache, 0, uint32_t(bytes.size()));
        ReadScriptFields(transfer, instance, klass, &s_ReadSlot);
        transfer.GetCachedReader().EndRead();
    }
    // Declared outside the block so that it outlives the cache writing into it.
    std::vector<uint8_t> written;
    {
        MemoryCacheWriter cache(written);
        BinaryWriteTransfer transfer;
        transfer.GetCachedWriter().InitWrite(cache);
        WriteScriptFields(transfer, instance, klass, &s_WriteSlot);
        // Finishes the cached writer while the cache and its output vector still exist.
        transfer.GetCachedWriter().CompleteWriting();
    }
    // Released only after the write, which still reads the instance along with the strings, arrays
    // and nested object it refers to.
    ScriptingGCHandleFree(handle);
    return 0;
}
