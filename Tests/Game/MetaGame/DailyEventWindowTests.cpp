#include "Game/Backend/GrumRally2/DailyEventBulletins.h"
#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/KelnetClient/KelnetTime.h"
#include "Game/Backend/Network/ConnectivityMonitor.h"
#include "Game/Backend/Network/KelnetterLink.h"
#include "Game/MetaGame/BulletinManager.h"
#include "Game/MetaGame/DailyEvent.h"
#include "Game/MetaGame/DailyEventDebugHost.h"
#include "Game/MetaGame/DailyEventManager.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Tests/Game/Shared/GameSceneTest.h"
#include "Tests/Game/Backend/KelnetTransportTest.h"
#include "Tests/ScriptApi/GUI/GUILayoutEntryPath.h"
#include "Tests/ScriptApi/GUI/GUIPlayerFrames.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The daily-event manager's developer window on the player's frames: its sections, its fields and the test
// bulletins it starts, clicked as a developer would.

namespace DailyEventWindowTestsLocal
{

using Game::DailyEvent;
using Game::DailyEventManager;
using Game::eDailyEventType;

Game::DebugBulletin* Authored(const char* name, const char* kind)
{
    auto* entry = ScriptRuntime::New<Game::DebugBulletin>();
    entry->debugName = System::String::New(name);
    entry->json = System::String::New(std::string("{\"$classname\": \"KelnetClient.GrumRally2.DailyEventBulletins.") +
                                      kind + "\"}");
    return entry;
}

class DailyEventWindowTest : public GameSceneTest, protected GUIPlayerFrames
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        StartGUI();
        // The window's state and the server clock's difference are process-wide: start from new ones.
        DailyEventManager::debugWin = nullptr;
        KelnetClient::KelnetTime::set_ServerDeltaMillis(0);
        KelnetClient::KelnetTransport::Install(&transport);
        monitor = Add<Network::ConnectivityMonitor>("Monitor");
        Add<Game::BulletinManager>("Bulletins");
        client = std::make_unique<KelnetClient::AuthenticatedKelnetter>(std::vector<std::string>{"seed:5000"});
        Network::ConnectivityMonitor::Primary = monitor->LinkKelnetter(client.get());
        events = Add<DailyEventManager>("DailyEvents");
        host = Add<Game::DailyEventDebugHost>("DailyEventDebug");
        events->debugBulletins = ScriptRuntime::ArrayOf<Game::DebugBulletin*>::New(2);
        (*events->debugBulletins)[0] = Authored("Football", "DailyEventFootballBonus");
        (*events->debugBulletins)[1] = Authored("Jackpot", "DailyEventMysteryBoxBonus");
        Step(1);
    }
    void TearDown() override
    {
        StopGUI();
        DailyEventManager::debugWin = nullptr;
        Network::ConnectivityMonitor::Primary = nullptr;
        GameSceneTest::TearDown();
        client.reset();
        KelnetClient::KelnetTransport::Install(nullptr);
    }

    // The window's layout entry at this path of group indices, or null when the window was not laid out.
    static OrrinEngine::GUILayoutEntry* Entry(const std::vector<int>& path)
    {
        return WindowLayoutEntry(DailyEventManager::kDebugWindowId, path);
    }
    // A click on the control at this path, at these fractions of its width and height.
    void ClickEntry(const std::vector<int>& path, float alongX = 0.5f, float alongY = 0.5f)
    {
        OrrinEngine::GUILayoutEntry* entry = Entry(path);
        ASSERT_NE(entry, nullptr) << "no control at that place in the window";
        const OrrinEngine::Rect rect = entry->rect;
        const OrrinEngine::Rect window = DailyEventManager::get_debugWin()->window;
        Click(window.get_x() + rect.get_x() + rect.get_width() * alongX,
              window.get_y() + rect.get_y() + rect.get_height() * alongY);
        PlayerFrame();
    }

    RecordingKelnetTransport transport;
    std::unique_ptr<KelnetClient::AuthenticatedKelnetter> client;
    Network::ConnectivityMonitor* monitor = nullptr;
    DailyEventManager* events = nullptr;
    Game::DailyEventDebugHost* host = nullptr;
};

// Top level: the title row, a space, the event lines, a space, the server section's row and box, the client
// section's row (and box). Opening the client section closes the server one; its grid picks the second
// authored bulletin, the day field keeps at most 6, text that is no number leaves the expiry, and "Test Debug
// Bulletin" starts that bulletin as the current event, which "End Current event" ends. "Close" hides the window.
TEST_F(DailyEventWindowTest, TheWindowStartsAndEndsAnAuthoredBulletinAndCloses)
{
    LogCapture log;
    host->ToggleWindow();
    PlayerFrame();
    PlayerFrame();
    ASSERT_NE(Entry({5, 3}), nullptr) << "the server section is open at first";
    EXPECT_EQ(Entry({7}), nullptr) << "the client section is closed at first";

    ClickEntry({6, 0});
    Game::DailyEventDebugWindow* win = DailyEventManager::get_debugWin();
    EXPECT_TRUE(win->expandClientBulletins);
    EXPECT_FALSE(win->expandServerBulletins);
    ASSERT_NE(Entry({6, 3}), nullptr) << "the client box follows the two section rows";

    ClickEntry({6, 0}, 0.75f);
    EXPECT_EQ(win->selectedBulletin, 1);

    ClickEntry({6, 2, 0});
    Type("", {kKeyBackspace});
    EXPECT_EQ(win->dayOfWeek, 0) << "an empty field is no number";
    Type("9");
    EXPECT_EQ(win->dayOfWeek, 6);

    ClickEntry({6, 1, 1});
    Type("x");
    EXPECT_FLOAT_EQ(win->expiryTimeMinutes, 5);
    Type("", {kKeyBackspace, kKeyBackspace, kKeyBackspace});
    Type("2.5");
    EXPECT_FLOAT_EQ(win->expiryTimeMinutes, 2.5f);

    ClickEntry({6, 3});
    DailyEvent* running = events->get_currentEvent();
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->type, eDailyEventType::MysteryBoxBonus);
    EXPECT_EQ(running->get_dayOfWeek(), 6);
    EXPECT_NEAR(running->get_secondsLeft(), 150, 2);
    EXPECT_EQ(running->bulletin->Identifier->ToUtf8().rfind("Test Bulletin:", 0), 0u);
    EXPECT_TRUE(log.ContainsPart("[DailyEvent] Triggering debug event"));

    // With an event the lines are its kind, its end and the button that ends it.
    ClickEntry({4});
    EXPECT_EQ(events->get_currentEvent(), nullptr);
    EXPECT_TRUE(log.ContainsPart("[DailyEvent] Event ended: MysteryBoxBonus"));

    ClickEntry({0, 1});
    EXPECT_FALSE(win->show);
    EXPECT_TRUE(log.Errors().empty()) << (log.Errors().empty() ? "" : log.Errors().front());
}

// The server section's grid names the backend's debug documents, two to a row; the download asks for the
// chosen one.
TEST_F(DailyEventWindowTest, TheServerSectionDownloadsTheChosenDebugDocument)
{
    host->ToggleWindow();
    PlayerFrame();
    PlayerFrame();
    // The grid's first row is the first quarter of its height.
    ClickEntry({5, 0}, 0.75f, 0.125f);
    EXPECT_EQ(DailyEventManager::get_debugWin()->selectedBulletin, 1);
    const size_t before = transport.calls.size();
    ClickEntry({5, 3});
    ASSERT_EQ(transport.calls.size(), before + 1);
    const std::string& body = transport.calls.back().body;
    EXPECT_NE(body.find("KelnetClient.Bulletin.Core.GetDebugBulletins"), std::string::npos) << body;
    EXPECT_NE(body.find("\"DE_TempTricorn\""), std::string::npos) << body;
}

}
