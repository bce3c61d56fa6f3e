/*
 * Builds event bulletins by hand, turns each into a DailyEvent and hands it to the page, then
 * reads back labels, active objects and log lines. SetUp creates a fixed clock, a text table, a
 * store with three items and a page whose fields are wired directly to loose objects. SetData
 * fills the page and its countdown at once, while Update moves the countdown on with the clock.
 * Shown and Countdown squeeze the page's state into short strings, so one comparison covers all
 * layouts, buttons or time parts.
 */
#include "Game/Backend/GrumRally2/DailyEventBulletins.h"
#include "Game/Backend/KelnetClient/KelnetClientTools.h"
#include "Game/Backend/KelnetClient/KelnetTime.h"
#include "Game/MetaGame/DailyEvent.h"
#include "Game/MetaGame/DailyEventManager.h"
#include "Game/RunFlow/CharacterManager.h"
#include "Game/Screens/DailyEventPage.h"
#include "Game/Screens/StoreManager.h"
#include "Game/Shared/Localisation.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Game/Screens/StoreTestCatalogue.h"
#include "Tests/Game/Shared/GameSceneTest.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptStrings.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UITexture.h"

#include <string>

// The daily-event page filled from the running event: the layout and buttons of each kind, the title ending in
// the event's day, the countdown, the item discount's body, pictures and badge, and items none of which fits.

namespace DailyEventPageTestsLocal
{
using Game::DailyEvent;
using Game::DailyEventPage;
namespace DailyEvents = KelnetClient::GrumRally2::DailyEventBulletins;
namespace Layouts = Game::DailyEventLayouts;

// The time the page and the Event helper both read, in ticks of 100 nanoseconds. Tests move it
// between calls to let time pass.
int64_t g_DailyEventPageNowTicks = 0;

int64_t DailyEventPageNow(void*)
{
    return g_DailyEventPageNowTicks;
}

class DailyEventPageTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        // This date is a Sunday, so the Tuesday expected in the titles can only come from the
        // bulletin's EventDay and not from the clock.
        g_DailyEventPageNowTicks = System::DateTime(2026, 3, 1).get_Ticks();
        System::DateTime::SetUtcNowSource(&DailyEventPageNow, nullptr);
        // Without an offset, the end times that Event works out from UtcNow lie on the same time
        // line as the server time the page counts against.
        KelnetClient::KelnetTime::set_ServerDeltaMillis(0);
        m_Texts = Add<Game::LocalisationManager>("Texts");
        m_Texts->m_TextList = ScriptRuntime::New<System::Collections::Generic::Dictionary<System::String*, System::String*>>();
        // These keys map to themselves, so a label's text tells which key the page looked up.
        for (const char* key :
             {"DayOfWeek_Tuesday", "DailyEvent_CharacterBonus_Title_3", "DailyEvent_FootballCoins_Title",
              "DailyEvent_FootballCoins_Body", "DailyEvent_ItemDiscounts_Title", "DailyEvent_ItemDiscounts_Body_Singular"})
            Text(key, key);
        Text("DailyEvent_ItemDiscounts_Body_Plural", "{0} items");
        // The stray spaces and the line break are deliberate: the page has to split the text into
        // two lines and trim each, so that 30 gives "30%" and "OFF".
        Text("DailyEvent_ItemDiscounts_OfferText", " {0}%\n  OFF ");
        m_Store = Add<Game::StoreManager>("Store");
        auto* characters = Add<Game::CharacterManager>("Characters");
        characters->m_CharacterNames = ScriptRuntime::ArrayOf<System::String*>::New(2);
        (*characters->m_CharacterNames)[0] = Str("Grum");
        (*characters->m_CharacterNames)[1] = Str("Zandor");
        using namespace StoreTestCatalogue;
        // Items 71, 72 and 73 all carry the tag of the first character above. Tests refer to them
        // by these ids, and an id outside them, such as 999, finds no item.
        m_Store->InitStore(Read(Catalogue({Front(1, "Hat", {Item(71, "Grum_A_Hat", {Coins(5)}, {Tag("Grum")}),
                                                             Item(72, "Grum_B_Hat", {Coins(5)}, {Tag("Grum")}),
                                                             Item(73, "Grum_C_Hat", {Coins(5)}, {Tag("Grum")})})})));
        // Added inactive and wired by hand below; the tests then call SetData and Update
        // themselves.
        m_Page = InstanceOf<DailyEventPage>(AddInactive("DailyEvent", ScriptRuntime::ClassOf<DailyEventPage>()));
        m_Page->buttonCloseRoot = AddChild("Close", nullptr)->get_gameObject().Get();
        m_Page->buttonShowMeRoot = AddChild("ShowMe", nullptr)->get_gameObject().Get();
        m_Page->titleText = Label("Title");
        m_Page->timeLeftSeconds = Label("Seconds");
        m_Page->timeLeftMinutes = Label("Minutes");
        m_Page->timeLeftHours = Label("Hours");
        m_Page->layoutRootDefault = Layout("Default");
        m_Page->layoutRootJackpot = Layout("Jackpot");
        m_Page->layoutRootFootball = Layout("Football");
        OrrinEngine::Transform* discounts = AddChild("Discounts", nullptr);
        m_Page->layoutRootItemDiscounts = discounts->get_gameObject()->AddComponent<Layouts::ItemDiscountsLayout>().Get();
        m_Page->layoutRootItemDiscounts->bodyText = Label("DiscountBody");
        m_Page->layoutRootItemDiscounts->discountLine0 = Label("Line0");
        m_Page->layoutRootItemDiscounts->discountLine1 = Label("Line1");
        // Two slots against three catalogue items, so the discount test can check that surplus
        // items get no picture.
        m_Page->layoutRootItemDiscounts->clothingTextures = ScriptRuntime::ArrayOf<UiToolkit::UITexture*>::New(2);
        for (int32_t i = 0; i < 2; ++i)
            (*m_Page->layoutRootItemDiscounts->clothingTextures)[i] =
                AddChild("Slot", nullptr)->get_gameObject()->AddComponent<UiToolkit::UITexture>().Get();
    }
    void TearDown() override
    {
        // The clock source is global, so it must be taken out or later tests would read a time
        // that stands still.
        System::DateTime::SetUtcNowSource(nullptr, nullptr);
        GameSceneTest::TearDown();
    }
    void Text(const char* key, const char* value) { m_Texts->m_TextList->set_Item(Str(key), Str(value)); }
    UiToolkit::UILabel* Label(const char* name)
    {
        return AddChild(name, nullptr)->get_gameObject()->AddComponent<UiToolkit::UILabel>().Get();
    }
    // Makes one layout root with its own body label and picture. Nothing is shared between the
    // roots, so text written to the wrong layout shows up as a failed comparison.
    Layouts::DefaultLayout* Layout(const char* name)
    {
        Layouts::DefaultLayout* layout =
            AddChild(name, nullptr)->get_gameObject()->AddComponent<Layouts::DefaultLayout>().Get();
        layout->bodyText = Label((std::string(name) + "Body").c_str());
        layout->bodyTexture = AddChild("Picture", nullptr)->get_gameObject()->AddComponent<UiToolkit::UITexture>().Get();
        return layout;
    }
    // An event of the bulletin's kind on Tuesday, ending the given seconds from now.
    DailyEvent* Event(DailyEvent::DailyEventBulletin* bulletin, double seconds)
    {
        // Day 2 leads to the key DayOfWeek_Tuesday in the title.
        bulletin->EventDay = 2;
        // The end is in milliseconds: 3725.5 seconds from now adds 3725500. It is fixed from the
        // clock at the time of the call, so moving the clock afterwards shortens the time left.
        // Both fields are set before Initialise takes the bulletin.
        bulletin->EndTimestamp =
            KelnetClient::KelnetTime::DateTimeToEpoch(System::DateTime::get_UtcNow(), false) + int64_t(seconds * 1000.0);
        auto* made = ScriptRuntime::New<DailyEvent>();
        made->Initialise(bulletin);
        return made;
    }
    // A label without text reads as an empty string, so tests can compare labels that were never
    // written.
    static std::string TextOf(UiToolkit::UILabel* label)
    {
        return label->get_text() ? label->get_text()->ToUtf8() : "";
    }
    // Which layouts and buttons show: default, jackpot, football, discounts, show me, close.
    std::string Shown()
    {
        std::string shown;
        using Behaviour = OrrinEngine::ScriptBehaviour*;
        // The layouts have different types, so each is converted to the common base to fit in one
        // list. The list's order fixes the order of the digits: "001001" means football and close.
        for (Behaviour layout : {Behaviour(m_Page->layoutRootDefault), Behaviour(m_Page->layoutRootJackpot),
                                 Behaviour(m_Page->layoutRootFootball), Behaviour(m_Page->layoutRootItemDiscounts)})
            shown += layout->get_gameObject()->get_activeSelf() ? "1" : "0";
        shown += m_Page->buttonShowMeRoot->get_activeSelf() ? "1" : "0";
        shown += m_Page->buttonCloseRoot->get_activeSelf() ? "1" : "0";
        return shown;
    }
    std::string Countdown()
    {
        return TextOf(m_Page->timeLeftHours) + " " + TextOf(m_Page->timeLeftMinutes) + " " +
               TextOf(m_Page->timeLeftSeconds);
    }

    Game::LocalisationManager* m_Texts = nullptr;
    Game::StoreManager* m_Store = nullptr;
    DailyEventPage* m_Page = nullptr;
};

// The countdown shows whole hours of the day, minutes and seconds, two digits each; a day is not shown, and
// past the end the parts go negative.
TEST_F(DailyEventPageTest, CountdownShowsHoursMinutesAndSeconds)
{
    LogCapture log;
    struct Case
    {
        // 3725.5 seconds are 1 hour, 2 minutes and 5.5 seconds, with the half dropped. 90061
        // seconds are a day, an hour, a minute and a second, so the hours read 01 and not 25. For
        // -7.5 the fraction is cut towards zero, which leaves -07.
        double seconds;
        const char* shown;
    } cases[] = {{3725.5, "01 02 05"}, {90061.0, "01 01 01"}, {7.0, "00 00 07"}, {-7.5, "00 00 -07"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.seconds);
        m_Page->SetData(Event(ScriptRuntime::New<DailyEvents::DailyEventFootballBonus>(), c.seconds));
        EXPECT_EQ(Countdown(), c.shown);
    }
    // The countdown runs on with the clock.
    m_Page->SetData(Event(ScriptRuntime::New<DailyEvents::DailyEventFootballBonus>(), 60.0));
    // 1000 milliseconds of 10000 ticks each make one second, so 60 seconds left become 59.
    g_DailyEventPageNowTicks += 1000LL * 10000LL;
    m_Page->Update();
    EXPECT_EQ(Countdown(), "00 00 59");
}

// Each kind's layout and buttons; the title ends with the day; a character bonus asks for the character's
// picture; a kind the page does not show logs and shows nothing; no event shows nothing either.
TEST_F(DailyEventPageTest, EachKindShowsItsLayoutAndButtons)
{
    LogCapture log;
    m_Page->SetData(Event(ScriptRuntime::New<DailyEvents::DailyEventFootballBonus>(), 100.0));
    // Football is the one kind in this test that shows a layout with the close button but without
    // "show me".
    EXPECT_EQ(Shown(), "001001");
    EXPECT_EQ(TextOf(m_Page->titleText), "DailyEvent_FootballCoins_Title DayOfWeek_Tuesday");
    EXPECT_EQ(TextOf(m_Page->layoutRootFootball->bodyText), "DailyEvent_FootballCoins_Body");

    auto* bonus = ScriptRuntime::New<DailyEvents::DailyEventCharacterBonus>();
    // The number ends up in two places: as the suffix of the title key, and padded to two digits
    // in the picture's path, Character03.
    bonus->character = 3;
    m_Page->SetData(Event(bonus, 100.0));
    EXPECT_EQ(Shown(), "100011");
    EXPECT_EQ(TextOf(m_Page->titleText), "DailyEvent_CharacterBonus_Title_3 DayOfWeek_Tuesday");
    // The picture does not load in the test, so the logged path is the proof that the page asked
    // for the right one.
    EXPECT_TRUE(log.ContainsPart("[DailyEvent] Could not load texture at: Thumbnails/Character03"));

    m_Page->SetData(Event(ScriptRuntime::New<DailyEvents::DailyEventMysteryBoxBonus>(), 100.0));
    EXPECT_EQ(Shown(), "010011");

    m_Page->SetData(Event(ScriptRuntime::New<DailyEvents::DailyEventOutfitDiscount>(), 100.0));
    // The jackpot layout and both buttons were showing just before, so this also checks that
    // SetData hides what the previous event left on.
    EXPECT_EQ(Shown(), "000000");
    EXPECT_TRUE(log.ContainsPart("[DailyEvent] Unsupported event type:OutfitDiscount"));

    m_Page->SetData(nullptr);
    EXPECT_EQ(Shown(), "000000");
    // A marker text: if Update wrote a countdown without an event, the x would be gone.
    m_Page->timeLeftSeconds->set_text(Str("x"));
    m_Page->Update();
    EXPECT_EQ(TextOf(m_Page->timeLeftSeconds), "x");
}

// An item discount: the singular body for one item, the plural with the count for three and only as many
// pictures as slots; the badge's two lines from the larger discount (0.25 on coins, 0.3 on gems give 30).
TEST_F(DailyEventPageTest, ItemDiscountFillsItsBodyPicturesAndBadge)
{
    // Goes through the JSON reader and ConvertObject instead of filling fields, so the $classname
    // entries decide the types of both the bulletin and its item set. The ids are pasted into the
    // array as they stand, so they must be valid JSON list content such as "71, 72, 73".
    const auto discount = [](const char* ids) {
        return ScriptRuntime::Cast<DailyEvents::DailyEventItemDiscount>(reinterpret_cast<System::Object*>(
            KelnetClient::KelnetClientTools::ConvertObject(Game::Json::Deserialize(Str(
                std::string("{\"$classname\": \"KelnetClient.GrumRally2.DailyEventBulletins.DailyEventItemDiscount\","
                            " \"coinDiscount\": 0.25, \"gemDiscount\": 0.3, \"itemSets\": [{\"$classname\": "
                            "\"KelnetClient.GrumRally2.DailyEventBulletins.ItemSet\", \"itemIds\": [") +
                ids + "]}]}")))));
    };
    LogCapture log;
    m_Page->SetData(Event(discount("71"), 100.0));
    // The discounts layout together with both buttons.
    EXPECT_EQ(Shown(), "000111");
    EXPECT_EQ(TextOf(m_Page->layoutRootItemDiscounts->bodyText), "DailyEvent_ItemDiscounts_Body_Singular");
    EXPECT_EQ(TextOf(m_Page->layoutRootItemDiscounts->discountLine0), "30%");
    EXPECT_EQ(TextOf(m_Page->layoutRootItemDiscounts->discountLine1), "OFF");

    // A fresh capture, so that the picture asked for by the one-item event above is not counted
    // with the next ones.
    LogCapture pictures;
    m_Page->SetData(Event(discount("71, 72, 73"), 100.0));
    EXPECT_EQ(TextOf(m_Page->layoutRootItemDiscounts->bodyText), "3 items");
    size_t asked = 0;
    // Finding the prefix at position 0 means the line starts with it; each such line adds one.
    for (const std::string& line : pictures.Messages())
        asked += line.rfind("[DailyEvent] Could not load texture at: ", 0) == 0;
    // Three items but two slots, so two pictures are asked for while the body still counts all
    // three.
    EXPECT_EQ(asked, 2u);
    // Of the three items, "show me" leads to the first one in the set.
    EXPECT_EQ(m_Page->showMeItem, m_Store->FindItemID(71));
}

// A trial whose items none fits the player's characters logs and shows only the close button, where raising
// left the page half filled.
TEST_F(DailyEventPageTest, AnItemNoCharacterFitsIsSkipped)
{
    // The only hint is an id the catalogue does not have, so the page is left with no item to
    // offer.
    auto* trial = ScriptRuntime::New<DailyEvents::DailyEventItemTrial>();
    trial->itemIdHints = ScriptRuntime::ArrayOf<int32_t>::New(1);
    (*trial->itemIdHints)[0] = 999;
    LogCapture log;
    m_Page->SetData(Event(trial, 100.0));
    // All layouts and "show me" stay hidden, and the close button remains so the player can leave
    // the page.
    EXPECT_EQ(Shown(), "000001");
    EXPECT_EQ(m_Page->showMeItem, nullptr);
    EXPECT_TRUE(log.ContainsPart("[DailyEvent] Expected Item Trial with no items compatible"));
    // The countdown is filled even though no layout shows: 100 seconds are 1 minute and 40
    // seconds.
    EXPECT_EQ(Countdown(), "00 01 40");
}

} // namespace DailyEventPageTestsLocal
