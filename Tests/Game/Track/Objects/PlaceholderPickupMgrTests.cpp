#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/RunFlow/LetterPickupManager.h"
#include "Game/Shared/PickupTypes.h"
#include "Game/Track/Objects/PlaceholderPickupMgr.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Tests/Game/Shared/CurveTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

// The placeholder chooser picks which registered power-up fills a slot: a kind qualifies once its interval, the
// global interval, its minimum distance and its limits per run allow it; no qualifying candidate leaves the slot
// to its fallback model.

namespace
{
using Game::ePickups;
using Game::PlaceholderPickupMgr;
using Game::PlaceholderPickupMgrPickup;
using Game::PlaceholderPickupMgrPickupData;

class PlaceholderPickupMgrTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        m_Data = ScriptRuntime::New<Game::PlaceholderPickupMgrData>();
        m_Mgr = Add<PlaceholderPickupMgr>("Placeholders");
        m_Mgr->Initialise(m_Data, nullptr);
    }
    // A kind at model path "A": an interval of 100 m at any stock, so with the stored interval's start of half
    // of it (50 m) it qualifies from 50 m ahead.
    PlaceholderPickupMgrPickupData* AddKind(const char* path = "A", ePickups type = ePickups::Magnet)
    {
        auto* kind = ScriptRuntime::New<PlaceholderPickupMgrPickupData>();
        kind->identifier = System::String::New(path);
        kind->modelPath = System::String::New(path);
        kind->type = type;
        kind->maxInterval = 100;
        kind->inventoryIntervalCurve = MakeTestCurve({{0.0f, 1.0f}, {1.0f, 1.0f}});
        m_Mgr->AddPickupData(kind);
        return kind;
    }
    static PlaceholderPickupMgr::Candidates* Candidates(std::initializer_list<const char*> paths)
    {
        auto* list = ScriptRuntime::New<PlaceholderPickupMgr::Candidates>();
        for (const char* path : paths)
            list->Add(System::String::New(path));
        return list;
    }

    Game::PlaceholderPickupMgrData* m_Data = nullptr;
    PlaceholderPickupMgr* m_Mgr = nullptr;
};
}

// Each row changes one condition of the kind at "A" before a slot 60 m ahead asks for it.
TEST_F(PlaceholderPickupMgrTest, ChoosesAQualifyingKindOrTheFallback)
{
    using Kind = PlaceholderPickupMgrPickupData;
    const struct
    {
        const char* name;
        std::function<void(PlaceholderPickupMgr*, Kind*)> change;
        std::initializer_list<const char*> candidates;
        float distance;
        bool ignoreGlobal;
        int32_t chosen;
    } cases[] = {
        {"qualifies", {}, {"A"}, 60.0f, false, 0},
        {"the second candidate", {}, {"Unregistered", "A"}, 60.0f, false, 1},
        {"no registered candidate", {}, {"Unregistered", ""}, 60.0f, false, -1},
        {"interval not reached", {}, {"A"}, 40.0f, false, -1},
        {"ignored", [](auto*, Kind* k) { k->ignore = true; }, {"A"}, 60.0f, false, -1},
        {"before its minimum distance", [](auto*, Kind* k) { k->minDistance = 70; }, {"A"}, 60.0f, false, -1},
        {"global interval not reached",
         [](PlaceholderPickupMgr* m, Kind*) { m->data->globalMinimumPickupInterval = 40.0f; }, {"A"}, 60.0f, false,
         -1},
        {"global interval ignored by the slot",
         [](PlaceholderPickupMgr* m, Kind*) { m->data->globalMinimumPickupInterval = 40.0f; }, {"A"}, 60.0f, true, 0},
        {"global interval ignored by the kind",
         [](PlaceholderPickupMgr* m, Kind* k) {
             m->data->globalMinimumPickupInterval = 40.0f;
             k->unaffectedByGlobalInterval = true;
         },
         {"A"}, 60.0f, false, 0},
        {"collected up to its maximum",
         [](PlaceholderPickupMgr* m, Kind* k) {
             k->maxPickupsPerRun = 2;
             m->PickupCollected(k->type);
             m->PickupCollected(k->type);
         },
         {"A"}, 60.0f, false, -1},
        {"collected below its maximum",
         [](PlaceholderPickupMgr* m, Kind* k) {
             k->maxPickupsPerRun = 2;
             m->PickupCollected(k->type);
         },
         {"A"}, 60.0f, false, 0},
        {"paused", [](PlaceholderPickupMgr* m, Kind* k) { m->FindPickup(k->type)->pausedDistance = 10.0f; }, {"A"},
         60.0f, false, -1},
        {"no appearances left",
         [](PlaceholderPickupMgr* m, Kind* k) {
             k->appearancesPerRunMin = k->appearancesPerRunMax = 0;
             m->ResetRun();
         },
         {"A"}, 60.0f, false, -1},
        // Without an active word its letters never qualify.
        {"a letter", [](auto*, Kind* k) { k->type = ePickups::LetterPickup; }, {"A"}, 60.0f, false, -1},
    };
    for (const auto& c : cases)
    {
        Kind* kind = AddKind();
        m_Mgr->ResetRun();
        if (c.change)
            c.change(m_Mgr, kind);
        int32_t chosen = -5;
        m_Mgr->SelectPickup(c.distance, Candidates(c.candidates), c.ignoreGlobal, chosen);
        EXPECT_EQ(chosen, c.chosen) << c.name;
        // A fresh chooser for the next row.
        m_Mgr->pickupList->Clear();
        m_Mgr->pickupModelDict->Clear();
        m_Data->globalMinimumPickupInterval = 0.0f;
    }
}

// While a word is spelt its letters qualify and the mystery boxes do not, and an empty slot stays empty rather
// than taking its fallback model; once the word is complete the letters stop.
TEST_F(PlaceholderPickupMgrTest, LettersTakeTheBoxesSlotsWhileAWordIsSpelt)
{
    auto* word = Add<Game::LetterPickupManager>("Word");
    word->m_currentWord = System::String::New("AB");
    AddKind("Letter", ePickups::LetterPickup);
    AddKind("Box", ePickups::MysteryBox);
    int32_t chosen = -5;
    m_Mgr->SelectPickup(60.0f, Candidates({"Box", "Letter"}), false, chosen);
    EXPECT_EQ(chosen, 1);
    m_Mgr->SelectPickup(60.0f, Candidates({"Box"}), false, chosen);
    EXPECT_EQ(chosen, PlaceholderPickupMgr::kDontUseFallbackPickup);
    m_Mgr->OverrideMaxPickups(ePickups::LetterPickup, 2);
    EXPECT_EQ(m_Mgr->FindPickup(ePickups::LetterPickup)->data->maxPickupsPerRun, 2);
    word->m_letterProgress = 2;
    m_Mgr->SelectPickup(60.0f, Candidates({"Box", "Letter"}), false, chosen);
    EXPECT_EQ(chosen, 0);
    m_Mgr->SelectPickup(60.0f, Candidates({"Letter"}), false, chosen);
    EXPECT_EQ(chosen, PlaceholderPickupMgr::kUseFallbackPickup);
}

// A kind of one to two appearances per run is placed at most twice; placing it counts its interval and the global
// one from the slot, so both are negative while the slot lies ahead.
TEST_F(PlaceholderPickupMgrTest, PlacingSpendsAppearancesAndRestartsIntervals)
{
    PlaceholderPickupMgrPickupData* kind = AddKind();
    kind->appearancesPerRunMin = 1;
    kind->appearancesPerRunMax = 2;
    m_Data->globalMinimumPickupInterval = 40.0f;
    for (int run = 0; run < 20; ++run)
    {
        m_Mgr->ResetRun();
        PlaceholderPickupMgrPickup* pickup = m_Mgr->FindPickup(kind->type);
        const int32_t appearances = pickup->appearancesRemaining;
        EXPECT_TRUE(appearances == 1 || appearances == 2) << appearances;
        int placed = 0;
        for (int slot = 0; slot < 4; ++slot)
        {
            pickup->intervalDistance = 1000.0f;
            m_Mgr->globalPickupInterval = 1000.0f;
            if (m_Mgr->SelectAndPlaceInTrack(60.0f, Candidates({"A"}), false) == 0)
            {
                ++placed;
                EXPECT_FLOAT_EQ(pickup->intervalDistance, -60.0f);
                EXPECT_FLOAT_EQ(m_Mgr->globalPickupInterval, -60.0f);
            }
        }
        EXPECT_EQ(placed, appearances) << "run " << run;
    }
}

// The interval a kind wants follows its curve over the stock's share of its maximum; a maximum of 0 reads the
// curve's start.
TEST_F(PlaceholderPickupMgrTest, FrequencyFollowsTheStock)
{
    const struct
    {
        int32_t maxInventory;
        float stock;
        float interval;
    } cases[] = {{10, 0.0f, 100.0f}, {10, 5.0f, 75.0f}, {10, 10.0f, 50.0f}, {0, 5.0f, 100.0f}};
    for (const auto& c : cases)
    {
        auto* kind = ScriptRuntime::New<PlaceholderPickupMgrPickupData>();
        kind->maxInterval = 100;
        kind->maxInventory = c.maxInventory;
        kind->inventoryIntervalCurve = MakeTestCurve({{0.0f, 1.0f, -0.5f, -0.5f}, {1.0f, 0.5f, -0.5f, -0.5f}});
        EXPECT_NEAR(kind->EvaluateFrequency(c.stock), c.interval, 1e-3f) << c.maxInventory << " " << c.stock;
    }
}
