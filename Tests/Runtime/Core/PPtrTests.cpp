#include "Runtime/Core/PPtr.h"

#include <gtest/gtest.h>

#include "Runtime/Core/EditorExtension.h"
#include "Runtime/Core/GameManager.h"
#include "Tests/Support/ObjectTestSupport.h"

namespace
{
class PPtrTest : public testing::Test
{
protected:
    void SetUp() override { EnsureEngineClassesRegistered(); }
};
} // namespace

// Negative IDs and 0 survive the unresolved form, which holds no pointer.
TEST_F(PPtrTest, UnresolvedFormKeepsEveryID)
{
    for (int id : {0, -12, -10002, 10000, 2147483646, -2147483647 - 1})
    {
        PPtr<Object> p = PPtr<Object>::FromInstanceID(id);
        EXPECT_FALSE(p.IsResolved());
        EXPECT_EQ(p.GetInstanceID(), id);
    }
    EXPECT_FALSE(PPtr<Object>().IsResolved());
    EXPECT_EQ(PPtr<Object>().GetInstanceID(), 0);
}

// First use replaces the ID with the pointer; a null or unknown ID resolves to null; an object of
// another class is not handed out as T, and the reference keeps its ID.
TEST_F(PPtrTest, ResolutionOnFirstUse)
{
    EditorExtension* object = CreateObjectFromCode<EditorExtension>();
    PPtr<EditorExtension> p = PPtr<EditorExtension>::FromInstanceID(object->GetInstanceID());
    EXPECT_EQ(p.Get(), object);
    EXPECT_TRUE(p.IsResolved());
    EXPECT_EQ(p->GetInstanceID(), object->GetInstanceID());

    EXPECT_TRUE(PPtr<EditorExtension>::FromInstanceID(0).IsNull());
    EXPECT_TRUE(PPtr<EditorExtension>::FromInstanceID(-999998).IsNull());

    PPtr<GameManager> wrongClass = PPtr<GameManager>::FromInstanceID(object->GetInstanceID());
    EXPECT_EQ(wrongClass.Get(), nullptr);
    EXPECT_FALSE(wrongClass.IsResolved());
    EXPECT_EQ(wrongClass.GetInstanceID(), object->GetInstanceID());

    PPtr<EditorExtension> same(object);
    EXPECT_TRUE(same == PPtr<EditorExtension>::FromInstanceID(object->GetInstanceID()));
    DestroyObjectNow(object);
    EXPECT_TRUE(PPtr<EditorExtension>::FromInstanceID(same.GetInstanceID()).IsNull());
}

// A resolved reference kept its pointer after its object was deleted and handed it out again: a read of freed
// memory, or of whatever object took the place. After any deletion the reference checks its object once: a
// deleted one is not handed out, whether or not a new object now lives at its address, and the reference keeps
// the ID; references to live objects go on resolving to them.
TEST_F(PPtrTest, ResolvedReferenceOutlivesItsObjectAsNull)
{
    EditorExtension* target = CreateObjectFromCode<EditorExtension>();
    EditorExtension* other = CreateObjectFromCode<EditorExtension>();
    const int targetID = target->GetInstanceID();
    PPtr<EditorExtension> fromID = PPtr<EditorExtension>::FromInstanceID(targetID);
    PPtr<EditorExtension> fromPointer(target);
    PPtr<EditorExtension> toOther(other);
    ASSERT_EQ(fromID.Get(), target);

    DestroyObjectNow(target);
    EditorExtension* successor = CreateObjectFromCode<EditorExtension>();
    for (const PPtr<EditorExtension>* p : {&fromID, &fromPointer})
    {
        EXPECT_EQ(p->Get(), nullptr);
        EXPECT_TRUE(p->IsNull());
        EXPECT_FALSE(p->IsResolved());
        EXPECT_EQ(p->GetInstanceID(), targetID);
    }
    EXPECT_EQ(toOther.Get(), other);
    EXPECT_EQ(toOther.GetInstanceID(), other->GetInstanceID());
    DestroyObjectNow(successor);
    DestroyObjectNow(other);
    EXPECT_EQ(toOther.Get(), nullptr);
}
