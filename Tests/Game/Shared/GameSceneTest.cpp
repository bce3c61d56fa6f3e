#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/GameImage.h"
#include "Platform/Host/PreferencesStore.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/VirtualClock.h"

#include <cstring>

namespace
{
double GameSceneRealTime(void*)
{
    return VirtualClock::Time();
}
}

void GameSceneTest::SetUp()
{
    if (m_TestImage != nullptr)
        SetUpWithImages({Game::GetScriptImage(), m_TestImage});
    else
        SetUpWithImages({Game::GetScriptImage()});
    ASSERT_TRUE(GetPreferencesStore().Open(m_Folder / "prefs"));
    GetPreferencesStore().DeleteAll();
    TimeManager::SetRealtimeClock(&GameSceneRealTime, nullptr);
    RegisterTestClasses<TimeManager>();
    m_Time = CreateObjectFromCode<TimeManager>();
    SetManagerInSlot(kTimeManagerSlot, m_Time);
    // The first frame after a load and the resynchronised one after it take fixed steps; tests start after them
    // so that each frame's delta is its step.
    m_Time->Update();
    m_Time->Update();
}

void GameSceneTest::TearDown()
{
    SetManagerInSlot(kTimeManagerSlot, nullptr);
    DestroyObjectNow(m_Time);
    TimeManager::SetRealtimeClock(nullptr, nullptr);
    // Children the components destroyed themselves are gone already; the rest go before their parents do.
    for (auto it = m_Children.rbegin(); it != m_Children.rend(); ++it)
        if (auto* gameObject = static_cast<Orrin::GameObject*>(Object::IDToPointer(*it)))
            DestroyObjectImmediately(gameObject);
    BehaviourFrameTest::TearDown();
    GetPreferencesStore().DeleteAll();
    GetPreferencesStore().Open("");
}

void GameSceneTest::Mark(const char* pass)
{
    // The clock has moved on; the time manager takes the new frame before the behaviours run.
    if (std::strcmp(pass, "Fixed") == 0)
        m_Time->Update();
}

OrrinEngine::Transform* GameSceneTest::AddChild(const char* name, OrrinEngine::Transform* parent)
{
    Orrin::GameObject* gameObject = CreateGameObjectWithTransform(name, true);
    m_Children.push_back(gameObject->GetInstanceID());
    auto* transform = reinterpret_cast<OrrinEngine::Transform*>(
        GetOrCreateScriptingWrapper(gameObject->GetTransformComponent()));
    if (parent)
        transform->set_parent(parent);
    return transform;
}

ScriptBehaviour* GameSceneTest::AddInactive(const char* name, ScriptRuntime::Class* klass)
{
    Orrin::GameObject* gameObject = CreateGameObjectWithTransform(name, false);
    m_Children.push_back(gameObject->GetInstanceID());
    auto* behaviour = static_cast<ScriptBehaviour*>(AddComponentToGameObject(gameObject, ScriptBehaviour::kClassID));
    behaviour->SetScriptFromClass(klass);
    return behaviour;
}

std::string GameSceneTest::StoredText(const char* key)
{
    PreferencesStore fresh;
    if (!fresh.Open(m_Folder / "prefs") || !fresh.HasKey(key))
        return "";
    return fresh.GetString(key, "");
}
