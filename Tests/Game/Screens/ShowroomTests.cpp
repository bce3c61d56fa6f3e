#include "Game/Backend/GrumRally2/DailyEventBulletins.h"
#include "Game/Backend/Online/KQAchievementManager.h"
#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/MetaGame/DailyEvent.h"
#include "Game/MetaGame/DailyEventManager.h"
#include "Game/MetaGame/StoreItemExtensions.h"
#include "Game/Shared/Localisation.h"
#include "Game/MetaGame/User.h"
#include "Game/RunFlow/CharacterManager.h"
#include "Game/RunFlow/CutsceneManager.h"
#include "Game/RunFlow/GameFlow.h"
#include "Game/RunFlow/GrumController.h"
#include "Game/RunFlow/OutfitPowerManager.h"
#include "Game/Screens/DailyEventPage.h"
#include "Game/Screens/Message.h"
#include "Game/Screens/NeedMorePopup.h"
#include "Game/Screens/ResultsPage.h"
#include "Game/Screens/StoreManager.h"
#include "Game/Screens/StoreProductItem.h"
#include "Game/Screens/UI.h"
#include "Game/Screens/UICharacter.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/Services/ScriptedSocialHost.h"
#include "Runtime/Social/GameCenterPlatform.h"
#include "Runtime/Core/TagManager.h"
#include "Runtime/Scripting/Serialization/ScriptBehaviourFieldSerialization.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Social/UserProfile.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Game/Screens/StoreTestCatalogue.h"
#include "Tests/Game/Shared/GameSceneTest.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptStrings.h"
#include "Tests/Support/SocialPlatformStatics.h"
#include "Tests/Support/TempFolder.h"
#include "UiToolkit/EventDelegate.h"
#include "UiToolkit/TweenAlpha.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UIGrid.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UITexture.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// The character showroom: which thumbnails a mode lists and which one it focuses, what the item panel offers for
// each kind of price, buying and wearing, the board upgrade strip and its setting bits, and the upgrade buy that a
// top-up repeats for the slot it was started on.

namespace ShowroomTestsLocal
{
namespace OE = OrrinEngine;
using namespace StoreTestCatalogue;

class ShowroomTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        if (NameToLayer("Default") == -1)
            RegisterDefaultTagsAndLayers();
        InstallScriptBehaviourFieldSerialization();
        m_User = Add<Game::User>("User");
        auto* texts = Add<Game::LocalisationManager>("Texts");
        texts->m_TextList = ScriptRuntime::New<System::Collections::Generic::Dictionary<System::String*, System::String*>>();
        for (const auto& [key, text] : std::map<std::string, std::string>{
                 {"Error_Title", "Oops"}, {"Error_NoStoreData", "No store"}, {"Error_NoSkateboard", "Buy {0} first"},
                 {"Coins", "coins"}, {"Need_More_Title", "More {0}"}, {"Need_More_Msg", "{1} {0} short"},
                 {"CharacterName", "Hero "}, {"Message_GrumLocked", "Locked"}, {"Grum_Cowboy", "Cowboy hat"},
                 {"Grum_Top", "Top shirt"},
                 {"SkateboardPower_Magnet", "Magnet {0}"}, {"Deck", "Deck"}})
            texts->m_TextList->set_Item(Str(key.c_str()), Str(text.c_str()));
        m_Hero = Add<Game::GrumController>("Hero");
        m_Hero->m_GrumTransform = AddChild("Grum", m_Hero->get_transform());
        m_Characters = Add<Game::CharacterManager>("Characters");
        m_Characters->m_CharacterIndex = 0;
        m_Characters->m_CurrentCharacter = ScriptRuntime::New<Game::CharacterData>();
        m_Characters->m_CurrentCharacter->m_Name = Str("Grum");
        m_Characters->m_CharacterList = ScriptRuntime::ArrayOf<Game::CharacterData*>::New(1);
        (*m_Characters->m_CharacterList)[0] = m_Characters->m_CurrentCharacter;
        m_Powers = Add<Game::OutfitPowerManager>("Powers");
        m_Powers->m_SkateboardPowers = ScriptRuntime::New<System::Collections::Generic::List<Game::SkateboardPower*>>();
        for (int slot = 0; slot < 3; ++slot)
        {
            auto* power = ScriptRuntime::New<Game::SkateboardPower>(Str(("Deck_Upgrade" + std::to_string(slot)).c_str()), slot);
            power->m_PowerType = slot == 1 ? Game::eSkateboardPower::None : Game::eSkateboardPower::Magnet;
            power->m_Value = 7;
            m_Powers->m_SkateboardPowers->Add(power);
        }

        OE::Transform* root = AddChild("UI Root", nullptr);
        OE::Transform* fade = AddChild("Fade", root);
        fade->get_gameObject()->AddComponent<UiToolkit::UIPanel>();
        AddChild("Sprite", fade)->get_gameObject()->AddComponent<UiToolkit::TweenAlpha>();
        OE::Transform* message = Panel(root, "Message");
        message->get_gameObject()->AddComponent<Game::Message>();
        m_MessageText = Label(message, "ManagedLabel MessageMessage");
        OE::Transform* needMore = Panel(root, "NeedMorePopup");
        m_NeedMore = needMore->get_gameObject()->AddComponent<Game::NeedMorePopup>().Get();
        OE::Transform* offer = AddChild("Offer", needMore);
        m_NeedMore->m_productPanel = offer->get_gameObject()->AddComponent<Game::StoreProductItem>().Get();
        m_NeedMore->m_productPanel->buyButton = AddChild("Buy", offer)->get_gameObject()->AddComponent<UiToolkit::UIButton>().Get();
        m_NeedMore->m_msg = Label(needMore, "Text");
        Panel(root, "MainMenu")->get_gameObject()->SetActive(true);
        OE::Transform* showroom = Panel(root, "CharacterRoot");
        // The screen sits beside the UI controller, awake while its panels are hidden.
        m_Showroom = AddChild("Showroom", root)->get_gameObject()->AddComponent<Game::UICharacter>().Get();
        for (const char* name : {"ManagedButton Character_Celebrity", "ManagedButton Character_Outfits",
                                 "ManagedButton Character_Skateboards", "ManagedButton Character Selected",
                                 "ManagedButton CharacterSelect", "ManagedButton CharacterBuy", "ManagedButton CharacterFacebook",
                                 "ManagedButton CharacterToken", "ManagedButton CharacterLocked"})
            Button(showroom, name);
        for (const char* name : {"ManagedLabel CharacterTitle", "ManagedLabel CharacterPower", "ManagedLabel OutfitCost",
                                 "ManagedLabel OutfitToken", "ManagedLabel TotalDistance", "ManagedLabel TotalCoins",
                                 "ManagedLabel TopRun", "ManagedLabel TotalTokens"})
            Label(showroom, name);
        for (const char* name : {"ManagedSprite OutfitCostCoins", "ManagedSprite OutfitCostGems", "ManagedSprite OutfitToken"})
            AddChild(name, showroom)->get_gameObject()->AddComponent<UiToolkit::UISprite>();
        m_Showroom->m_ItemGrid = AddChild("Grid", showroom)->get_gameObject()->AddComponent<UiToolkit::UIGrid>().Get();
        Panel(root, "CharacterSelect");
        OE::Transform* outfits = Panel(root, "Outfits");
        for (const char* name : {"ManagedButton Hat", "ManagedButton Torso"})
            Button(outfits, name);
        OE::Transform* boards = Panel(root, "Skateboards");
        for (int slot = 0; slot < 3; ++slot)
        {
            const std::string n = std::to_string(slot);
            OE::Transform* strip = AddChild(("Upgrade" + n).c_str(), boards);
            for (const char* state : {" Buy", " On", " Off", " Facebook", " Background"})
                Button(strip, ("ManagedButton Upgrade" + n + state).c_str());
            for (const char* sprite : {"Icon", "Coins", "Gems"})
                AddChild(("ManagedSprite Upgrade" + n + sprite).c_str(), strip)->get_gameObject()->AddComponent<UiToolkit::UISprite>();
            Label(strip, ("ManagedLabel Upgrade" + n + "Cost").c_str());
        }
        OE::Transform* prefabs = AddChild("Prefabs", nullptr);
        OE::Transform* thumbnail = AddChild("Thumbnail", prefabs);
        thumbnail->get_gameObject()->AddComponent<UiToolkit::UITexture>();
        AddChild("Sprite Owned", thumbnail)->get_gameObject()->SetActive(false);
        prefabs->get_gameObject()->SetActive(false);
        m_Showroom->m_OutfitItem = thumbnail->get_gameObject().Get();
        {
            LogCapture quiet;
            m_Ui = AddChild("Controller", root)->get_gameObject()->AddComponent<Game::UI>().Get();
        }
        m_Showroom->m_UiInstance = m_Ui;
        m_Store = Add<Game::StoreManager>("Store");
    }
    OE::Transform* Panel(OE::Transform* root, const char* name)
    {
        OE::Transform* panel = AddChild(name, root);
        panel->get_gameObject()->SetActive(false);
        panel->get_gameObject()->AddComponent<UiToolkit::UIPanel>();
        m_Panels[name] = panel->get_gameObject().Get();
        return panel;
    }
    UiToolkit::UIButton* Button(OE::Transform* parent, const char* name)
    {
        auto* button = AddChild(name, parent)->get_gameObject()->AddComponent<UiToolkit::UIButton>().Get();
        m_Buttons[name] = button;
        return button;
    }
    UiToolkit::UILabel* Label(OE::Transform* parent, const char* name)
    {
        auto* label = AddChild(name, parent)->get_gameObject()->AddComponent<UiToolkit::UILabel>().Get();
        m_Labels[name] = label;
        return label;
    }
    void Stock(const std::string& catalogue) { m_Store->InitStore(Read(catalogue)); }
    int Setting(const char* key)
    {
        int32_t value = 0;
        m_User->GetSetting(Str(key), value);
        return value;
    }
    std::string Text(const char* key)
    {
        System::String* value = nullptr;
        return m_User->GetSetting(Str(key), value) ? ScriptRuntime::ToUtf8(value) : std::string("<none>");
    }
    void Set(const char* key, int value) { m_User->SetSetting(Str(key), value); }
    bool Shown(const char* button) { return m_Buttons.at(button)->get_gameObject()->get_activeSelf(); }
    bool PanelShown(const char* name) { return m_Panels.at(name)->get_activeSelf(); }
    std::string LabelText(const char* name) { return ScriptRuntime::ToUtf8(m_Labels.at(name)->get_text()); }
    void Press(const char* button, void (Game::UICharacter::*operation)())
    {
        UiToolkit::UIButton::current = m_Buttons.at(button);
        (m_Showroom->*operation)();
        UiToolkit::UIButton::current = nullptr;
    }
    // The thumbnails of the strip, by name, and whether each shows the owned mark.
    std::vector<std::string> Thumbnails()
    {
        std::vector<std::string> names;
        OE::Transform* grid = m_Showroom->m_ItemGrid->get_transform().Get();
        for (int32_t i = 0; i < grid->get_childCount(); ++i)
        {
            OE::Transform* child = grid->GetChild(i);
            if (child->get_gameObject()->get_activeSelf())
                names.push_back(ScriptRuntime::ToUtf8(child->get_name()) +
                                (child->Find(Str("Sprite Owned"))->get_gameObject()->get_activeSelf() ? "*" : ""));
        }
        return names;
    }
    std::string Focused()
    {
        return m_Showroom->m_ThumbnailTransform ? ScriptRuntime::ToUtf8(m_Showroom->m_ThumbnailTransform->get_name())
                                                : std::string();
    }

    std::map<std::string, OE::GameObject*> m_Panels;
    std::map<std::string, UiToolkit::UIButton*> m_Buttons;
    std::map<std::string, UiToolkit::UILabel*> m_Labels;
    Game::User* m_User = nullptr;
    Game::UI* m_Ui = nullptr;
    Game::StoreManager* m_Store = nullptr;
    Game::GrumController* m_Hero = nullptr;
    Game::CharacterManager* m_Characters = nullptr;
    Game::OutfitPowerManager* m_Powers = nullptr;
    Game::NeedMorePopup* m_NeedMore = nullptr;
    Game::UICharacter* m_Showroom = nullptr;
    UiToolkit::UILabel* m_MessageText = nullptr;
};

const std::string kShowroomCatalogue = Catalogue({
    Front(3, "Currency", {Item(31, "Coins_1", {Gems(5)}, {CoinReward(60)})}),
    Front(5, "Character", {Item(51, "Character00", {}, {Tag("Grum")}), Item(52, "Character01", {Tokens(30)}, {Tag("Zandor")})}),
    Front(6, "Skateboard", {Item(61, "Deck", {Coins(50)}, {Level("SkateboardUpgrade", 0), Tag("Grum"), Tag("Zandor")}),
                            Item(62, "Deck_Upgrade0", {Coins(100)}, {Level("SkateboardUpgrade", 1)}),
                            Item(63, "Deck_Upgrade1", {Coins(100)}, {Level("SkateboardUpgrade", 2)}),
                            Item(64, "Deck_Upgrade2", {Coins(100)}, {Level("SkateboardUpgrade", 3)}),
                            Item(65, "Plain", {}, {Tag("Grum")})}),
    Front(7, "Hat", {Item(71, "Grum_Cap_Hat", {}, {Tag("Grum")}), Item(72, "Grum_Cowboy_Hat", {Tokens(10)}, {Tag("Grum")}),
                      Item(73, "Grum_Top_Hat", {Coins(100)}, {Tag("Grum")}),
                      Item(74, "Grum_Halo_Hat", {Gems(1)}, {Tag("Grum"), Tag("Hidden")}),
                      Item(75, "Zan_Cap_Hat", {}, {Tag("Zandor")}),
                      Item(76, "Grum_Off_Hat", {}, {Tag("Grum")}, false)}),
    Front(8, "Torso", {Item(81, "Grum_Cap_Torso", {}, {Tag("Grum")}), Item(82, "Grum_Top_Torso", {Coins(50)}, {Tag("Grum")}),
                        Item(83, "Zan_Cap_Torso", {}, {Tag("Zandor")})}),
});

// Without a catalogue the showroom only says so: no mode opens and the main menu stays hidden.
TEST_F(ShowroomTest, WithoutACatalogueOnlyTheMessageShows)
{
    LogCapture log;
    m_Showroom->Screen_Characters();
    Step(2);
    EXPECT_EQ(ScriptRuntime::ToUtf8(m_MessageText->get_text()), "No store");
    EXPECT_FALSE(PanelShown("MainMenu"));
    EXPECT_FALSE(PanelShown("CharacterRoot"));
    EXPECT_FALSE(PanelShown("CharacterSelect"));
    EXPECT_TRUE(Thumbnails().empty());
}

// A preview of one hat opens its slot on that hat: only the hat slot button is marked, the default torso fill
// never runs, hidden, disabled and other characters' items are not listed, and free items show as owned.
TEST_F(ShowroomTest, PreviewOpensTheItemsSlotOnTheItem)
{
    LogCapture log;
    Stock(kShowroomCatalogue);
    Set("Tokens_Grum", 4);
    m_Showroom->Screen_PreviewItem(72);
    Step(3);
    EXPECT_EQ(Thumbnails(), (std::vector<std::string>{"Hat_71*", "Hat_72", "Hat_73"}));
    EXPECT_EQ(Focused(), "Hat_72");
    EXPECT_EQ(ScriptRuntime::ToUtf8(m_Buttons.at("ManagedButton Hat")->get_normalSprite()), "grey_dark_box");
    EXPECT_NE(ScriptRuntime::ToUtf8(m_Buttons.at("ManagedButton Torso")->get_normalSprite()), "grey_dark_box");
    EXPECT_TRUE(PanelShown("Outfits"));
    EXPECT_EQ(LabelText("ManagedLabel CharacterTitle"), "Cowboy hat");
    // A token price shows progress and the token button; nothing is bought here.
    EXPECT_EQ(LabelText("ManagedLabel OutfitToken"), "4/10");
    EXPECT_TRUE(Shown("ManagedButton CharacterToken"));
    EXPECT_FALSE(Shown("ManagedButton CharacterBuy"));
    // With -1 the worn item is focused (a slot opened afresh, so the model reloads nothing first).
    m_User->SetSetting(Str("Outfit_Grum_Hat"), Str("Grum_Cap_Hat"));
    m_Showroom->m_CurrentCatagory = nullptr;
    m_Showroom->OutfitCatagoryFocus(Str("Hat"), -1);
    EXPECT_EQ(Focused(), "Hat_71");
    EXPECT_TRUE(Shown("ManagedButton Character Selected"));
    EXPECT_FALSE(Shown("ManagedButton CharacterSelect"));
    // A slot button opens the store front its name ends in, on the worn item: the title drops the slot's ending.
    m_User->SetSetting(Str("Outfit_Grum_Torso"), Str("Grum_Top_Torso"));
    Press("ManagedButton Torso", &Game::UICharacter::OutfitCatagoryCallback);
    EXPECT_EQ(Thumbnails(), (std::vector<std::string>{"Torso_81*", "Torso_82"}));
    EXPECT_EQ(Focused(), "Torso_82");
    EXPECT_EQ(LabelText("ManagedLabel CharacterTitle"), "Top shirt");
    EXPECT_EQ(ScriptRuntime::ToUtf8(m_Buttons.at("ManagedButton Hat")->get_normalSprite()), "grey_box");
    EXPECT_EQ(ScriptRuntime::ToUtf8(m_Buttons.at("ManagedButton Torso")->get_normalSprite()), "grey_dark_box");
}

// A character saved without the select's equip (a preview of an item only the other one wears saves him so) is the
// game controller's too: it read the character once, and the next run's challenge stats would be filed under the
// one who does not run it.
TEST_F(ShowroomTest, ASavedCharacterIsTheGameControllersToo)
{
    LogCapture log;
    if (!Game::GameFlow::Live())
        AddGameController("Game");
    Game::GameFlow* game = Game::GameFlow::Live();
    ASSERT_NE(game, nullptr);
    game->set_CurrentCharacter(Game::GameControllerCharacter::Grum);
    m_Showroom->m_CurrentCharacter = 1;
    m_Showroom->SaveCharacter();
    EXPECT_EQ(Setting("Outfit_Character"), 1);
    EXPECT_EQ(Game::GetRunState()->CurrentCharacter(), Game::GameControllerCharacter::Grumlina);
}

// Showing a character stands the hero on its mark, turned to the showroom's camera, and asks for a new portrait
// there, also when the character stays the same (the one drawn before shows him as he stood in the run).
TEST_F(ShowroomTest, ShowingACharacterTurnsTheHeroAndAsksForAPortrait)
{
    OE::Transform* mark = AddChild("Mark0", nullptr);
    mark->set_position(OE::Vector3(0.0f, 0.0f, 0.5f));
    mark->set_rotation(OE::Quaternion::Euler(0.0f, 180.0f, 0.0f));
    m_Showroom->m_CharacterSelectPosition = ScriptRuntime::ArrayOf<OE::Transform*>::New(1);
    (*m_Showroom->m_CharacterSelectPosition)[0] = mark;
    m_Showroom->m_CurrentCharacter = 0;
    m_Characters->m_RenderAvatar = false;
    m_Showroom->ChangeCharacter();
    EXPECT_TRUE(m_Characters->m_RenderAvatar);
    EXPECT_NEAR(m_Hero->m_GrumTransform->get_position().z, 0.5f, 1e-5f);
    EXPECT_NEAR(m_Hero->m_GrumTransform->get_forward().z, -1.0f, 1e-5f);
}

// The results page poses the hero for its scene: the hero's root back at its parent's origin, wherever the run left
// it, and the hero on the mark of the character who ran, turned as the mark is; a character without a mark keeps
// his pose.
TEST_F(ShowroomTest, ResultsPoseTheHeroOnHisCharactersMark)
{
    LogCapture log;
    OE::Transform* hero = m_Hero->get_transform().Get();
    OE::Transform* marks[2] = {AddChild("Mark0", hero), AddChild("Mark1", hero)};
    marks[0]->set_localPosition(OE::Vector3(0.0f, 0.0f, 0.5f));
    marks[1]->set_localPosition(OE::Vector3(1.0f, 0.0f, 0.5f));
    for (OE::Transform* mark : marks)
        mark->set_localRotation(OE::Quaternion::Euler(0.0f, 180.0f, 0.0f));
    OE::Transform* holder = Panel(AddChild("Results Root", nullptr), "Result");
    auto* results = holder->get_gameObject()->AddComponent<Game::ResultsPage>().Get();
    results->m_UiInstance = m_Ui;
    results->m_CharacterPosition = ScriptRuntime::ArrayOf<OE::Transform*>::New(2);
    for (int i = 0; i < 2; ++i)
        (*results->m_CharacterPosition)[i] = marks[i];
    for (int index : {1, 0, 2})
    {
        SCOPED_TRACE(index);
        hero->set_position(OE::Vector3(3.0f, 0.0f, 240.0f));
        m_Hero->m_GrumTransform->set_localPosition(OE::Vector3(0.0f, 0.0f, 0.0f));
        m_Hero->m_GrumTransform->set_localRotation(OE::Quaternion::get_identity());
        m_Characters->m_CharacterIndex = index;
        results->ResultInitCallbackUI();
        EXPECT_NEAR(hero->get_position().z, 0.0f, 1e-5f);
        const OE::Vector3 at = m_Hero->m_GrumTransform->get_position();
        EXPECT_NEAR(at.x, index == 1 ? 1.0f : 0.0f, 1e-5f);
        EXPECT_NEAR(at.z, index == 2 ? 0.0f : 0.5f, 1e-5f);
        EXPECT_NEAR(m_Hero->m_GrumTransform->get_forward().z, index == 2 ? 1.0f : -1.0f, 1e-5f);
    }
}

// The daily event's "show me" opens the showroom: an item trial on its item's slot, a character bonus on the
// character selection.
class ShowroomShowMeTest : public ShowroomTest
{
protected:
    void ShowMe(KelnetClient::GrumRally2::DailyEventBulletins::DailyEventBulletin* bulletin, int32_t itemId)
    {
        Stock(kShowroomCatalogue);
        OE::Transform* holder = AddChild("DailyEvent", nullptr);
        holder->get_gameObject()->SetActive(false);
        auto* page = holder->get_gameObject()->AddComponent<Game::DailyEventPage>().Get();
        page->m_UiInstance = m_Ui;
        page->eventData = ScriptRuntime::New<Game::DailyEvent>();
        page->eventData->Initialise(bulletin);
        page->showMeItem = itemId > 0 ? m_Store->FindItemID(itemId) : nullptr;
        page->OnShowMore();
        Step(3);
    }
};

TEST_F(ShowroomShowMeTest, AnItemTrialOpensTheItem)
{
    LogCapture log;
    ShowMe(ScriptRuntime::New<KelnetClient::GrumRally2::DailyEventBulletins::DailyEventItemTrial>(), 72);
    EXPECT_TRUE(PanelShown("Outfits"));
    EXPECT_EQ(Focused(), "Hat_72");
}

TEST_F(ShowroomShowMeTest, ACharacterBonusOpensTheCharacters)
{
    LogCapture log;
    ShowMe(ScriptRuntime::New<KelnetClient::GrumRally2::DailyEventBulletins::DailyEventCharacterBonus>(), 0);
    EXPECT_EQ(Thumbnails(), (std::vector<std::string>{"Character_51", "Character_52"}));
}

// Buying a hat pays once, records it, marks its thumbnail and wears it; too few coins opens the need-more popup
// and changes nothing.
TEST_F(ShowroomTest, BuyingAnOutfitRecordsAndWearsIt)
{
    LogCapture log;
    Stock(kShowroomCatalogue);
    m_Showroom->Screen_PreviewItem(73);
    Step(3);
    ASSERT_EQ(Focused(), "Hat_73");
    EXPECT_TRUE(Shown("ManagedButton CharacterBuy"));
    EXPECT_EQ(LabelText("ManagedLabel OutfitCost"), "100");
    Set("Currency_Coins", 99);
    m_Showroom->Outfit_BuyCallback();
    EXPECT_TRUE(PanelShown("NeedMorePopup"));
    EXPECT_FALSE(m_User->CheckPurchase(73));
    EXPECT_NE(Text("Outfit_Grum_Hat"), "Grum_Top_Hat");

    Set("Currency_Coins", 100);
    m_Showroom->Outfit_BuyCallback();
    EXPECT_EQ(Setting("Currency_Coins"), 0);
    EXPECT_TRUE(m_User->CheckPurchase(73));
    EXPECT_EQ(Text("Outfit_Grum_Hat"), "Grum_Top_Hat");
    EXPECT_EQ(Thumbnails(), (std::vector<std::string>{"Hat_71*", "Hat_72", "Hat_73*"}));
    EXPECT_EQ(m_Showroom->m_CurrentEquipItem, 73);
    EXPECT_TRUE(Shown("ManagedButton Character Selected"));
    EXPECT_FALSE(Shown("ManagedButton CharacterBuy"));
}

// Character 0 stays locked until "UnlockedGrum" is stored as true; the others never are; stats never saved read 0;
// a character's panel offers the choice, not the price its store item carries.
TEST_F(ShowroomTest, TheFirstCharacterIsLockedUntilUnlocked)
{
    LogCapture log;
    Stock(kShowroomCatalogue);
    m_Showroom->Screen_Characters();
    Step(3);
    EXPECT_EQ(Thumbnails(), (std::vector<std::string>{"Character_51", "Character_52"}));
    m_Showroom->CharacterDisplay(Str("Character_51"), true);
    EXPECT_TRUE(Shown("ManagedButton CharacterLocked"));
    EXPECT_FALSE(Shown("ManagedButton Character Selected"));
    EXPECT_EQ(LabelText("ManagedLabel TotalDistance"), "0");
    EXPECT_EQ(LabelText("ManagedLabel TotalTokens"), "0/0");
    m_User->SetSetting(Str("UnlockedGrum"), true);
    m_Showroom->CharacterDisplay(Str("Character_51"), true);
    EXPECT_FALSE(Shown("ManagedButton CharacterLocked"));
    EXPECT_TRUE(Shown("ManagedButton Character Selected"));
    m_Showroom->CharacterSelect_LockedCallback();
    EXPECT_EQ(ScriptRuntime::ToUtf8(m_MessageText->get_text()), "Locked");
    // The strip's fill shows a character's own item first; its token price must not stay beside the choice.
    m_Showroom->OutfitItemDisplay(Str("Character_52"), false);
    ASSERT_TRUE(Shown("ManagedButton CharacterToken"));
    m_Showroom->CharacterDisplay(Str("Character_51"), true);
    EXPECT_FALSE(Shown("ManagedButton CharacterToken"));
    EXPECT_TRUE(Shown("ManagedButton Character Selected"));
}

// With a character window in its frame the showroom shows the stage through it: the cutscene camera draws into the
// window's texture, cleared afresh each frame, in front of the screen's other cameras, centred on the showroom's
// focus. The hero stands on the only layer that camera draws, and so does every piece built on him while the
// window is open; leaving gives the texture up, puts the camera back to sleep and the hero back on his own layer.
TEST_F(ShowroomTest, TheStageIsShownThroughTheCharacterWindow)
{
    LogCapture log;
    OE::Camera* camera = nullptr;
    Game::CutsceneManager* cutscenes = AddCutscenes(camera);
    camera->set_cullingMask(1 << 19);
    OE::Transform* model = AddChild("Model", m_Hero->m_GrumTransform);
    OE::Transform* body = AddChild("Body", model);
    m_Hero->m_GrumAnimationTransform = model;
    m_Showroom->m_FocalPostion = OE::Vector2(0.0f, -60.0f);
    m_Showroom->m_CharacterWindow =
        AddChild("Character Window", nullptr)->get_gameObject()->AddComponent<UiToolkit::UITexture>().Get();
    Stock(kShowroomCatalogue);

    m_Showroom->Screen_Characters();
    Step(1);
    OE::RenderTexture* window = m_Characters->m_WindowRenderTexture;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->get_name()->ToUtf8(), "Window Render Texture");
    EXPECT_EQ(m_Showroom->m_CharacterWindow->get_mainTexture(), window);
    EXPECT_EQ(camera->get_targetTexture(), window);
    EXPECT_TRUE(camera->get_gameObject()->get_activeSelf());
    EXPECT_EQ(camera->get_clearFlags(), OE::CameraClearFlags::SolidColor);
    EXPECT_EQ(camera->get_depth(), 15.0f);
    EXPECT_EQ(cutscenes->get_CameraCenterFlocalPosition().y, -60.0f);
    OE::Transform* hat = AddChild("Hat", body);
    Step(1);
    for (OE::Transform* piece : {model, body, hat})
        EXPECT_EQ(piece->get_gameObject()->get_layer(), 19) << piece->get_name()->ToUtf8();

    m_Showroom->Screen_CharactersExit();
    Step(1);
    for (OE::Transform* piece : {model, body, hat})
        EXPECT_EQ(piece->get_gameObject()->get_layer(), 0) << piece->get_name()->ToUtf8();
    EXPECT_EQ(m_Characters->m_WindowRenderTexture, nullptr);
    EXPECT_EQ(m_Showroom->m_CharacterWindow->get_mainTexture(), nullptr);
    EXPECT_EQ(camera->get_targetTexture(), nullptr);
    EXPECT_EQ(camera->get_clearFlags(), OE::CameraClearFlags::Depth);
    EXPECT_FALSE(camera->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(PanelShown("MainMenu"));
}

// The board strip lists base boards only; each upgrade slot shows its price, a power of None hides its slot, and
// switching slot 2 on and off sets and clears bit 2 of the board's setting.
TEST_F(ShowroomTest, UpgradeStripShowsPricesAndSwitchesBits)
{
    LogCapture log;
    Stock(kShowroomCatalogue);
    m_User->Purchase(61);
    m_Showroom->Screen_Skateboards();
    Step(3);
    EXPECT_EQ(Thumbnails(), (std::vector<std::string>{"Skateboard_61*"}));
    m_Showroom->SkateboardDisplay(Str("Skateboard_61"), true);
    EXPECT_TRUE(Shown("ManagedButton Upgrade0 Buy"));
    EXPECT_EQ(LabelText("ManagedLabel Upgrade0Cost"), "100");
    EXPECT_FALSE(m_Panels.at("Skateboards")->get_transform()->Find(Str("Upgrade1"))->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(Shown("ManagedButton Upgrade2 Buy"));

    m_User->Purchase(64);
    m_Showroom->SkateboardDisplay(Str("Skateboard_61"), true);
    EXPECT_TRUE(Shown("ManagedButton Upgrade2 On"));
    Press("ManagedButton Upgrade2 On", &Game::UICharacter::Skateboard_UpgradeOnCallback);
    EXPECT_EQ(Setting("Skateboard_Setting_Deck"), 4);
    EXPECT_TRUE(Shown("ManagedButton Upgrade2 Off"));
    EXPECT_EQ(LabelText("ManagedLabel CharacterPower"), "Magnet 7");
    Press("ManagedButton Upgrade2 Off", &Game::UICharacter::Skateboard_UpgradeOffCallback);
    EXPECT_EQ(Setting("Skateboard_Setting_Deck"), 0);
    EXPECT_TRUE(Shown("ManagedButton Upgrade2 On"));
}

// An upgrade short of coins is bought by the popup's retry after a top-up for the slot first pressed, although
// by then the pressed button is another one; an upgrade for a board not owned asks for the board first.
TEST_F(ShowroomTest, UpgradeRetryBuysTheSlotItWasStartedFor)
{
    LogCapture log;
    Stock(kShowroomCatalogue);
    m_Showroom->Screen_Skateboards();
    Step(3);
    m_Showroom->SkateboardDisplay(Str("Skateboard_61"), true);
    Press("ManagedButton Upgrade0 Buy", &Game::UICharacter::Skateboard_UpgradeBuyCallback);
    EXPECT_EQ(ScriptRuntime::ToUtf8(m_MessageText->get_text()), "Buy Deck first");
    EXPECT_FALSE(m_User->CheckPurchase(62));

    m_User->Purchase(61);
    Set("Currency_Coins", 40);
    Press("ManagedButton Upgrade0 Buy", &Game::UICharacter::Skateboard_UpgradeBuyCallback);
    ASSERT_TRUE(PanelShown("NeedMorePopup"));
    ASSERT_NE(m_NeedMore->_retryPurchaseCallback, nullptr);
    Set("Currency_Coins", 140);
    UiToolkit::UIButton::current = m_Buttons.at("ManagedButton Upgrade2 Buy");
    m_NeedMore->_retryPurchaseCallback->Invoke();
    UiToolkit::UIButton::current = nullptr;
    EXPECT_TRUE(m_User->CheckPurchase(62));
    EXPECT_FALSE(m_User->CheckPurchase(64));
    EXPECT_EQ(Setting("Currency_Coins"), 40);
    EXPECT_EQ(Setting("Skateboard_Setting_Deck"), 1);
    EXPECT_EQ(Game::UICharacter::GetUpgrade(nullptr), -1);
}

// Every clothing item the shipped catalogue sells can be listed, previewed, titled and worn: its store front is
// named after its slot, which the outfits page has a button for; its name ends in "_" and the slot, and the rest is
// a text; for each character it fits, the build holds its prefab and colour under that slot, and its thumbnail. A
// store item without them shows an empty thumbnail, a bare key for its title, or leaves the slot bare when worn.
TEST_F(ShowroomTest, ShippedClothingHasItsPrefabColourAndThumbnail)
{
    const std::string content = std::string(GRUM_SOURCE_DIR) + "/Content/";
    auto* fronts = Read(ReadWholeFile(content + "Resources/Config/PreCached_StoreFronts.txt"));
    ASSERT_NE(fronts, nullptr);
    const std::string manifest = ReadWholeFile(content + "Build.manifest");
    const std::string texts = ReadWholeFile(content + "Resources/Texts/en.txt");
    const std::string scene = ReadWholeFile(content + "Levels/FirstLevel.scene");
    auto built = [&manifest](const std::string& path) { return manifest.find("\n  " + path + ": ") != std::string::npos; };
    for (const char* frontName : Game::DailyEventManager::kAllStorefrontNames)
    {
        if (std::string(frontName) == "Skateboard")
            continue;
        KelnetClient::Store::Core::StoreFront* front = nullptr;
        for (int32_t f = 0; f < fronts->get_Length(); ++f)
            if ((*fronts)[f]->Name->ToUtf8() == frontName)
                front = (*fronts)[f];
        ASSERT_NE(front, nullptr) << frontName;
        const std::string slot = frontName;
        EXPECT_NE(scene.find("- name: ManagedButton " + slot + "\n"), std::string::npos) << slot;
        int listed = 0;
        for (int32_t i = 0; i < front->Items->get_Length(); ++i)
        {
            auto* item = (*front->Items)[i];
            const std::string name = item->Name->ToUtf8();
            const std::string ending = "_" + slot;
            ASSERT_GT(name.size(), ending.size()) << name;
            EXPECT_EQ(name.substr(name.size() - ending.size()), ending) << name;
            EXPECT_NE(texts.find("\"" + name.substr(0, name.size() - ending.size()) + "\":"), std::string::npos) << name;
            for (const char* character : {"Grum", "Zandor"})
            {
                if (!Game::StoreItemExtensions::CheckCharacter(item, Str(character)))
                    continue;
                ++listed;
                const std::string path = std::string("Characters/") + character + "/" + slot + "/" + name;
                EXPECT_TRUE(built(path)) << path;
                EXPECT_TRUE(built(path + "_Col")) << path;
                const std::string thumbnail =
                    ScriptRuntime::ToUtf8(Game::StoreItemExtensions::GetThumbnailPath(item, Str(character)));
                EXPECT_TRUE(built(thumbnail)) << thumbnail;
            }
        }
        // A slot the player can change offers at least two items.
        EXPECT_GE(listed, 2) << frontName;
    }
}

// Every purchase in the showroom reports the count of complete outfits the current character owns, and the one
// that brings it to 1 completes the first-outfit achievement; Zandor's items carry his name as their tag, as the
// showroom lists them. The reports reach the signed-in platform.
class ShowroomAwardsTest : public ShowroomTest
{
protected:
    void SetUp() override
    {
        ShowroomTest::SetUp();
        ResetSocialPlatformStatics();
        ::GameCenterPlatform::Get().Reset();
        ::GameCenterPlatform::Get().SetHost(&m_Host);
        m_Host.Edit([](ScriptedSocialHost::Content& content) { content.localPlayer.authenticated = true; });
        reinterpret_cast<OE::SocialPlatforms::Impl::LocalUser*>(OE::Social::get_localUser()->AsObject())->SetAuthenticated(true);
        auto* achievements = Add<Game::KQAchievementManager>("Achievements");
        achievements->m_Loggedin = true;
        const std::vector<std::pair<const char*, int32_t>> table = {
            {"FancyPants", 1}, {"FlashGrum", 5}, {"SuitedAndBooted", 1}, {"DressedToImpress", 5}};
        achievements->m_Achievements = ScriptRuntime::ArrayOf<Game::FAchievement*>::New(int32_t(table.size()));
        for (size_t i = 0; i < table.size(); ++i)
        {
            auto* achievement = ScriptRuntime::New<Game::FAchievement>();
            achievement->m_Name = Str(table[i].first);
            achievement->m_ID = Str((std::string("id.") + table[i].first).c_str());
            achievement->m_Count = table[i].second;
            (*achievements->m_Achievements)[int32_t(i)] = achievement;
        }
        // The outfit items, an outfit's items side by side: Grum's bought top hat and shirt, Zandor's free cap.
        m_Powers->m_OutfitPowers = ScriptRuntime::New<System::Collections::Generic::List<Game::OutfitPower*>>();
        for (const char* name : {"Grum_Top_Hat", "Grum_Top_Torso", "Zan_Cap_Hat", "Zan_Cap_Torso"})
            m_Powers->m_OutfitPowers->Add(ScriptRuntime::New<Game::OutfitPower>(Str(name)));
        Stock(kShowroomCatalogue);
        Set("Currency_Coins", 1000);
    }
    void TearDown() override
    {
        ::GameCenterPlatform::Get().Reset();
        ::GameCenterPlatform::Get().SetHost(nullptr);
        ResetSocialPlatformStatics();
        ShowroomTest::TearDown();
    }
    // The reports that reached the platform since the last call, as "id percent".
    std::vector<std::string> Reports()
    {
        m_Host.WaitUntilIdle();
        std::vector<std::string> reports;
        const auto sent = m_Host.GetSent().achievementReports;
        for (size_t i = m_Seen; i < sent.size(); ++i)
            reports.push_back(sent[i].identifier + " " + std::to_string(int(sent[i].percentComplete)));
        m_Seen = sent.size();
        // The first reports of a launch wait for the service's achievements, and one made once they are in can go
        // out before an earlier one: the reports of one purchase are compared as a set.
        std::sort(reports.begin(), reports.end());
        return reports;
    }
    // A player's path: the showroom opened on one outfit item, then the slot button of another slot on its item.
    void BuyOutfit(int32_t itemId, const char* otherSlot = nullptr)
    {
        if (otherSlot)
            m_Showroom->OutfitCatagoryFocus(Str(otherSlot), itemId);
        else
            m_Showroom->Screen_PreviewItem(itemId);
        Step(3);
        ASSERT_EQ(m_Showroom->m_CurrentCItem ? m_Showroom->m_CurrentCItem->ItemId : 0, itemId);
        m_Showroom->Outfit_BuyCallback();
        ASSERT_TRUE(m_User->CheckPurchase(itemId));
    }
    void BuyBoard()
    {
        m_Showroom->Screen_Skateboards();
        Step(3);
        m_Showroom->SkateboardDisplay(Str("Skateboard_61"), true);
        m_Showroom->Skateboard_BuyCallback();
        ASSERT_TRUE(m_User->CheckPurchase(61));
    }

    ScriptedSocialHost m_Host;
    size_t m_Seen = 0;
};

TEST_F(ShowroomAwardsTest, GrumsFirstCompleteOutfitIsFancyPants)
{
    LogCapture log;
    BuyOutfit(73);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"id.FlashGrum 0"}));
    BuyOutfit(82, "Torso");
    EXPECT_EQ(Reports(), (std::vector<std::string>{"id.FancyPants 100", "id.FlashGrum 20"}));
    EXPECT_EQ(Text("Outfit_Grum_Torso"), "Grum_Top_Torso");
    EXPECT_EQ(Setting("Currency_Coins"), 850);
}

TEST_F(ShowroomAwardsTest, ZandorsFreeCapIsHisFirstCompleteOutfit)
{
    LogCapture log;
    // Zandor is the chosen character when the game starts.
    auto* zandor = ScriptRuntime::New<Game::CharacterData>();
    zandor->m_Name = Str("Zandor");
    m_Characters->m_CharacterList = ScriptRuntime::ArrayOf<Game::CharacterData*>::New(2);
    (*m_Characters->m_CharacterList)[0] = m_Characters->m_CurrentCharacter;
    (*m_Characters->m_CharacterList)[1] = zandor;
    Set("Outfit_Character", 1);
    BuyBoard();
    ASSERT_EQ(ScriptRuntime::ToUtf8(m_Characters->get_CharacterName()), "Zandor");
    EXPECT_EQ(Reports(), (std::vector<std::string>{"id.DressedToImpress 20", "id.SuitedAndBooted 100"}));
    // Another character reports nothing.
    m_Characters->m_CharacterIndex = 2;
    m_Showroom->Purchase(m_Store->FindItemID(62), true);
    EXPECT_TRUE(Reports().empty());
}

}
