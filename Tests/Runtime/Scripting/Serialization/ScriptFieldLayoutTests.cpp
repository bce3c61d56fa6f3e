/*
 * Checks the bytes that script fields are stored as, and that those bytes turn back into the same
 * values. Fill gives an object known values and leaves some members null, while ExpectedAllKinds
 * spells out by hand the stream they must give, so the two have to change together. Each test
 * fills an object of its own and writes it, then compares the bytes, looks at what the write
 * changed in the object, reads the bytes back, or damages them first. The byte comparison needs a
 * texture made with ID 42, because the expected stream names that ID outright.
 */
#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Math/Gradient.h"
#include "Runtime/Scripting/Serialization/ScriptValueExchange.h"
#include "Runtime/Utilities/Logging.h"
#include "Tests/Runtime/Scripting/Serialization/ScriptFieldTestSupport.h"
#include "Tests/Support/LogCapture.h"

using namespace FieldGame;
using FieldEngine::Texture;
using ScriptRuntime::Str;

namespace
{

FieldEngine::Matrix4x4 CountingMatrix()
{
    // Element (row r, column c) holds r * 4 + c + 1, stored column by column.
    FieldEngine::Matrix4x4 matrix;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            matrix.m[column * 4 + row] = float(row * 4 + column + 1);
    return matrix;
}

// Members not set here, such as nestedClass, offsets, sbytes, v4s, ushorts and nestedList, stay
// null on purpose: ExpectedAllKinds and the side effect test depend on how nulls are written.
// Setting one of them means changing both.
void Fill(AllKinds* o, Texture* texture)
{
    o->flag = true;
    o->byteValue = 200;
    o->sbyteValue = -2;
    // Four different bytes, so a wrong byte order cannot go unnoticed.
    o->intValue = 0x01020304;
    o->floatValue = 1.5f;
    o->doubleValue = 2.25;
    o->text = Str("abc");
    o->byteEnum = ByteEnum::B;
    o->intEnum = IntEnum::B;
    o->v2 = {1, 2};
    o->v3 = {3, 4, 5};
    o->v4 = {6, 7, 8, 9};
    o->rect = {10, 11, 12, 13};
    o->rotation = {14, 15, 16, 17};
    o->matrix = CountingMatrix();
    o->bounds = {{1, 2, 3}, {4, 5, 6}};
    o->color = {0.25f, 0.5f, 0.75f, 1};
    o->color32 = {1, 2, 3, 4};
    o->mask = {0x55};
    o->curve = ScriptRuntime::New<FieldEngine::AnimationCurve>();
    static_cast<AnimationCurve*>(o->curve->m_Ptr)->AddKey(Keyframe(0.5f, 1.0f));
    o->gradient = ScriptRuntime::New<FieldEngine::Gradient>();
    o->texture = texture;
    o->nestedStruct = {5, 1, 2.5f};

    o->flags = MakeArray<bool>({true, false, true});
    o->bytes = MakeArray<uint8_t>({1, 2, 3, 4, 5});
    o->ints = MakeArray<int32_t>({1, 2});
    // Empty rather than null, as sbytes is: both must be stored as a count of 0.
    o->floats = Array<float>::New(0);
    o->doubles = MakeArray<double>({3.5});
    o->texts = MakeArray<System::String*>({Str("ab"), nullptr});
    o->byteEnums = MakeArray<ByteEnum>({ByteEnum::B});
    o->intEnums = MakeArray<IntEnum>({IntEnum::B, IntEnum::A});
    o->v2s = MakeArray<FieldEngine::Vector2>({{1, 2}});
    o->v3s = MakeArray<FieldEngine::Vector3>({{1, 2, 3}});
    o->rects = MakeArray<FieldEngine::Rect>({{1, 2, 3, 4}});
    o->matrices = MakeArray<FieldEngine::Matrix4x4>({CountingMatrix()});
    o->boundsArray = MakeArray<FieldEngine::Bounds>({{{0, 0, 0}, {1, 1, 1}}});
    o->colors = MakeArray<FieldEngine::Color>({{1, 0, 0, 1}});
    o->colors32 = MakeArray<FieldEngine::Color32>({{5, 6, 7, 8}});
    o->masks = MakeArray<FieldEngine::LayerMask>({{3}});
    o->curves = MakeArray<FieldEngine::AnimationCurve*>({nullptr});
    auto* offsets = ScriptRuntime::New<FieldEngine::RectOffset>();
    *static_cast<NativeRectOffset*>(offsets->m_Ptr) = {1, 2, 3, 4};
    o->offsetsArray = MakeArray<FieldEngine::RectOffset*>({offsets});
    o->textures = MakeArray<Texture*>({texture, nullptr});
    o->nestedStructs = MakeArray<NestedStruct>({{1, 0, 1.0f}});
    auto* existing = ScriptRuntime::New<NestedClass>();
    existing->value = 9;
    existing->label = Str("x");
    // The null comes first, so the defaults written for it must not disturb the filled element
    // after it.
    o->nestedClasses = MakeArray<NestedClass*>({nullptr, existing});

    // Capacity 8 with three items: the count stored must be 3, and the unused slots must not be
    // written.
    o->shorts = ScriptRuntime::New<List<int16_t>>(8);
    for (int16_t v : {1, -1, 3})
        o->shorts->Add(v);
    o->chars = ScriptRuntime::New<List<char16_t>>();
    o->chars->Add(u'A');
    o->uints = ScriptRuntime::New<List<uint32_t>>();
    o->uints->Add(7);
    o->longs = ScriptRuntime::New<List<int64_t>>();
    o->longs->Add(-1);
    o->ulongs = ScriptRuntime::New<List<uint64_t>>();
    o->intList = ScriptRuntime::New<List<int32_t>>(8);
    for (int32_t v : {10, 20, 30})
        o->intList->Add(v);
    o->v3List = ScriptRuntime::New<List<FieldEngine::Vector3>>();
    o->v3List->Add({1, 1, 1});
    o->textList = ScriptRuntime::New<List<System::String*>>();
    o->textList->Add(Str("hi"));
    o->textureList = ScriptRuntime::New<List<Texture*>>();
    o->textureList->Add(texture);

    // None of these may reach the stream.
    o->privateValue = o->readOnlyValue = o->notSerialized = 111;
    o->shortValue = 5;
    o->uintValue = 6;
    o->longValue = 7;
    o->charValue = u'z';
    // Private but stored all the same: 99 is the last value in the expected stream and comes back
    // when read.
    o->privateSerialized = 99;
}

// Gives 68 bytes: 8 of 0xFF, 24 zeros, two rows of eight 16-bit values (32 bytes), then two single
// bytes padded to four.
ExpectedBytes DefaultGradient()
{
    ExpectedBytes bytes;
    bytes.Raw({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    for (int i = 0; i < 6; ++i)
        bytes.I32(0);
    for (int kind = 0; kind < 2; ++kind)
    {
        bytes.Value<uint16_t>(0).Value<uint16_t>(65535);
        for (int i = 0; i < 6; ++i)
            bytes.Value<uint16_t>(0);
    }
    return bytes.Raw({2, 2}).Align();
}

// Works on a copy of the stream and returns it, so the caller must assign the result back or the
// 64 bytes are lost. The values rise from 1 to 16, which is row by row, although the matrix in
// memory is held column by column.
ExpectedBytes CountingMatrixBytes(ExpectedBytes bytes)
{
    for (int i = 1; i <= 16; ++i)
        bytes.F32(float(i));
    return bytes;
}

// Written out by hand instead of taken from the writer, so a change of layout cannot slip into
// both sides. The order of the statements is the order of the stream; one missing value shifts all
// that follow.
std::vector<uint8_t> ExpectedAllKinds()
{
    ExpectedBytes e;
    // 0xC8 is 200 and 0xFE is -2 as a signed byte. Each single byte is padded to four, so intValue
    // starts at byte 12.
    e.Raw({0x01}).Align().Raw({0xC8}).Align().Raw({0xFE}).Align();
    // The double starts at byte 20, which shows that eight-byte values are not aligned to eight.
    // The text's length follows at byte 28.
    e.I32(0x01020304).F32(1.5f).Value(2.25).String("abc");
    e.Raw({0xC8}).Align().I32(70000);
    e.Floats({1, 2}).Floats({3, 4, 5}).Floats({6, 7, 8, 9}).Floats({10, 11, 12, 13}).Floats({14, 15, 16, 17});
    e = CountingMatrixBytes(e);
    e.Floats({1, 2, 3, 4, 5, 6}).Floats({0.25f, 0.5f, 0.75f, 1}).Raw({1, 2, 3, 4}).I32(0x55);
    // One key as four floats, with time 0.5 and value 1 first. The two closing integers are stored
    // even for a curve without keys, as the null element of curves shows below.
    e.I32(1).Floats({0.5f, 1, 0, 0}).I32(2).I32(2);                 // curve
    const ExpectedBytes gradient = DefaultGradient();
    // The gradient was padded on its own, counting from its own start. That matches here only
    // because the stream stands at a multiple of four at this point.
    for (uint8_t b : gradient.Get())
        e.Raw({b});
    e.I32(0).I32(0).I32(0).I32(0);                                   // null RectOffset: default values
    e.Reference(42);                                                 // texture
    e.I32(5).Raw({1}).Align().F32(2.5f);                             // nestedStruct
    e.I32(7).String("").Reference(0);                                // null nestedClass: a new one's defaults

    // Elements of one byte are packed and padded once after the last: three bools take 4 bytes
    // after the count, and the five bytes below take 8.
    e.I32(3).Raw({1, 0, 1}).Align();                                 // flags
    e.I32(5).Raw({1, 2, 3, 4, 5}).Align();                           // bytes
    e.I32(0);                                                        // sbytes: null
    e.I32(2).I32(1).I32(2);                                          // ints
    e.I32(0);                                                        // floats: empty
    e.I32(1).Value(3.5);                                             // doubles
    // The null second element is stored as an empty string, so a reader cannot tell the two apart.
    e.I32(2).String("ab").String("");                                // texts
    e.I32(1).Raw({0xC8}).Align();                                    // byteEnums
    e.I32(2).I32(70000).I32(0);                                      // intEnums
    e.I32(1).Floats({1, 2});                                         // v2s
    e.I32(1).Floats({1, 2, 3});                                      // v3s
    e.I32(0);                                                        // v4s: null
    e.I32(1).Floats({1, 2, 3, 4});                                   // rects
    e.I32(0);                                                        // rotations: null
    e = CountingMatrixBytes(e.I32(1));                               // matrices
    e.I32(1).Floats({0, 0, 0, 1, 1, 1});                             // boundsArray
    e.I32(1).Floats({1, 0, 0, 1});                                   // colors
    e.I32(1).Raw({5, 6, 7, 8});                                      // colors32
    e.I32(1).I32(3);                                                 // masks
    e.I32(1).I32(0).I32(2).I32(2);                                   // curves: a null element as a default curve
    e.I32(0);                                                        // gradients: null
    e.I32(1).I32(1).I32(2).I32(3).I32(4);                            // offsetsArray
    e.I32(2).Reference(42).Reference(0);                             // textures
    // A struct inside an array keeps its own padding: the bool is filled up to four bytes before
    // the float, in contrast to the packed bool array above.
    e.I32(1).I32(1).Raw({0}).Align().F32(1);                         // nestedStructs
    e.I32(2).I32(7).String("").Reference(0).I32(9).String("x").Reference(0); // nestedClasses

    // Three 16-bit values take 6 bytes, so 2 bytes of padding follow.
    e.I32(3).Value<int16_t>(1).Value<int16_t>(-1).Value<int16_t>(3).Align(); // shorts
    e.I32(0);                                                        // ushorts: null
    e.I32(1).Value<uint16_t>(u'A').Align();                          // chars
    e.I32(1).I32(7);                                                 // uints
    e.I32(1).Value<int64_t>(-1);                                     // longs
    e.I32(0);                                                        // ulongs: empty
    e.I32(3).I32(10).I32(20).I32(30);                                // intList: 3 of capacity 8
    e.I32(1).Floats({1, 1, 1});                                      // v3List
    e.I32(1).String("hi");                                           // textList
    e.I32(1).Reference(42);                                          // textureList
    e.I32(0);                                                        // nestedList: null
    e.Reference(0);                                                  // self: the class is an engine object
    e.I32(99);                                                       // privateSerialized
    return e.Get();
}

// Adds nothing to ScriptFieldTest; the derived class gives these tests a suite name of their own.
class ScriptFieldLayoutTest : public ScriptFieldTest
{
};

}

// The stored layout of every field kind, byte for byte: alignment after 1- and 2-byte values and arrays,
// strings, nested classes inline, counts of lists by their size, and nothing for the fields left out.
TEST_F(ScriptFieldLayoutTest, EveryKindWritesTheStoredLayout)
{
    Texture* texture = MakeEngineObject<Texture>(42);
    AllKinds* object = NewScriptObject<AllKinds>();
    Fill(object, texture);
    const std::vector<uint8_t> bytes = WriteScriptObject(object);
    const std::vector<uint8_t> expected = ExpectedAllKinds();
    // Must stop the test on a mismatch, since the loop below indexes expected by the size of
    // bytes.
    ASSERT_EQ(bytes.size(), expected.size());
    // The first difference ends the test, as one shifted byte would make nearly all later ones
    // differ too. The int casts make a failure print numbers instead of characters.
    for (size_t i = 0; i < bytes.size(); ++i)
        ASSERT_EQ(int(bytes[i]), int(expected[i])) << "at byte " << i;
}

// Writing fills null nested class fields and class array elements with new objects, and nothing else.
TEST_F(ScriptFieldLayoutTest, WriteSideEffects)
{
    AllKinds* object = NewScriptObject<AllKinds>();
    Fill(object, MakeEngineObject<Texture>(42));
    // The bytes are dropped: only what the write left behind in the object matters here.
    WriteScriptObject(object);
    ASSERT_NE(object->nestedClass, nullptr);
    EXPECT_EQ(object->nestedClass->value, 7);
    ASSERT_NE(object->nestedClasses->Data()[0], nullptr);
    // Default values are written for a null RectOffset, yet the field itself stays null, unlike
    // nestedClass. The null curve element below behaves the same way.
    EXPECT_EQ(object->offsets, nullptr);
    EXPECT_EQ(object->sbytes, nullptr);
    EXPECT_EQ(object->ushorts, nullptr);
    EXPECT_EQ(object->curves->Data()[0], nullptr);
}

// What is written reads back into a fresh object equal, and writing that object again gives the same bytes,
// through blocks of any size.
TEST_F(ScriptFieldLayoutTest, WriteThenReadRoundTrip)
{
    Texture* texture = MakeEngineObject<Texture>(42);
    AllKinds* source = NewScriptObject<AllKinds>();
    Fill(source, texture);
    const std::vector<uint8_t> bytes = WriteScriptObject(source);
    // With blocks of 8 bytes, larger values such as the 64-byte matrix have to be put together
    // from several blocks.
    for (int blockSize : {256, 8})
    {
        SCOPED_TRACE(blockSize);
        AllKinds* copy = NewScriptObject<AllKinds>();
        // The returned position must be the end of the data: a read that stops short or runs over
        // would leave later fields wrong.
        EXPECT_EQ(ReadScriptObject(bytes, copy, nullptr, 0, blockSize), bytes.size());
        // Equal bytes do not prove equal objects, because null and empty are stored alike and
        // fields left out leave no trace. The checks below therefore look at the members
        // themselves.
        EXPECT_EQ(WriteScriptObject(copy), bytes);

        EXPECT_TRUE(copy->flag);
        EXPECT_EQ(copy->byteValue, 200);
        EXPECT_EQ(copy->sbyteValue, -2);
        EXPECT_EQ(Utf8(copy->text), "abc");
        EXPECT_EQ(copy->intEnum, IntEnum::B);
        EXPECT_EQ(copy->matrix.m[4], 2.0f) << "row 0, column 1";
        EXPECT_EQ(copy->matrix.m[1], 5.0f) << "row 1, column 0";
        EXPECT_EQ(copy->texture, texture);
        EXPECT_EQ(static_cast<AnimationCurve*>(copy->curve->m_Ptr)->GetKeyCount(), 1);
        ASSERT_NE(copy->offsets, nullptr);
        EXPECT_EQ(copy->nestedStruct.b, 2.5f);
        EXPECT_EQ(copy->nestedClasses->Data()[1]->value, 9);
        EXPECT_EQ(Utf8(copy->texts->Data()[1]), "") << "an empty stored string reads as an empty string";
        EXPECT_EQ(copy->textures->Data()[0], texture);
        EXPECT_EQ(copy->textures->Data()[1], nullptr);
        EXPECT_EQ(copy->shorts->get_Count(), 3);
        EXPECT_EQ(copy->shorts->get_Item(1), -1);
        EXPECT_EQ(copy->ushorts->get_Count(), 0) << "a null list reads as a new empty list";
        EXPECT_EQ(copy->sbytes->get_Length(), 0) << "a null array reads as a new empty one";
        EXPECT_EQ(copy->privateSerialized, 99);
        // The source held 111 here and 5 in shortValue; both stay 0 in the copy because neither
        // was in the stream.
        EXPECT_EQ(copy->privateValue, 0);
        EXPECT_EQ(copy->shortValue, 0);
    }
}

// The command cache compiles once per script and serves every object; a second object of the script reads
// with the same lists.
TEST_F(ScriptFieldLayoutTest, CachedListsMatchTemporaryOnes)
{
    ScriptTransferCacheSlot slot;
    AllKinds* object = NewScriptObject<AllKinds>();
    Fill(object, MakeEngineObject<Texture>(42));
    // The first write with the slot fills its cache; the writes and reads after it that pass the
    // slot share that cache.
    const std::vector<uint8_t> bytes = WriteScriptObject(object, &slot);
    ScriptTransferCommandCache* cache = slot.cache.load();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->count, 4);
    EXPECT_EQ(WriteScriptObject(object, &slot), bytes);
    // The same pointer after a second write shows that the cache was kept and not built again.
    EXPECT_EQ(slot.cache.load(), cache);
    AllKinds* copy = NewScriptObject<AllKinds>();
    ReadScriptObject(bytes, copy, &slot);
    // Written without the slot, so bytes made with cached lists are compared with bytes made
    // without them.
    EXPECT_EQ(WriteScriptObject(copy), bytes);
}

// Corrupt and truncated data of a behaviour with every field kind reads without faults: every prefix, and
// bytes overwritten with values that make counts huge, negative or just wrong.
TEST_F(ScriptFieldLayoutTest, CorruptDataReadsSafely)
{
    // No values are compared in this test: it passes by getting through both loops.
    AllKinds* source = NewScriptObject<AllKinds>();
    Fill(source, MakeEngineObject<Texture>(42));
    const std::vector<uint8_t> bytes = WriteScriptObject(source);
    ScriptTransferCacheSlot slot;
    LogCapture quiet;
    // Steps of 13 cut the data at each position within a four-byte word: lengths 0, 13, 26 and 39
    // leave remainders 0, 1, 2 and 3.
    for (size_t length = 0; length < bytes.size(); length += 13)
    {
        std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + ptrdiff_t(length));
        ReadScriptObject(prefix, NewScriptObject<AllKinds>(), &slot);
    }
    // In the highest byte of a count, 0xFF or 0x80 makes it negative and 0x07 makes it at least
    // 117,440,512; in the lowest byte, 0x07 turns a count of 2 into 7. The step of 5 moves through
    // all four byte positions of a word.
    for (uint8_t pattern : {uint8_t(0xFF), uint8_t(0x80), uint8_t(0x07)})
        for (size_t at = 0; at < bytes.size(); at += 5)
        {
            // Starts from the intact bytes each time, so just one byte is overwritten per read.
            std::vector<uint8_t> corrupt = bytes;
            corrupt[at] = pattern;
            // A new target for each read keeps damage from an earlier one out of the next, while
            // the shared slot avoids building the lists again.
            ReadScriptObject(corrupt, NewScriptObject<AllKinds>(), &slot);
        }
}
