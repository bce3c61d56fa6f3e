#pragma once

#include <memory>

#include "Game/Backend/GrumRally2/DailyEventBulletins.h"
#include "Game/Backend/KelnetClient/KelnetTime.h"
#include "Game/MetaGame/DailyEvent.h"
#include "Game/MetaGame/DailyEventDebugHost.h"
#include "Game/MetaGame/DailyEventManager.h"
#include "Tests/Game/Shared/GameGUIPictureScenes.h"

// The daily-event manager's developer window drawn by the immediate-mode GUI in the default skin with a dynamic
// font, on the device of a fixture (GUIPictureDevice.h).
template <typename OpenedDevice>
class DailyEventWindowScenes : public GameGUIPictureScenes<OpenedDevice, 340, 400>
{
protected:
    void SetUp() override
    {
        GameGUIPictureScenes<OpenedDevice, 340, 400>::SetUp();
        if (this->HasFatalFailure())
            return;
        Game::DailyEventManager::debugWin = nullptr;
        KelnetClient::KelnetTime::set_ServerDeltaMillis(0);
        events = this->template Add<Game::DailyEventManager>("DailyEvents");
        host = this->template Add<Game::DailyEventDebugHost>("DailyEventDebug");
    }
    void TearDown() override
    {
        Game::DailyEventManager::debugWin = nullptr;
        GameGUIPictureScenes<OpenedDevice, 340, 400>::TearDown();
    }

    // The window at (10, 10), 320 wide and as tall as its controls: "Daily Event Manager" and "Close", the
    // football event ending at 13:05:09 ("CurrentEvent: FootballCoinBonus", "Expires: 13:5:9", "End Current
    // event"), the open server section (its "+" and title, a box with the eight document names two to a row, the
    // first chosen, "Expiry in minutes" with 5, the day field with 0, "Download Bulletin From server"), then the
    // client section's "+" and title ("daily-event-window-gles3").
    ImageRGBA8 DrawWindowWithAnEventScene()
    {
        auto* bulletin = ScriptRuntime::New<KelnetClient::GrumRally2::DailyEventBulletins::DailyEventFootballBonus>();
        bulletin->EndTimestamp =
            KelnetClient::KelnetTime::DateTimeToEpoch(System::DateTime(2026, 3, 1, 13, 5, 9), false);
        auto* running = ScriptRuntime::New<Game::DailyEvent>();
        running->Initialise(bulletin);
        events->set_currentEvent(running);
        host->ToggleWindow();
        return this->LaidOutPicture();
    }

    Game::DailyEventManager* events = nullptr;
    Game::DailyEventDebugHost* host = nullptr;
};
