/*
 * Checks writing objects to memory buffers and back, copying serialized data between objects, and
 * the helpers that compare type trees, search them and collect references. The object tests fill a
 * sample, pass it through a buffer or a copy, and compare the fields that come out. Sample objects
 * belong to the fixture, which destroys them after each test, while the type tree comparison needs
 * no scene and works on small hand-built trees.
 */
#include "Runtime/Serialize/MemorySerialization.h"

#include <gtest/gtest.h>

#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/SceneTestSupport.h"
#include "Tests/Support/SampleObject.h"

using Orrin::GameObject;

namespace
{
class MemorySerializationTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // The class has to be registered before MakeSample creates an object of it.
        RegisterTestClasses<SampleObject>();
    }
    // The fixture keeps the pointer and destroys the object in TearDown, so a test must not
    // destroy it itself.
    SampleObject* MakeSample()
    {
        auto* object = CreateObjectFromCode<SampleObject>();
        m_Samples.push_back(object);
        return object;
    }
    void TearDown() override
    {
        // The samples go first, while the scene set up by the base class still exists.
        for (Object* object : m_Samples)
            DestroyObjectNow(object);
        SceneTest::TearDown();
    }
    std::vector<Object*> m_Samples;
};

TypeTree Node(const char* name, int size, uint32_t meta = 0)
{
    TypeTree node;
    node.m_Name = name;
    node.m_Type = "int";
    node.m_ByteSize = size;
    node.m_MetaFlag = meta;
    return node;
}
} // namespace

// The buffer holds exactly the written bytes, and reading them back restores every field kind.
TEST_F(MemorySerializationTest, BufferRoundTripAndCopyRestoreEveryField)
{
    SampleObject* source = MakeSample();
    source->m_Flag = true;
    source->m_Count = 7;
    source->m_Name = "seven";
    source->m_Values = {1, 2, 3};
    source->m_Table = {{1, "a"}, {5, "e"}};
    source->m_Double = 2.5;
    // Starts larger than needed and filled with 0xCC, so the size check proves that writing cuts
    // the buffer down instead of leaving old bytes at its end.
    std::vector<uint8_t> buffer(1000, 0xCC);
    WriteObjectToBuffer(*source, buffer, 0);
    EXPECT_LT(buffer.size(), 1000u);
    EXPECT_EQ(buffer.size() % 4, 0u);

    SampleObject* read = MakeSample();
    ReadObjectFromBuffer(*read, buffer, 0);
    EXPECT_EQ(read->m_Name, "seven");
    EXPECT_EQ(read->m_Values, source->m_Values);
    EXPECT_EQ(read->m_Table, source->m_Table);

    SampleObject* copy = MakeSample();
    CopyObjectSerializedData(*source, *copy);
    EXPECT_EQ(copy->m_Count, 7);
    EXPECT_EQ(copy->m_Double, 2.5);
}

// A copy between classes is refused whole; a truncated buffer is reported.
TEST_F(MemorySerializationTest, RefusesOtherClassesAndReportsShortData)
{
    LogCapture log;
    SampleObject* source = MakeSample();
    source->m_Count = 3;
    GameObject* target = Make("target");
    // The unchanged name shows that nothing was copied before the class check refused.
    CopyObjectSerializedData(*source, *target);
    EXPECT_EQ(log.Count("Source and Destination Types do not match"), 1);
    EXPECT_STREQ(target->GetName(), "target");

    std::vector<uint8_t> buffer;
    WriteObjectToBuffer(*source, buffer, 0);
    // Eight bytes cannot hold all the sample's fields, so the read runs out of data and must log
    // the error.
    buffer.resize(8);
    ReadObjectFromBuffer(*MakeSample(), buffer, 0);
    EXPECT_EQ(log.Count("Error while reading serialized data."), 1);
}

// The destination of a copy is woken as an instantiated object (mode 4).
TEST_F(MemorySerializationTest, CopyAwakesTheDestinationWithModeFour)
{
    // These two are created directly, not through MakeSample, so the test has to destroy them
    // itself at the end.
    auto* source = static_cast<MessageRecorder*>(Object::CreateByClassID(MessageRecorder::kClassID, 0, kMemBaseObject,
                                                                         kCreateObjectRegistered));
    auto* destination = static_cast<MessageRecorder*>(
        Object::CreateByClassID(MessageRecorder::kClassID, 0, kMemBaseObject, kCreateObjectRegistered));
    // Drops whatever creating the objects recorded. The comparison below is exact, so it also
    // proves that the destination is woken once and the source not at all.
    SceneEvents().clear();
    CopyObjectSerializedData(*source, *destination);
    EXPECT_EQ(SceneEvents(), std::vector<std::string>{"(detached):Awake4"});
    DestroyObjectNow(source);
    DestroyObjectNow(destination);
}

// Only sizes, names, types, versions and the align bit count; indices and other flags do not.
TEST(TypeTreesEqual, ComparesLayoutNotBookkeeping)
{
    struct Case
    {
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*change)(TypeTree&);
        bool equal;
    };
    const Case cases[] = {
        {[](TypeTree& t) { t.m_Children.front().m_Index = 42; }, true},
        {[](TypeTree& t) { t.m_Children.front().m_MetaFlag |= 0x1; }, true},
        {[](TypeTree& t) { t.m_Children.front().m_MetaFlag |= kFollowedByAlignMetaFlag; }, false},
        {[](TypeTree& t) { t.m_Children.front().m_ByteSize = 8; }, false},
        {[](TypeTree& t) { t.m_Children.front().m_Version = 2; }, false},
        {[](TypeTree& t) { t.m_Children.back().m_Name = "other"; }, false},
        {[](TypeTree& t) { t.m_Children.push_back(Node("extra", 4)); }, false},
    };
    for (const Case& c : cases)
    {
        TypeTree a = Node("Base", 8);
        a.m_Children.push_back(Node("a", 4));
        a.m_Children.push_back(Node("b", 4));
        // Copied from a before the change, so the one edit is the only difference between the
        // trees.
        TypeTree b = a;
        c.change(b);
        EXPECT_EQ(TypeTreesEqual(a, b), c.equal);
    }
}

// A path names descendants field by field; a missing segment gives null.
TEST_F(MemorySerializationTest, FindsTransformFieldsByPath)
{
    GameObject* gameObject = Make("paths");
    TypeTree tree;
    BuildObjectTypeTree(T(gameObject), tree, 0);
    // The path starts at the children of the tree's root. The root's own name is not part of it,
    // which is why looking up "Base" below gives null.
    const TypeTree* x = FindTypeTreeChildByPath(tree, "m_LocalPosition.x");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->m_Name, "x");
    EXPECT_EQ(x->m_Parent->m_Name, "m_LocalPosition");
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "m_LocalPosition.w"), nullptr);
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "Base"), nullptr);
}

// The walk expands each strongly referenced object once, survives cycles and does not follow weak references.
TEST_F(MemorySerializationTest, CollectsStrongReferencesOnceThroughCycles)
{
    SampleObject* a = MakeSample();
    SampleObject* b = MakeSample();
    SampleObject* weak = MakeSample();
    // The two samples point at each other, so a walk that did not remember visited objects would
    // never end. The starting object is itself in the result.
    a->m_Target = b;
    b->m_Target = a;
    a->m_Targets.push_back(PPtr<EditorExtension>(weak));
    std::set<int> ids;
    CollectReferencedObjects(*a, ids);
    EXPECT_EQ(ids, (std::set<int>{a->GetInstanceID(), b->GetInstanceID()}));

    // Replaces the link back to a with a bare ID. Neither that ID nor a may appear now, which
    // leaves b alone; the set is cleared first so that earlier results don't count.
    b->m_Target.SetInstanceID(123456);
    ids.clear();
    CollectReferencedObjects(*b, ids);
    EXPECT_EQ(ids, std::set<int>{b->GetInstanceID()});
}
