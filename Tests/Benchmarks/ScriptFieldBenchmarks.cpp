// Reading script behaviours' fields through the compiled command lists, beside a reader written by hand for
// the one class, over the same bytes: 10,000 objects of a class with 20 mixed fields.

#include <benchmark/benchmark.h>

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
#include "Runtime/Scripting/Serialization/ScriptValueExchange.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"
#include "Tests/Support/FakeEngineAssembly.h"

namespace FieldBench
{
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

class Mixed : public FakeEngine::ScriptBehaviourBase
{
    // Fields must stay in the same order here, in the builder registration and in ReadByHand,
    // because the hand reader takes values purely by position. A field added in one place has to
    // be added in all three.
    SCRIPT_CLASS(Mixed)
public:
    int32_t a0, a1, a2, a3, a4, a5;
    float f0, f1, f2, f3, f4;
    bool b0, b1;
    System::String* name;
    Vector3 position, velocity;
    Color tint;
    ScriptRuntime::ArrayOf<int32_t>* ids;
    ScriptRuntime::ArrayOf<float>* weights;
    uint8_t level;
};

namespace
{
// Calls ClassOf once for each of the three classes that this image defines below.
void Populate()
{
    ScriptRuntime::ClassOf<Vector3>();
    ScriptRuntime::ClassOf<Color>();
    ScriptRuntime::ClassOf<Mixed>();
}
}
SCRIPT_DEFINE_IMAGE(Image, "FieldBench.dll", Populate)
}

// The bodies for Vector3 and Color register no fields. The fixture instead hands both classes over
// by pointer, as common.vector3 and common.color.
SCRIPT_DEFINE_STRUCT(FieldBench, Vector3, "OrrinEngine", "Vector3", FieldBench::Image)
{
}
SCRIPT_DEFINE_STRUCT(FieldBench, Color, "OrrinEngine", "Color", FieldBench::Image)
{
}
SCRIPT_DEFINE_CLASS(FieldBench::Mixed, FakeEngine::ScriptBehaviourBase, "", "Mixed", FieldBench::Image)
{
    using FieldBench::Mixed;
    builder.Field<&Mixed::a0>("a0");
    builder.Field<&Mixed::a1>("a1");
    builder.Field<&Mixed::a2>("a2");
    builder.Field<&Mixed::a3>("a3");
    builder.Field<&Mixed::a4>("a4");
    builder.Field<&Mixed::a5>("a5");
    builder.Field<&Mixed::f0>("f0");
    builder.Field<&Mixed::f1>("f1");
    builder.Field<&Mixed::f2>("f2");
    builder.Field<&Mixed::f3>("f3");
    builder.Field<&Mixed::f4>("f4");
    builder.Field<&Mixed::b0>("b0");
    builder.Field<&Mixed::b1>("b1");
    builder.Field<&Mixed::name>("name");
    builder.Field<&Mixed::position>("position");
    builder.Field<&Mixed::velocity>("velocity");
    builder.Field<&Mixed::tint>("tint");
    builder.Field<&Mixed::ids>("ids");
    builder.Field<&Mixed::weights>("weights");
    builder.Field<&Mixed::level>("level");
}

namespace
{

using FieldBench::Mixed;
constexpr int kObjects = 10000;

// Holds everything both readers share: one serialized object repeated kObjects times, and the live
// objects the bytes are read into. The constructor keeps a fixed order: runtime, images, common
// classes, then the first write that relies on them.
struct Fixture
{
    // The kObjects copies lie back to back without gaps, so object i starts at i * objectSize.
    std::vector<uint8_t> bytes;
    uint32_t objectSize = 0;
    std::vector<Mixed*> objects;
    // The constructor passes this slot to the write and the generic reader passes it to each read,
    // so it has been through one transfer before timing starts.
    ScriptTransferCacheSlot slot;
    // One handle per entry in objects, held as long as the fixture, so that keeping the objects
    // alive does not depend on the raw pointers in that vector.
    std::vector<ScriptingGCHandle> handles;

    Fixture()
    {
        ScriptRuntime::Initialize();
        ScriptingSetAssemblyImages({FakeEngine::Image(), FieldBench::Image()});
        ScriptFieldCommonClasses common;
        common.scriptBehaviour = ScriptRuntime::ClassOf<FakeEngine::ScriptBehaviourBase>();
        common.engineObject = ScriptRuntime::ClassOf<FakeEngine::EngineObject>();
        common.vector3 = ScriptRuntime::ClassOf<FieldBench::Vector3>();
        common.color = ScriptRuntime::ClassOf<FieldBench::Color>();
        SetScriptFieldCommonClasses(common);

        // Only some fields get a value. The others, such as a1 and velocity, are written as the
        // allocation left them, and they still take up their space in the bytes.
        Mixed* source = reinterpret_cast<Mixed*>(ScriptRuntime::AllocateObject(ScriptRuntime::ClassOf<Mixed>()));
        source->a0 = 1;
        source->f2 = 2.5f;
        source->b1 = true;
        source->name = ScriptRuntime::Str("runner");
        source->position = {1, 2, 3};
        source->tint = {1, 0.5f, 0.25f, 1};
        // The lengths fix the serialized size: as ReadArray takes them, four ints need 4 + 16 = 20
        // bytes and three floats need 4 + 12 = 16.
        source->ids = ScriptRuntime::ArrayOf<int32_t>::New(4);
        source->weights = ScriptRuntime::ArrayOf<float>::New(3);
        source->level = 3;
        std::vector<uint8_t> one;
        {
            // The inner block finishes the transfer and destroys the cache before the size of one
            // is taken, so the measured size covers the completed output.
            MemoryCacheWriter cache(one);
            BinaryWriteTransfer transfer;
            transfer.GetCachedWriter().InitWrite(cache);
            WriteScriptFields(transfer, reinterpret_cast<ScriptingObjectPtr>(source), ScriptRuntime::ClassOf<Mixed>(),
                              &slot);
            transfer.GetCachedWriter().CompleteWriting();
        }
        objectSize = uint32_t(one.size());
        for (int i = 0; i < kObjects; ++i)
            bytes.insert(bytes.end(), one.begin(), one.end());
        for (int i = 0; i < kObjects; ++i)
        {
            auto* object = reinterpret_cast<Mixed*>(ScriptRuntime::AllocateObject(ScriptRuntime::ClassOf<Mixed>()));
            handles.push_back(ScriptingGCHandleNew(reinterpret_cast<ScriptingObjectPtr>(object)));
            objects.push_back(object);
        }
    }
};

// The fixture is built on the first call, which ReadAll makes before its timed loop, so the setup
// is not measured.
Fixture& GetFixture()
{
    static Fixture s_Fixture;
    return s_Fixture;
}

// Reads an element count and then the elements as one block. The elements used here are 4 bytes
// wide, so the stream stays aligned without a call to Align.
template <class T>
void ReadArray(CachedStreamReader& reader, ScriptRuntime::ArrayOf<T>*& array)
{
    int32_t count = 0;
    reader.ReadValue(count);
    // An array of the right length is filled in place, so after the first pass over the fixture
    // the hand reader allocates no arrays. A null field is replaced even when the count is 0,
    // which leaves an empty array and not null.
    if (array == nullptr || array->get_Length() != count)
        array = ScriptRuntime::ArrayOf<T>::New(count);
    reader.Read(array->Data(), uint32_t(count) * sizeof(T));
}

// What a reader written for this one class does with the same bytes.
void ReadByHand(BinaryReadTransfer& transfer, Mixed& o)
{
    CachedStreamReader& reader = transfer.GetCachedReader();
    // The braced list sets the read order, which has to follow the order in which the fields were
    // written.
    for (int32_t* value : {&o.a0, &o.a1, &o.a2, &o.a3, &o.a4, &o.a5})
        reader.ReadValue(*value);
    for (float* value : {&o.f0, &o.f1, &o.f2, &o.f3, &o.f4})
        reader.ReadValue(*value);
    // Each bool is one byte followed by padding, so b0 and b1 take 4 bytes each and cannot be read
    // as a pair.
    reader.ReadValue(o.b0);
    reader.Align();
    reader.ReadValue(o.b1);
    reader.Align();
    int32_t length = 0;
    // The text is a length, the characters without a terminator, and padding: "runner" takes 4 + 6
    // + 2 = 12 bytes.
    reader.ReadValue(length);
    char text[64];
    reader.Read(text, uint32_t(length));
    reader.Align();
    // Unlike the arrays, the string is made anew on every read, so each object costs the hand
    // reader one string per pass.
    o.name = System::String::NewLenient(text, size_t(length));
    reader.ReadValue(o.position);
    reader.ReadValue(o.velocity);
    reader.ReadValue(o.tint);
    ReadArray(reader, o.ids);
    ReadArray(reader, o.weights);
    reader.ReadValue(o.level);
    reader.Align();
}

// The reader is chosen at compile time, so the timed loop carries no branch for it and both
// variants share the same setup per object.
template <bool kByHand>
void ReadAll(benchmark::State& state)
{
    Fixture& fixture = GetFixture();
    MemoryCacheReader cache(fixture.bytes);
    for (auto _ : state)
    {
        for (int i = 0; i < kObjects; ++i)
        {
            BinaryReadTransfer transfer;
            // Each object gets its own transfer, limited to its own slice of the bytes. With a
            // size of 144, object 3 would be read from offset 432.
            transfer.GetCachedReader().InitRead(cache, uint32_t(i) * fixture.objectSize, fixture.objectSize);
            if constexpr (kByHand)
                ReadByHand(transfer, *fixture.objects[size_t(i)]);
            else
                ReadScriptFields(transfer, reinterpret_cast<ScriptingObjectPtr>(fixture.objects[size_t(i)]),
                                 ScriptRuntime::ClassOf<Mixed>(), &fixture.slot);
            transfer.GetCachedReader().EndRead();
        }
        // Makes the compiler treat the fields just written as observed, so it cannot drop the
        // stores.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

void BM_ScriptFieldRead_CommandLists(benchmark::State& state)
{
    ReadAll<false>(state);
}
void BM_ScriptFieldRead_HandWritten(benchmark::State& state)
{
    ReadAll<true>(state);
}

}

// Both benchmarks read into the same objects. This one is registered first, so its first pass
// meets the null arrays, and the other finds arrays already of the right length.
BENCHMARK(BM_ScriptFieldRead_HandWritten)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptFieldRead_CommandLists)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
