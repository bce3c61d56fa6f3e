#include "Runtime/Core/ClassRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Runtime/Core/EditorExtension.h"
#include "Runtime/Core/GameManager.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"

namespace
{
// A two-level chain of test classes; IDs from the unused end of the class-ID space.
class RegistryTestBase : public EditorExtension
{
    DECLARE_OBJECT_CLASS(RegistryTestBase, EditorExtension, 231)
    RegistryTestBase(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {}
};
class RegistryTestDerived : public RegistryTestBase
{
    DECLARE_OBJECT_CLASS(RegistryTestDerived, RegistryTestBase, 232)
    RegistryTestDerived(MemLabelId label, ObjectCreationMode mode) : RegistryTestBase(label, mode) {}
};
} // namespace

IMPLEMENT_OBJECT_CLASS(RegistryTestBase)
IMPLEMENT_OBJECT_CLASS(RegistryTestDerived)

namespace
{
class ClassRegistryTest : public testing::Test
{
protected:
    // Global managers register their base on demand; none exists yet in the list, so tests do it.
    void SetUp() override { RegisterTestClasses<GlobalGameManager>(); }
};
} // namespace

// The matrix answers the class chain: table of (derived, base, expected), including IDs outside the
// class-ID space, which must answer false instead of reading past the matrix.
TEST_F(ClassRegistryTest, DerivationMatrixTable)
{
    struct Case
    {
        int derived;
        int base;
        bool expected;
    };
    const Case cases[] = {
        {3, 9, true},   {6, 9, true},    {9, 3, false},  {3, 0, true},      {6, 0, true},     {18, 0, true},
        {18, 9, false}, {9, 18, false},  {0, 18, false}, {3, 6, false},     {18, 18, true},   {0, 0, true},
        {-1, 0, false}, {0, -1, false},  {236, 0, false}, {0, 236, false}, {5000, 5000, false},
        {100, 0, false}, // an unregistered ID derives from nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassRegistry::IsDerivedFrom(c.derived, c.base), c.expected) << c.derived << " " << c.base;
}

// The matrix must agree with the walk up the class chain for every pair of the class-ID space.
TEST_F(ClassRegistryTest, MatrixAgreesWithChainWalkEverywhere)
{
    RegisterTestClasses<RegistryTestDerived>();
    for (int derived = 0; derived < kClassIDCount; ++derived)
        for (int base = 0; base < kClassIDCount; ++base)
            ASSERT_EQ(ClassRegistry::IsDerivedFrom(derived, base), ClassRegistry::IsDerivedFromSlow(derived, base))
                << derived << " " << base;
    EXPECT_TRUE(ClassRegistry::IsDerivedFrom(232, 18));
    EXPECT_TRUE(ClassRegistry::IsDerivedFrom(232, 231));
}

// Registering a derived class registers its missing base first, so the chain is complete.
TEST_F(ClassRegistryTest, RegistrationRegistersTheBaseFirst)
{
    RegisterTestClasses<RegistryTestDerived>();
    ASSERT_NE(ClassRegistry::FindClass(231), nullptr);
    EXPECT_EQ(ClassRegistry::GetSuperClassID(232), 231);
    EXPECT_EQ(ClassRegistry::GetSuperClassID(231), 18);
    EXPECT_EQ(ClassRegistry::FindClass(232)->instanceSize, sizeof(RegistryTestDerived));
    EXPECT_FALSE(ClassRegistry::FindClass(232)->isAbstract);
}

// A class registered while its base is missing has no base link and derives only from itself.
TEST_F(ClassRegistryTest, ClassRegisteredBeforeItsBaseHasNoChain)
{
    ClassRegistry::RegisterClass(215, 214, "OrphanTestClass", 8, nullptr, true);
    ClassRegistry::RegisterClass(214, 18, "OrphanTestBase", 8, nullptr, true);
    ClassRegistry::RunClassRegistrations();
    EXPECT_TRUE(ClassRegistry::IsDerivedFrom(215, 215));
    EXPECT_FALSE(ClassRegistry::IsDerivedFrom(215, 214));
    EXPECT_FALSE(ClassRegistry::IsDerivedFrom(215, 0));
    EXPECT_EQ(ClassRegistry::GetSuperClassID(215), 0);
    EXPECT_TRUE(ClassRegistry::IsDerivedFrom(214, 18));
}

// Name and ID lookups, and the first registration of an ID winning.
TEST_F(ClassRegistryTest, LookupsByNameAndID)
{
    EXPECT_EQ(ClassRegistry::ClassIDForNameCStr("GameManager"), 9);
    EXPECT_EQ(ClassRegistry::ClassIDForNameCStr("gamemanager"), -1);
    EXPECT_EQ(ClassRegistry::ClassIDForName("LevelGameManager"), 3);
    EXPECT_EQ(ClassRegistry::ClassIDForNameCStr(nullptr), -1);
    EXPECT_STREQ(ClassRegistry::GetClassName(6), "GlobalGameManager");
    EXPECT_STREQ(ClassRegistry::GetClassName(199), "");
    EXPECT_STREQ(ClassRegistry::GetClassName(-7), "");
    EXPECT_EQ(ClassRegistry::GetSuperClassID(3), 9);
    EXPECT_EQ(ClassRegistry::GetSuperClassID(0), 0);
    EXPECT_EQ(ClassRegistry::GetSuperClassID(199), 0);

    ClassRegistry::RegisterClass(9, 0, "NotGameManager", 1, nullptr, false);
    EXPECT_STREQ(ClassRegistry::GetClassName(9), "GameManager");
    EXPECT_EQ(ClassRegistry::ClassIDForNameCStr("NotGameManager"), -1);
}

// The engine's base classes carry the registry values of their table.
TEST_F(ClassRegistryTest, CoreClassRecords)
{
    struct Row
    {
        int id;
        const char* name;
        int base;
        bool isAbstract;
        bool hasFactory;
    };
    const Row rows[] = {{0, "Object", -1, true, false},
                        {18, "EditorExtension", 0, false, true},
                        {9, "GameManager", 0, true, true},
                        {3, "LevelGameManager", 9, true, true},
                        {6, "GlobalGameManager", 9, true, true}};
    for (const Row& row : rows)
    {
        const ClassRecord* record = ClassRegistry::FindClass(row.id);
        ASSERT_NE(record, nullptr) << row.id;
        EXPECT_EQ(record->name, row.name);
        EXPECT_EQ(record->base ? record->base->classID : -1, row.base) << row.id;
        EXPECT_EQ(record->isAbstract, row.isAbstract) << row.id;
        EXPECT_EQ(record->factory != nullptr, row.hasFactory) << row.id;
    }
    EXPECT_EQ(ClassRegistry::FindClass(18)->instanceSize, sizeof(EditorExtension));
    EXPECT_EQ(ClassRegistry::FindClass(6)->instanceSize, sizeof(GlobalGameManager));
}

// Listing derived classes includes the base itself and leaves abstract classes out on request.
TEST_F(ClassRegistryTest, ListDerivedClassIDs)
{
    std::vector<int> all;
    ClassRegistry::ListDerivedClassIDs(9, all, false);
    for (int id : {9, 3, 6})
        EXPECT_NE(std::find(all.begin(), all.end(), id), all.end()) << id;
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    std::vector<int> concrete;
    ClassRegistry::ListDerivedClassIDs(9, concrete, true);
    for (int id : concrete)
        EXPECT_FALSE(ClassRegistry::FindClass(id)->isAbstract) << id;
    for (int id : {9, 3, 6})
        EXPECT_EQ(std::find(concrete.begin(), concrete.end(), id), concrete.end()) << id;
}

// A second registration-list entry for an ID is logged with the engine's text and replaces the first;
// IDs outside the class-ID space are refused.
TEST_F(ClassRegistryTest, DuplicateAndOutOfRangeRegistrationsAreLogged)
{
    {
        LogCapture log;
        ClassRegistry::AddClassRegistration(9, &GameManager::RegisterClass, nullptr, nullptr, nullptr);
        ASSERT_EQ(log.Messages().size(), 1u);
        EXPECT_EQ(log.Messages()[0], "ClassID: 9 is already registered. ClassID's have to be unique");
    }
    {
        LogCapture log;
        ClassRegistry::AddClassRegistration(236, &GameManager::RegisterClass, nullptr, nullptr, nullptr);
        ClassRegistry::RegisterClass(4000, 0, "TooLarge", 4, nullptr, false);
        EXPECT_EQ(log.Messages().size(), 2u);
        EXPECT_EQ(ClassRegistry::FindClass(4000), nullptr);
    }
}

namespace
{
std::vector<int> g_CallbackOrder;
template <int N>
void RecordCallback()
{
    g_CallbackOrder.push_back(N);
}
} // namespace

// Init and post-init callbacks run in class-ID order, whatever order they were added in.
TEST_F(ClassRegistryTest, CallbacksRunInClassIDOrder)
{
    ClassRegistry::AddClassRegistration(230, nullptr, &RecordCallback<230>, &RecordCallback<1230>, nullptr);
    ClassRegistry::AddClassRegistration(229, nullptr, &RecordCallback<229>, &RecordCallback<1229>, nullptr);
    g_CallbackOrder.clear();
    ClassRegistry::RunClassInitializations();
    ClassRegistry::RunClassPostInitializations();
    const std::vector<int> expected = {229, 230, 1229, 1230};
    std::vector<int> ours;
    for (int n : g_CallbackOrder)
        if (n == 229 || n == 230 || n == 1229 || n == 1230)
            ours.push_back(n);
    EXPECT_EQ(ours, expected);
}

// dynamic_pptr_cast answers through the matrix.
TEST_F(ClassRegistryTest, DynamicCastThroughMatrix)
{
    EditorExtension* object = CreateObjectFromCode<EditorExtension>();
    EXPECT_EQ(dynamic_pptr_cast<EditorExtension>(object), object);
    EXPECT_EQ(dynamic_pptr_cast<GameManager>(object), nullptr);
    EXPECT_EQ(dynamic_pptr_cast<GameManager>(nullptr), nullptr);
    EXPECT_TRUE(object->IsDerivedFrom<Object>());
    DestroyObjectNow(object);
}
