/*
 * Tests the manager classes and the process-wide state around them: the manager slot table, the
 * default cursor record, the module pointers and the colour-space query. The fixture registers two
 * small concrete managers, which the tests create, place in slots and destroy. That state lives
 * outside the fixture, so tests that set a cursor, a module or a query clear it again before they
 * end.
 */
#include "Runtime/Core/GameManager.h"

#include <gtest/gtest.h>

#include "Runtime/Core/DefaultCursor.h"
#include "Runtime/Core/EditorExtension.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Tests/Support/ObjectTestSupport.h"

namespace
{
class TestGlobalSettings : public GlobalGameManager
{
    DECLARE_OBJECT_CLASS(TestGlobalSettings, GlobalGameManager, 235)
    TestGlobalSettings(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
};
// Sits on the level branch, so the name test can tell a manager that is global from one that is
// not.
class TestLevelSettings : public LevelGameManager
{
    DECLARE_OBJECT_CLASS(TestLevelSettings, LevelGameManager, 233)
    TestLevelSettings(MemLabelId label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}
};
} // namespace

IMPLEMENT_OBJECT_CLASS(TestGlobalSettings)
IMPLEMENT_OBJECT_CLASS(TestLevelSettings)

namespace
{
class GameManagerTest : public testing::Test
{
protected:
    // Runs before each test, so registering the same classes again in one process has to be
    // harmless.
    void SetUp() override { RegisterTestClasses<TestGlobalSettings, TestLevelSettings>(); }
};
} // namespace

// A manager's name is its concrete class's registered name, though it stores none.
TEST_F(GameManagerTest, ManagerNameIsItsClassName)
{
    TestGlobalSettings* global = CreateObjectFromCode<TestGlobalSettings>();
    TestLevelSettings* level = CreateObjectFromCode<TestLevelSettings>();
    ASSERT_NE(global, nullptr);
    EXPECT_STREQ(global->GetName(), "TestGlobalSettings");
    EXPECT_STREQ(level->GetName(), "TestLevelSettings");
    EXPECT_TRUE(global->IsDerivedFrom(GlobalGameManager::kClassID));
    EXPECT_TRUE(level->IsDerivedFrom(GameManager::kClassID));
    EXPECT_FALSE(level->IsDerivedFrom(GlobalGameManager::kClassID));
    DestroyObjectNow(global);
    DestroyObjectNow(level);
}

// Destroying a manager empties every slot that holds it, so no slot is left dangling.
TEST_F(GameManagerTest, DestroyingAManagerClearsItsSlots)
{
    TestGlobalSettings* manager = CreateObjectFromCode<TestGlobalSettings>();
    SetManagerInSlot(kTimeManagerSlot, manager);
    // The same manager goes into a second slot, so clearing only the first match on destruction
    // would fail the test.
    SetManagerInSlot(kQualitySettingsSlot, manager);
    EXPECT_EQ(GetGlobalManagerBySlot(kTimeManagerSlot), manager);
    EXPECT_TRUE(HasManagerInSlot(kQualitySettingsSlot));
    DestroyObjectNow(manager);
    // From here `manager` dangles; only the slots are read, one through each accessor.
    EXPECT_EQ(GetManagerFromSlot(kTimeManagerSlot), nullptr);
    EXPECT_EQ(GetManagerPointerFromSlot(kQualitySettingsSlot), nullptr);
}

// Out-of-range slots read as empty and are never written.
TEST_F(GameManagerTest, SlotIndicesOutsideTheTableAreIgnored)
{
    // Supplies a non-null address only. It is not an Object, so both calls must return without
    // using it.
    int dummy = 0;
    // -1 and kManagerSlotCount are the nearest indices beyond either end, where an off-by-one
    // bound check would show.
    SetManagerInSlot(-1, reinterpret_cast<Object*>(&dummy));
    SetManagerInSlot(kManagerSlotCount, reinterpret_cast<Object*>(&dummy));
    EXPECT_EQ(GetManagerFromSlot(-1), nullptr);
    EXPECT_EQ(GetGlobalManagerBySlot(kManagerSlotCount), nullptr);
    // The literal 7 pins this name's position in the table as well as its spelling.
    EXPECT_STREQ(GetManagerSlotClassName(7), "TimeManager");
    EXPECT_STREQ(GetManagerSlotClassName(99), "");
}

// Slot classes resolve by name; classes not registered stay -1.
TEST_F(GameManagerTest, SlotClassIDsResolveByName)
{
    InitializeManagerSlots();
    const ManagerSlotTable& table = GetManagerSlotTable();
    EXPECT_EQ(table.classIDs[kNetworkManagerSlot], -1);
    EXPECT_EQ(table.classIDs[kMasterServerInterfaceSlot], -1);
    // Both sides resolve the same name, so the check holds whichever classes are registered; an
    // unregistered one must give -1 on both.
    for (int slot = 0; slot < kManagerSlotCount; ++slot)
        EXPECT_EQ(table.classIDs[slot], ClassRegistry::ClassIDForNameCStr(GetManagerSlotClassName(slot)));
}

// The default cursor: a null texture keeps the previous record.
TEST_F(GameManagerTest, DefaultCursorIgnoresNullTexture)
{
    EditorExtension* texture = CreateObjectFromCode<EditorExtension>();
    SetDefaultCursor(texture, 3.0f, 4.0f);
    // The 9s must not reach the record either: the checks below still expect hotspot 3, 4, in both
    // the default and the current cursor.
    SetDefaultCursor(nullptr, 9.0f, 9.0f);
    const DefaultCursorRecord* record = GetDefaultCursorRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->defaultInUse);
    EXPECT_EQ(record->current.textureInstanceID, texture->GetInstanceID());
    EXPECT_EQ(record->defaultCursor.hotspotX, 3.0f);
    EXPECT_EQ(record->current.hotspotY, 4.0f);
    EXPECT_EQ(record->current.kind, 0u);
    DestroyCursorRecord();
    EXPECT_EQ(GetDefaultCursorRecord(), nullptr);
    DestroyObjectNow(texture);
}

// Module slots start empty, hold what is set, and read empty again after clean-up; the colour-space
// query answers -1 until player settings exist.
TEST_F(GameManagerTest, ModuleSlotsAndColorSpace)
{
    EXPECT_EQ(GetPhysicsInterface(), nullptr);
    EXPECT_EQ(GetFrameGateInterface(), nullptr);
    int fake = 0;
    SetAudioModule(reinterpret_cast<IAudio*>(&fake));
    EXPECT_EQ(GetAudioModule(), reinterpret_cast<IAudio*>(&fake));
    // `fake` dies with this test, so the slot must not keep its address.
    SetAudioModule(nullptr);
    EXPECT_EQ(GetAudioModule(), nullptr);

    EXPECT_EQ(GetActiveColorSpace(), -1);
    TestGlobalSettings* settings = CreateObjectFromCode<TestGlobalSettings>();
    SetManagerInSlot(kPlayerSettingsSlot, settings);
    // The query ignores its argument and returns 1, so a 1 below can only come from it.
    SetActiveColorSpaceQuery([](Object*) { return 1; });
    EXPECT_EQ(GetActiveColorSpace(), 1);
    // Destruction empties the player settings slot, so the answer falls back to -1 although the
    // query is still installed.
    DestroyObjectNow(settings);
    EXPECT_EQ(GetActiveColorSpace(), -1);
    SetActiveColorSpaceQuery(nullptr);
}
