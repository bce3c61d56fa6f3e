#include <gtest/gtest.h>

#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/SampleObject.h"
#include "Tests/Runtime/Serialize/TransferTestSupport.h"

namespace
{
struct Visit
{
    int id;
    uint32_t meta;
};

// Records every reference it is shown and maps IDs through a small table.
class RecordingFunctor : public GenerateIDFunctor
{
public:
    int MapInstanceID(int instanceID, uint32_t metaFlags) override
    {
        visits.push_back({instanceID, metaFlags});
        for (auto [from, to] : mapping)
            if (from == instanceID)
                return to;
        return instanceID;
    }
    std::vector<Visit> visits;
    std::vector<std::pair<int, int>> mapping;
};

struct Inner
{
    PPtr<Object> reference;
    static const char* GetTypeString() { return "Inner"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER_WITH_FLAGS(reference, 0x40);
    }
};

class RemapTest : public testing::Test
{
protected:
    void SetUp() override { RegisterTestClasses<SampleObject>(); }
};
} // namespace

// Meta flags are ORed down: a 0x40 field inside a record pushed with 0x1 is reported with 0x41, and the
// stack is back to its bottom entry afterwards.
TEST_F(RemapTest, MetaFlagsAccumulateAndUnwind)
{
    PPtrRemapTransfer transfer(0, false);
    RecordingFunctor functor;
    transfer.SetGenerateIDFunctor(&functor);
    Inner inner;
    inner.reference.SetInstanceID(-40);
    transfer.Transfer(inner, "inner", 0x1);
    ASSERT_EQ(functor.visits.size(), 1u);
    EXPECT_EQ(functor.visits[0].meta, 0x41u);
    EXPECT_EQ(transfer.GetMetaFlagDepth(), 1u);
    EXPECT_EQ(transfer.GetMetaFlags(), 0u);

    std::vector<PPtr<Object>> none;
    transfer.Transfer(none, "none", 0x10041);
    EXPECT_EQ(functor.visits.size(), 1u);
    EXPECT_EQ(transfer.GetMetaFlagDepth(), 1u);
    transfer.PopMetaFlag();
    EXPECT_EQ(transfer.GetMetaFlagDepth(), 1u);
}

// The sample object's references are visited in transfer order with their field's flags; in read mode
// mapped IDs are stored back unresolved, null is passed like any other ID, and an ID that maps to itself
// keeps a resolved reference resolved.
TEST_F(RemapTest, ReadModeStoresMappedIDs)
{
    EditorExtension* kept = CreateObjectFromCode<EditorExtension>();
    SampleObject* object = CreateObjectFromCode<SampleObject>();
    object->m_Target = kept;
    object->m_Targets = {PPtr<EditorExtension>::FromInstanceID(-100), PPtr<EditorExtension>()};

    RecordingFunctor functor;
    functor.mapping = {{-100, -200}, {0, -300}};
    PPtrRemapTransfer transfer(kCloneTransfer, true);
    transfer.SetGenerateIDFunctor(&functor);
    object->RemapReferences(transfer);

    ASSERT_EQ(functor.visits.size(), 3u);
    EXPECT_EQ(functor.visits[0].id, kept->GetInstanceID());
    EXPECT_EQ(functor.visits[0].meta, 0x40u);
    EXPECT_EQ(functor.visits[1].id, -100);
    EXPECT_EQ(functor.visits[1].meta, 0x10u);
    EXPECT_EQ(functor.visits[2].id, 0);
    EXPECT_TRUE(object->m_Target.IsResolved());
    EXPECT_FALSE(object->m_Targets[0].IsResolved());
    EXPECT_EQ(object->m_Targets[0].GetInstanceID(), -200);
    EXPECT_EQ(object->m_Targets[1].GetInstanceID(), -300);

    // Report-only mode changes nothing, whatever the functor answers.
    functor.mapping = {{-200, 1}};
    PPtrRemapTransfer report(0, false);
    report.SetGenerateIDFunctor(&functor);
    object->RemapReferences(report);
    EXPECT_EQ(object->m_Targets[0].GetInstanceID(), -200);
    DestroyObjectNow(object);
    DestroyObjectNow(kept);
}

// The remap table lookup finds exact source IDs only.
TEST_F(RemapTest, FindRemapTableEntry)
{
    const std::vector<std::pair<int, int>> table = {{-30, -31}, {-20, -21}, {-10, -11}, {40, 41}};
    struct Case
    {
        int key;
        int expectedCopy;
    };
    const Case cases[] = {{-30, -31}, {-10, -11}, {40, 41}, {-40, 0}, {50, 0}, {-15, 0}, {0, 0}};
    for (const Case& c : cases)
    {
        auto it = FindRemapTableEntry(table.begin(), table.end(), c.key);
        if (c.expectedCopy == 0)
            EXPECT_EQ(it, table.end()) << c.key;
        else
            EXPECT_EQ(it->second, c.expectedCopy) << c.key;
    }
    const std::vector<std::pair<int, int>> empty;
    EXPECT_EQ(FindRemapTableEntry(empty.begin(), empty.end(), 1), empty.end());
}
