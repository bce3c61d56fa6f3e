#pragma once

#include "Game/Developer/InstantiateTester.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Game/Shared/GameGUIPictureScenes.h"

// The Instantiate Tester's window drawn by the immediate-mode GUI in the default skin with a dynamic font, on the
// device of a fixture (GUIPictureDevice.h), on a 320 x 240 screen.
template <typename OpenedDevice>
class InstantiateTesterScenes : public GameGUIPictureScenes<OpenedDevice, 320, 240>
{
    using Base = GameGUIPictureScenes<OpenedDevice, 320, 240>;

protected:
    void SetUp() override
    {
        Base::SetUp();
        if (this->HasFatalFailure())
            return;
        tester = this->template Add<Game::InstantiateTester>("Tester");
        Game::InstantiateTester::debugWindow = OrrinEngine::Rect(10, 10, 300, 0);
    }

    // The window at (10, 10), 300 wide and as tall as its controls: the title "Instantiate Tester" centred in the
    // frame's top, then the distance (0 without a hero), "Spawn Rate Per Second:", the rate slider with its thumb
    // a quarter of the way along (250 of 1000), the rate field showing 250, "Spawn Object: All", the object slider
    // at its left end (-1 of -1..0), and the buttons "Destroy Generated (0)" and "Close"
    // ("instantiate-tester-window-gles3").
    ImageRGBA8 DrawTheTestersWindowScene()
    {
        tester->objects->Add(this->AddChild("Red", nullptr)->get_gameObject().Get());
        tester->spawnRate = 250;
        tester->showWindow = true;
        return this->LaidOutPicture();
    }

    Game::InstantiateTester* tester = nullptr;
};
