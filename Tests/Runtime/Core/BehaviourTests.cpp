#include "Runtime/Core/Behaviour.h"

#include <gtest/gtest.h>

#include "Runtime/Core/BehaviourManager.h"
#include "Tests/Support/SceneTestSupport.h"
#include "Tests/Runtime/Serialize/TransferTestSupport.h"

using Orrin::GameObject;

namespace
{
class BehaviourTest : public SceneTest
{
protected:
    TestBehaviour* MakeBehaviour(const char* name, int order = 0, GameObject* owner = nullptr)
    {
        if (owner == nullptr)
            owner = Make(name, nullptr, false);
        TestBehaviour* b = CreateObjectFromCode<TestBehaviour>();
        b->name = name;
        b->executionOrder = order;
        owner->AttachComponent(b);
        owner->SetActive(true);
        return b;
    }

    static std::vector<std::string> RunPass(BaseBehaviourManager& manager)
    {
        SceneEvents().clear();
        manager.Update();
        return SceneEvents();
    }
};

using Events = std::vector<std::string>;
} // namespace

// Members run from the lowest order up, and within an order in the order they were added.
TEST_F(BehaviourTest, PassRunsInExecutionOrder)
{
    MakeBehaviour("a");
    MakeBehaviour("b");
    MakeBehaviour("early", -1);
    MakeBehaviour("late", 100);
    EXPECT_EQ(RunPass(GetBehaviourManager()), (Events{"early:Update", "a:Update", "b:Update", "late:Update"}));
    EXPECT_EQ(RunPass(GetBehaviourManager()), (Events{"early:Update", "a:Update", "b:Update", "late:Update"}));
    EXPECT_EQ(GetBehaviourManager().GetOrderCount(), 3);
}

// Each manager calls its own entry on its own members only; the update manager has none.
TEST_F(BehaviourTest, ManagersCallTheirOwnEntries)
{
    TestBehaviour* b = CreateObjectFromCode<TestBehaviour>();
    b->joinsFixed = b->joinsLate = true;
    b->joinsUpdate = false;
    GameObject* g = Make("g", nullptr, false);
    g->AttachComponent(b);
    g->SetActive(true);
    EXPECT_EQ(RunPass(GetBehaviourManager()), Events{});
    EXPECT_EQ(RunPass(GetFixedBehaviourManager()), (Events{"b:FixedUpdate"}));
    EXPECT_EQ(RunPass(GetLateBehaviourManager()), (Events{"b:LateUpdate"}));
    EXPECT_EQ(RunPass(GetUpdateManager()), Events{});
}

// Removing a member the pass has not reached yet prevents its call; a member enabled during a pass
// waits for the next pass, even with a higher order; one that removes and re-adds itself runs once now
// and moves to the end of its group.
TEST_F(BehaviourTest, ChangesDuringAPass)
{
    TestBehaviour* a = MakeBehaviour("a");
    TestBehaviour* b = MakeBehaviour("b");
    MakeBehaviour("c");
    TestBehaviour* later = MakeBehaviour("later", 5);
    later->SetEnabled(false);

    a->onUpdate = [&](TestBehaviour&) {
        b->SetEnabled(false);
        later->SetEnabled(true);
    };
    EXPECT_EQ(RunPass(GetBehaviourManager()), (Events{"a:Update", "c:Update"}));
    EXPECT_EQ(RunPass(GetBehaviourManager()), (Events{"a:Update", "c:Update", "later:Update"}));

    a->onUpdate = [&](TestBehaviour& self) {
        self.onUpdate = nullptr;
        self.SetEnabled(false);
        self.SetEnabled(true);
    };
    EXPECT_EQ(RunPass(GetBehaviourManager()), (Events{"a:Update", "c:Update", "later:Update"}));
    EXPECT_EQ(RunPass(GetBehaviourManager()), (Events{"c:Update", "a:Update", "later:Update"}));
}

// Membership follows (enabled and active in the hierarchy) exactly; unlinking an unlinked node is a no-op.
TEST_F(BehaviourTest, MembershipFollowsEnabledAndActive)
{
    TestBehaviour* b = MakeBehaviour("b");
    GameObject* g = b->GetGameObjectPtr();
    EXPECT_TRUE(b->IsAddedToManager());
    EXPECT_TRUE(b->updateNode.IsInList());

    g->SetActive(false);
    EXPECT_FALSE(b->IsAddedToManager());
    EXPECT_FALSE(b->updateNode.IsInList());
    b->SetEnabled(false);
    g->SetActive(true);
    EXPECT_FALSE(b->IsAddedToManager());
    b->SetEnabled(true);
    EXPECT_TRUE(b->IsAddedToManager());

    b->updateNode.RemoveFromList();
    b->updateNode.RemoveFromList();
    EXPECT_FALSE(b->updateNode.IsInList());
    EXPECT_EQ(RunPass(GetBehaviourManager()), Events{});
}

// A member destroyed in the middle of a pass is unlinked by its own node and never called again.
TEST_F(BehaviourTest, MemberDestroyedDuringPass)
{
    TestBehaviour* a = MakeBehaviour("a");
    TestBehaviour* b = MakeBehaviour("b");
    a->onUpdate = [&](TestBehaviour&) { DestroyObjectImmediately(b->GetGameObjectPtr()); };
    EXPECT_EQ(RunPass(GetBehaviourManager()), (Events{"a:Update"}));
    a->onUpdate = nullptr;
    EXPECT_EQ(RunPass(GetBehaviourManager()), (Events{"a:Update"}));
}

// The enabled byte follows the component's fields, then alignment; reading it back restores it.
TEST_F(BehaviourTest, TransferOfEnabled)
{
    TestBehaviour* b = MakeBehaviour("b");
    b->SetEnabled(false);
    std::vector<uint8_t> bytes = WriteBytes(0, [&](BinaryWriteTransfer& t) { b->WriteBinary(t); });
    ASSERT_EQ(bytes.size(), 12u);
    EXPECT_EQ(bytes[8], 0);
    bytes[8] = 1;
    TestBehaviour* copy = CreateObjectFromCode<TestBehaviour>();
    copy->SetEnabled(false);
    ReadBytes(bytes, 0, [&](BinaryReadTransfer& t) { copy->ReadBinary(t); });
    EXPECT_TRUE(copy->GetEnabled());
    DestroyObjectNow(copy);

    TypeTree root;
    TypeTreeBuilder builder(root, 0);
    b->BuildTypeTree(builder);
    std::vector<TypeTreeRow> actual;
    FlattenTypeTree(root, 0, actual);
    const std::vector<TypeTreeRow> expected = {
        {0, "Base", "TestBehaviour", 9, 0x8000, 0},
        {1, "m_GameObject", "PPtr<GameObject>", 8, 0x10041, 0},
        {2, "m_FileID", "int", 4, 0x10041, 0},
        {2, "m_PathID", "int", 4, 0x10041, 0},
        {1, "m_Enabled", "UInt8", 1, 0x101 | 0x4000, 0},
    };
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_STREQ(actual[i].name, expected[i].name) << i;
        EXPECT_STREQ(actual[i].type, expected[i].type) << i;
        EXPECT_EQ(actual[i].byteSize, expected[i].byteSize) << i;
        EXPECT_EQ(actual[i].metaFlags, expected[i].metaFlags) << i;
    }
}
