#include "Runtime/Core/RemapTables.h"

#include <gtest/gtest.h>

#include "Runtime/Core/GameManager.h"
#include "Runtime/Core/LoadedObjectQueues.h"
#include "Tests/Support/SceneTestSupport.h"

// IDs of the cloned set map to their clones; anything else, null included, stays as it is.
TEST(RemapFunctorTempRemapTable, MapsOnlyTheClonedSet)
{
    const TempRemapTable table = {{-40, -140}, {-20, -120}, {-12, -112}, {10002, -130}};
    RemapFunctorTempRemapTable functor(table);
    struct Case
    {
        int id;
        int expected;
    };
    for (const Case& c : {Case{-40, -140}, Case{-20, -120}, Case{-12, -112}, Case{10002, -130}, Case{-30, -30},
                          Case{-50, -50}, Case{0, 0}, Case{20000, 20000}})
    {
        EXPECT_EQ(functor.GenerateInstanceID(c.id), c.expected) << c.id;
        EXPECT_EQ(functor.MapInstanceID(c.id, kHierarchyReferenceMetaFlags), c.expected) << c.id;
    }

    const TempRemapTable empty;
    RemapFunctorTempRemapTable none(empty);
    EXPECT_EQ(none.GenerateInstanceID(-12), -12);
    const TempRemapTable withNull = {{0, -200}};
    EXPECT_EQ(RemapFunctorTempRemapTable(withNull).GenerateInstanceID(0), -200);
}

// The awake queue's groups by class: managers, plain objects, physics bodies, canvases, game objects and
// components, animators, terrain data and script components.
TEST(LoadedObjectQueues, GroupsByClass)
{
    RegisterTestClasses<Orrin::GameObject, Transform, MessageRecorder, GlobalGameManager>();
    struct Case
    {
        int classID;
        int group;
    };
    for (const Case& c : {Case{9, 0}, Case{6, 0}, Case{18, 1}, Case{54, 2}, Case{50, 2}, Case{223, 3}, Case{1, 4},
                          Case{4, 4}, Case{MessageRecorder::kClassID, 4}, Case{95, 5}, Case{156, 6}, Case{114, 7}})
        EXPECT_EQ(LoadedObjectQueues::GetQueueIndex(c.classID), c.group) << c.classID;
}
