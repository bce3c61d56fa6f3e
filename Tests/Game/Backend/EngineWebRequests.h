#pragma once

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Player/EngineModules.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "Tests/Game/Shared/GameSceneTest.h"
#include "Tests/ScriptApi/BindingTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"

#include <memory>

// The engine's web requests for a test of the backend's queue: their internal calls, and the script manager whose
// common classes they answer in (the byte array of a body), unless one is there already.
class EngineWebRequests
{
public:
    EngineWebRequests()
    {
        RegisterAllInternalCalls();
        if (GetScriptingManagerPtr() != nullptr)
            return;
        RegisterTestClasses<ScriptingManager>();
        m_Manager = CreateObjectFromCode<ScriptingManager>();
        m_Manager->SetAssemblyNames({OrrinEngine::GetScriptImage()->name});
        // Classes the engine assembly does not have in this program are logged once each.
        LogCapture quiet;
        m_Manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    ~EngineWebRequests()
    {
        if (m_Manager != nullptr)
            DestroyObjectNow(m_Manager);
    }
    EngineWebRequests(const EngineWebRequests&) = delete;
    EngineWebRequests& operator=(const EngineWebRequests&) = delete;

private:
    ScriptingManager* m_Manager = nullptr;
};

// A game scene whose backend queue, a component there as in the game's levels, sends engine web requests.
class EngineWebRequestTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        m_Web = std::make_unique<EngineWebRequests>();
    }
    void TearDown() override
    {
        m_Web.reset();
        GameSceneTest::TearDown();
    }

private:
    std::unique_ptr<EngineWebRequests> m_Web;
};
