#include "Game/Backend/GrumRally2/StoreItemPackages.h"
#include "Game/Backend/KelnetClient/BasicKelnetter.h"
#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/MetaGame/StoreDataCacheManager.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Scripting/TextAsset.h"
#include "ScriptApi/Services/PlayerPrefs.h"
#include "Tests/Game/Backend/KelnetTransportTest.h"
#include "Tests/Game/Screens/StoreTestCatalogue.h"
#include "Tests/Game/Shared/GameSceneTest.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/ScriptStrings.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

// The store catalogue in its wire form and the copy the game keeps: the shipped catalogue seeds it on a first
// start without a connection, a newer revision replaces it only when this build accepts it, and nothing that
// fails to arrive or to read replaces it.

namespace StoreCatalogueTestsLocal
{
using Game::StoreDataCacheManager;
using KelnetClient::Store::Core::GetStoreFrontsResponse;
using namespace StoreTestCatalogue;

std::string StoreCatalogueVersion(int revision, int critical)
{
    return "{\"$classname\": \"KelnetClient.Store.Cache.GetStoreDataVersionResponse\", \"RevisionNumber\": " +
           std::to_string(revision) + ", \"CriticalVersion\": " + std::to_string(critical) + "}";
}

std::string StoreCatalogueNames(GetStoreFrontsResponse* response)
{
    std::string names;
    for (int32_t i = 0; response && response->StoreFronts && i < response->StoreFronts->get_Length(); ++i)
        names += (names.empty() ? "" : " ") + (*response->StoreFronts)[i]->Name->ToUtf8();
    return response ? names : "(none)";
}

class StoreCatalogueTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        KelnetClient::KelnetTransport::Install(&m_Transport);
        RegisterTestClasses<ResourceManager>();
        m_Table = CreateObjectFromCode<ResourceManager>();
        SetManagerInSlot(kResourceManagerSlot, m_Table);
        Ship("PreCached_StoreVersion", StoreCatalogueVersion(15, 2));
        Ship("PreCached_StoreFronts", Catalogue({Front(1, "Boosts", {}), Front(3, "Currency", {})}));
    }
    void TearDown() override
    {
        m_Client.reset();
        KelnetClient::KelnetTransport::Install(nullptr);
        SetManagerInSlot(kResourceManagerSlot, nullptr);
        DestroyObjectNow(m_Table);
        GameSceneTest::TearDown();
        for (int id : m_Assets)
            if (Object* asset = Object::IDToPointer(id))
                DestroyObjectImmediately(asset);
    }
    void Ship(const char* name, const std::string& text)
    {
        auto* asset = CreateObjectFromCode<::TextAsset>();
        asset->SetScriptTextRaw(text);
        m_Assets.push_back(asset->GetInstanceID());
        // The table is keyed in lower case, as the builder writes it.
        std::string key = name;
        for (char& c : key)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        m_Table->AddResource(key, asset->GetInstanceID());
    }
    KelnetClient::BasicKelnetter* Client()
    {
        m_Client = std::make_unique<KelnetClient::BasicKelnetter>(std::vector<std::string>{"node-a:80"});
        m_Transport.calls.back().done({"", {'1'}, {}});
        m_Transport.calls.clear();
        return m_Client.get();
    }
    void Answer(const std::string& response)
    {
        ASSERT_FALSE(m_Transport.calls.empty());
        const std::string body = "{\"r\": [" + response + "]}";
        auto done = m_Transport.calls.back().done;
        m_Transport.calls.pop_back();
        done({"", {body.begin(), body.end()}, {}});
    }
    // Asks with the client (or none) and gives back the names of the fronts answered.
    std::string Ask(KelnetClient::BasicKelnetter* client)
    {
        m_Answers = 0;
        m_Answered = "(unanswered)";
        StoreDataCacheManager::GetCachedStoreData(client, [this](GetStoreFrontsResponse* response) {
            ++m_Answers;
            m_Answered = StoreCatalogueNames(response);
        });
        return m_Answered;
    }
    int KeptRevision() { return OrrinEngine::PlayerPrefs::GetInt(Str(StoreDataCacheManager::CACHED_STORE_DATA_VERSION_KEY), -1); }

    RecordingKelnetTransport m_Transport;
    std::unique_ptr<KelnetClient::BasicKelnetter> m_Client;
    ResourceManager* m_Table = nullptr;
    std::vector<int> m_Assets;
    int m_Answers = 0;
    std::string m_Answered;
};

// Offline at the first start the shipped catalogue is kept and answered at once; online, a revision whose
// critical version this build does not know is not fetched; a fetch that fails keeps the kept revision, so the
// next connection asks again; one that arrives replaces it.
TEST_F(StoreCatalogueTest, KeptCatalogueChangesOnlyForAnAcceptedRevision)
{
    LogCapture log;
    EXPECT_EQ(Ask(nullptr), "Boosts Currency");
    EXPECT_EQ(KeptRevision(), 15);

    KelnetClient::BasicKelnetter* client = Client();
    Ask(client);
    Answer(StoreCatalogueVersion(16, 3));
    EXPECT_EQ(m_Answers, 1);
    EXPECT_EQ(m_Answered, "Boosts Currency");
    EXPECT_TRUE(m_Transport.calls.empty());
    EXPECT_EQ(KeptRevision(), 15);

    Ask(client);
    Answer(StoreCatalogueVersion(16, 2));
    Answer("{\"$classname\": \"KelnetClient.Store.Core.PurchaseFailed\", \"message\": \"down\"}");
    EXPECT_EQ(m_Answers, 1);
    EXPECT_EQ(m_Answered, "Boosts Currency");
    EXPECT_EQ(KeptRevision(), 15);

    Ask(client);
    Answer(StoreCatalogueVersion(16, 2));
    Answer(Catalogue({Front(2, "Upgrades", {Item(21, "Magnet", {Coins(100)}, {Level("MagnetUpgrade", 1)})})}));
    EXPECT_EQ(m_Answers, 1);
    EXPECT_EQ(m_Answered, "Upgrades");
    EXPECT_EQ(KeptRevision(), 16);
    EXPECT_EQ(Ask(nullptr), "Upgrades");
    // A shipped catalogue older than the kept one changes nothing.
    EXPECT_EQ(KeptRevision(), 16);
}

// Whole numbers beyond 32 bits are refused rather than cut: such a catalogue is not read, and an unreadable
// shipped catalogue does not replace the one kept before.
TEST_F(StoreCatalogueTest, OutOfRangeNumbersAreRefused)
{
    LogCapture log;
    EXPECT_EQ(Read(Catalogue({Front(1, "Boosts", {Item(11, "MysteryBox_1", {"{\"$classname\": "
                                                                            "\"KelnetClient.GrumRally2.StoreItems.CoinPackage\", "
                                                                            "\"Coins\": 2500000000}"},
                                                       {})})})),
              nullptr);
}

// The shipped catalogue reads, and its fronts hold what the store and the showroom sell.
TEST_F(StoreCatalogueTest, ShippedCatalogueReads)
{
    const std::filesystem::path folder = std::filesystem::path(GRUM_SOURCE_DIR) / "Content/Resources/Config";
    std::ifstream file(folder / "PreCached_StoreFronts.txt");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto* fronts = Read(text);
    ASSERT_NE(fronts, nullptr);
    auto* response = ScriptRuntime::New<GetStoreFrontsResponse>();
    response->StoreFronts = fronts;
    EXPECT_EQ(StoreCatalogueNames(response), "Boosts Upgrades Currency BoostIAP Character Skateboard Hat Torso Legs Feet Accessory");
    int magnetLevels = 0;
    auto* upgrades = (*fronts)[1];
    for (int32_t i = 0; i < upgrades->Items->get_Length(); ++i)
        magnetLevels += (*upgrades->Items)[i]->Name->ToUtf8() == "Magnet";
    EXPECT_EQ(magnetLevels, 6);
    // Written back, it reads the same.
    auto* again = Read(response->Serialise()->ToUtf8());
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->get_Length(), fronts->get_Length());
    EXPECT_EQ((*again)[1]->Items->get_Length(), upgrades->Items->get_Length());
}

// The first level's outfit powers double as the list of outfit items that complete outfits are counted from, so
// each names an item the catalogue sells.
TEST_F(StoreCatalogueTest, ShippedOutfitPowersNameCatalogueItems)
{
    const std::filesystem::path content = std::filesystem::path(GRUM_SOURCE_DIR) / "Content";
    std::ifstream catalogueFile(content / "Resources/Config/PreCached_StoreFronts.txt");
    auto* fronts = Read(std::string((std::istreambuf_iterator<char>(catalogueFile)), std::istreambuf_iterator<char>()));
    ASSERT_NE(fronts, nullptr);
    std::ifstream sceneFile(content / "Levels/FirstLevel.scene");
    const std::string scene((std::istreambuf_iterator<char>(sceneFile)), std::istreambuf_iterator<char>());
    const size_t begin = scene.find("m_OutfitPowers:");
    const size_t end = scene.find("m_SkateboardPowers:", begin);
    ASSERT_NE(end, std::string::npos);
    const std::regex entry("m_Name: [A-Za-z0-9]+_[A-Za-z0-9]+_[A-Za-z0-9]+");
    int powers = 0;
    for (std::sregex_iterator it(scene.begin() + long(begin), scene.begin() + long(end), entry), last; it != last; ++it)
    {
        ++powers;
        const std::string name = (*it)[0].str().substr(8);
        bool sold = false;
        for (int32_t f = 0; f < fronts->get_Length(); ++f)
            for (int32_t i = 0; i < (*fronts)[f]->Items->get_Length(); ++i)
                sold = sold || (*(*fronts)[f]->Items)[i]->Name->ToUtf8() == name;
        EXPECT_TRUE(sold) << name;
    }
    EXPECT_GT(powers, 0);
}

}
