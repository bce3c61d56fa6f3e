#include "Runtime/Scripting/Serialization/ScriptFieldServices.h"
#include "Tests/Runtime/Scripting/Serialization/ScriptFieldTestSupport.h"
#include "Tests/Support/LogCapture.h"

#include <thread>

using namespace FieldGame;

namespace
{

class ScriptFieldSelectionTest : public ScriptFieldTest
{
protected:
    static ScriptTransferCommandList Compile(ScriptingClassPtr klass, ScriptTransferKey key)
    {
        ScriptTransferCommandList list;
        BuildScriptTransferCommands({klass, &GetScriptFieldCommonClasses(), 0, key}, list, false);
        return list;
    }
    // The deepest nesting of headers over their sub-commands.
    static int Depth(const ScriptTransferCommandList& list)
    {
        int deepest = 0;
        std::vector<int32_t> open; // commands left in each enclosing header's range
        for (const ScriptTransferCommand& command : list.commands)
        {
            for (int32_t& left : open)
                --left;
            if (command.data.subCommandCount > 0)
            {
                open.push_back(command.data.subCommandCount);
                deepest = std::max(deepest, int(open.size()));
            }
            while (!open.empty() && open.back() == 0)
                open.pop_back();
        }
        return deepest;
    }
};

}

// Base classes come first, the script base class adds nothing, and private fields are serialized only where
// the declaring class asks for it.
TEST_F(ScriptFieldSelectionTest, BaseFieldsFirstAndPrivateFieldsByClassAttribute)
{
    auto* object = NewScriptObject<DerivedScript>();
    object->baseValue = 1;
    object->basePrivate = 2;
    object->derivedValue = 3;
    object->derivedPrivate = 4;
    EXPECT_EQ(WriteScriptObject(object), ExpectedBytes().I32(1).I32(3).I32(4).Get());
}

// Enums over other integers than int and byte are left out with an error each time a list is compiled.
TEST_F(ScriptFieldSelectionTest, UnsupportedEnumsAreReportedPerCompiledList)
{
    LogCapture log;
    ScriptTransferCacheSlot slot;
    bool reported = false;
    GetScriptTransferCommandList(&slot, ScriptRuntime::ClassOf<AllKinds>(), kScriptWriteKey, reported);
    int shortEnum = 0;
    int longEnum = 0;
    for (const std::string& message : log.Errors())
    {
        shortEnum += message == "Unsupported enum type 'Int16' used for field 'shortEnum' in class 'AllKinds'";
        longEnum += message == "Unsupported enum type 'Int64' used for field 'longEnum' in class 'AllKinds'";
    }
    // The four lists of the cache each select the field's kind once.
    EXPECT_EQ(shortEnum, 4);
    EXPECT_EQ(longEnum, 4);
}

// A cycle of serializable classes, directly and through arrays and lists, is cut at the depth limit with one
// message for the whole compiled tree, whichever path reaches the limit first.
TEST_F(ScriptFieldSelectionTest, CyclesAreCutAtTheDepthLimitWithOneMessage)
{
    for (ScriptTransferKey key : {kScriptReadKey, kScriptTypeTreeKey})
    {
        LogCapture log;
        ScriptTransferCommandList list = Compile(ScriptRuntime::ClassOf<CycleHolder>(), key);
        EXPECT_TRUE(list.depthLimitReported);
        EXPECT_LE(Depth(list), kScriptSerializationDepthLimit + 1);
        EXPECT_GT(Depth(list), 4);
        int messages = 0;
        for (const std::string& message : log.Errors())
            messages += message.find("Serialization depth limit exceeded at '") == 0;
        EXPECT_EQ(messages, 1);
    }
}

// A wide cycle is cut at the command limit with one message for the script's four lists, and what is left still
// reads back what it writes.
TEST_F(ScriptFieldSelectionTest, WideCyclesAreCutAtTheCommandLimitWithOneMessage)
{
    LogCapture log;
    ScriptTransferCacheSlot slot;
    bool reported = false;
    const auto* list =
        GetScriptTransferCommandList(&slot, ScriptRuntime::ClassOf<WideCycleHolder>(), kScriptWriteKey, reported);
    ASSERT_NE(list, nullptr);
    EXPECT_LE(list->size(), size_t(kScriptSerializationCommandLimit) + 16);
    EXPECT_GT(list->size(), size_t(kScriptSerializationCommandLimit) / 2);
    int messages = 0;
    for (const std::string& message : log.Errors())
        messages += message.find("stopped at 65536 fields. There may be a wide object composition cycle") !=
                    std::string::npos;
    EXPECT_EQ(messages, 1);

    auto* holder = NewScriptObject<WideCycleHolder>();
    holder->before = 17;
    holder->root = ScriptRuntime::New<WideCycle>();
    holder->root->w5 = ScriptRuntime::New<WideCycleB>();
    const std::vector<uint8_t> bytes = WriteScriptObject(holder, &slot);
    auto* copy = NewScriptObject<WideCycleHolder>();
    ReadScriptObject(bytes, copy, &slot);
    EXPECT_EQ(copy->before, 17);
    EXPECT_EQ(WriteScriptObject(copy, &slot), bytes);
}

// The cut tree still reads back what it writes.
TEST_F(ScriptFieldSelectionTest, CutCyclesStillRoundTrip)
{
    LogCapture log;
    auto* holder = NewScriptObject<CycleHolder>();
    holder->root = ScriptRuntime::New<CycleA>();
    holder->root->x = 3;
    const std::vector<uint8_t> bytes = WriteScriptObject(holder);
    auto* copy = NewScriptObject<CycleHolder>();
    EXPECT_EQ(ReadScriptObject(bytes, copy), bytes.size());
    EXPECT_EQ(copy->root->x, 3);
    EXPECT_EQ(WriteScriptObject(copy), bytes);
}

// Two threads making the first transfer of one script end up with the same published cache.
TEST_F(ScriptFieldSelectionTest, ConcurrentFirstTransfersShareOneCache)
{
    ScriptTransferCacheSlot slot;
    const ScriptTransferCommandVector* lists[2] = {};
    auto compile = [&](int i) {
        bool reported = false;
        lists[i] =
            GetScriptTransferCommandList(&slot, ScriptRuntime::ClassOf<NestedClass>(), kScriptWriteKey, reported);
    };
    std::thread other(compile, 1);
    compile(0);
    other.join();
    ASSERT_NE(lists[0], nullptr);
    EXPECT_EQ(lists[0], lists[1]);
}
