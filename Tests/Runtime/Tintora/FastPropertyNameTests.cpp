#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Tests/Runtime/Tintora/BuiltinNamesFixture.h"

namespace
{
using FastPropertyNames = BuiltinNamesFixture;

int Handle(const char* name)
{
    return FastPropertyName().Init(name);
}
} // namespace

// User handles count up in order of first registration whatever the names' order, a name registered twice
// keeps its handle without taking a number, and letter case makes a different name.
TEST_F(FastPropertyNames, UserHandlesInRegistrationOrder)
{
    const int first = Handle("_Zeta");
    EXPECT_EQ(first & FastPropertyName::kBuiltinKindMask, 0);
    EXPECT_EQ(Handle("_Alpha"), first + 1);
    EXPECT_EQ(Handle("_Zeta"), first);
    EXPECT_EQ(Handle("_alpha"), first + 2);
    EXPECT_EQ(Handle("_Mid"), first + 3);

    FastPropertyName zeta;
    zeta.index = first;
    EXPECT_STREQ(zeta.GetName(), "_Zeta");
    EXPECT_STREQ(FastPropertyName().GetName(), "<noninit>");
    zeta.index = first + 100;
    EXPECT_STREQ(zeta.GetName(), "<noninit>");
    EXPECT_EQ(Handle(nullptr), -1);
}

// Device names take the tagged ranges; an alias shares its parameter's handle and prints as the main name.
TEST_F(FastPropertyNames, BuiltinKindsAndAliases)
{
    struct Case
    {
        const char* name;
        int handle;
        const char* printed;
    };
    const Case cases[] = {
        {"orrin_LightColor5", 0x40000005, "orrin_LightColor5"},
        {"glstate_light0_diffuse", 0x40000000, "orrin_LightColor0"},
        {"orrin_World2Shadow", int(0x80000005u), "_World2Shadow"},
        {"black", int(0xC0000001u), "black"},
    };
    for (const Case& c : cases)
    {
        FastPropertyName name(c.name);
        EXPECT_EQ(name.index, c.handle) << c.name;
        EXPECT_TRUE(name.IsBuiltin()) << c.name;
        EXPECT_STREQ(name.GetName(), c.printed) << c.name;
    }
    FastPropertyName unknownTexture;
    unknownTexture.index = int(0xC0000000u) + 7;
    EXPECT_STREQ(unknownTexture.GetName(), "<noninit>");
    EXPECT_FALSE(FastPropertyName("_Plain").IsBuiltin());
}

// After the clean-up the table and the device tables are rebuilt on the next registration, and new names
// continue from the last handle issued, so statics kept from before never collide with them.
TEST_F(FastPropertyNames, CleanupKeepsCounting)
{
    const int last = Handle("_BeforeCleanup");
    const int builds = BuiltinNamesFixtureData::gBuilds;
    const int destroys = BuiltinNamesFixtureData::gDestroys;
    CleanupFastPropertyNames();
    EXPECT_EQ(BuiltinNamesFixtureData::gDestroys, destroys + 1);

    FastPropertyName stale;
    stale.index = last;
    EXPECT_STREQ(stale.GetName(), "<noninit>");
    EXPECT_EQ(Handle("_AfterCleanup"), last + 1);
    EXPECT_EQ(Handle("_BeforeCleanup"), last + 2);
    EXPECT_EQ(BuiltinNamesFixtureData::gBuilds, builds + 1);
    EXPECT_EQ(Handle("orrin_FogColor"), 0x40000000 + 76);
}

// Guards against a name cached in a static keeping its handle from before an engine restart: the clean-up makes
// the same name register afresh under a new handle, so the cached one must follow it or a material set through
// the new handle is never found by the old one (the GUI then drew its textures black).
TEST_F(FastPropertyNames, PersistentNameFollowsTheCleanup)
{
    static PersistentPropertyName cached("_PersistentAcrossCleanup");
    const int generation = GetFastPropertyNamesGeneration();
    const int before = cached.Index();
    EXPECT_EQ(before, Handle("_PersistentAcrossCleanup"));
    EXPECT_EQ(cached.Index(), before);

    CleanupFastPropertyNames();
    EXPECT_EQ(GetFastPropertyNamesGeneration(), generation + 1);
    const int afresh = Handle("_PersistentAcrossCleanup");
    EXPECT_NE(afresh, before);
    EXPECT_EQ(cached.Index(), afresh);
    EXPECT_STREQ(cached.Get().GetName(), "_PersistentAcrossCleanup");
}

// The CRC is zlib's CRC-32 cut to 28 bits; the lookup finds only registered names, so a built-in name that was
// never registered answers -1.
TEST_F(FastPropertyNames, LookupByCRC)
{
    EXPECT_EQ(CRCOfPropertyName("_MainTex"), 0x0D6A83C9u);
    EXPECT_EQ(CRCOfPropertyName(""), 0u);

    FastPropertyName found;
    FindPropertyNameByCRC(CRCOfPropertyName("_MainTex"), found);
    EXPECT_EQ(found.index, -1);
    const int mainTex = Handle("_MainTex");
    Handle("_Color");
    FindPropertyNameByCRC(CRCOfPropertyName("_MainTex"), found);
    EXPECT_EQ(found.index, mainTex);
    FindPropertyNameByCRC(CRCOfPropertyName("white"), found);
    EXPECT_EQ(found.index, -1);
}

// The loading thread registers names while the main thread does: every name keeps one handle and no two names
// share one.
TEST_F(FastPropertyNames, RegistrationFromTwoThreads)
{
    constexpr int kNames = 2000;
    std::vector<int> handles[2];
    auto registerAll = [&](int thread) {
        for (int i = 0; i < kNames; ++i)
            handles[thread].push_back(Handle(("_Shared" + std::to_string(i)).c_str()));
        for (int i = 0; i < kNames; ++i)
            handles[thread].push_back(Handle(("_Own" + std::to_string(thread) + "_" + std::to_string(i)).c_str()));
    };
    std::thread loading(registerAll, 1);
    registerAll(0);
    loading.join();

    std::set<int> distinct;
    for (int i = 0; i < kNames; ++i)
        EXPECT_EQ(handles[0][size_t(i)], handles[1][size_t(i)]);
    for (const std::vector<int>& list : handles)
        distinct.insert(list.begin(), list.end());
    EXPECT_EQ(distinct.size(), size_t(3 * kNames));
}
