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

// On this build the reference word is pointer-sized, and negative IDs survive the unresolved form.
TEST_F(PPtrTest, WordIsPointerSizedAndKeepsNegativeIDs)
{
    static_assert(sizeof(PPtr<Object>) == sizeof(void*));
    for (int id : {0, -12, -10002, 10000, 2147483646, -2147483647 - 1})
    {
        PPtr<Object> p = PPtr<Object>::FromInstanceID(id);
        EXPECT_FALSE(p.IsResolved());
        EXPECT_EQ(p.GetInstanceID(), id);
    }
    EXPECT_EQ(PPtr<Object>().GetWord(), 0u);
    EXPECT_EQ(PPtr<Object>::FromInstanceID(0).GetWord(), 1u);
}

// First use replaces the ID with the pointer; a null or unknown ID resolves to null; an object of
// another class is not handed out as T, and the reference keeps its ID.
TEST_F(PPtrTest, ResolutionOnFirstUse)
{
    EditorExtension* object = CreateObjectFromCode<EditorExtension>();
    PPtr<EditorExtension> p = PPtr<EditorExtension>::FromInstanceID(object->GetInstanceID());
    EXPECT_EQ(p.Get(), object);
    EXPECT_TRUE(p.IsResolved());
    EXPECT_EQ(p.GetWord(), reinterpret_cast<uintptr_t>(object));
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
