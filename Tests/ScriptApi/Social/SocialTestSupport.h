#pragma once

#include <string>
#include <thread>
#include <vector>

#include "Platform/Services/ScriptedSocialHost.h"
#include "Tests/ScriptApi/Core/CoreTestSupport.h"

// The script social platform over the engine's social service, which asks a scripted host that completes on its
// own thread. Frame() is the player loop's end-of-frame delivery; every script callback the tests make notes
// what it got and the thread it ran on.
class SocialPlatformTest : public CoreApiTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // One end of frame: at most one result reaches the scripts.
    void Frame();
    // Moves the host's clock, then delivers frames until the queue is empty; how many frames delivered something.
    int AdvanceAndDeliver(double seconds);
    size_t Queued() const;

    bool AllOnMainThread() const;

    ScriptedSocialHost m_Host;

public:
    // What the callbacks saw, in order, with the thread each ran on.
    static std::vector<std::string>& Seen();
    static std::vector<std::thread::id>& SeenThreads();
    static void Note(const std::string& what);
};

// A 2-pixel-wide picture of the height, as PNG bytes: the heights tell pictures apart once they are textures.
std::vector<uint8_t> SocialTestPhoto(uint32_t height);
