#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "ScriptApi/Core/Behaviour.h"
#include "Tests/Support/ScriptImageChecks.h"

#include <algorithm>

// A game class that misses a field or an entry point's form fails only when a scene first holds it, so the
// whole game assembly is checked here.
TEST_F(GameSceneTest, EveryGameBehaviourClassIsComplete)
{
    std::vector<ScriptRuntime::Class*> classes = ReadyEveryScriptClass();
    std::erase_if(classes, [](ScriptRuntime::Class* klass) { return klass->image != Game::GetScriptImage(); });
    EXPECT_GT(classes.size(), 50u);
    EXPECT_GT(ExpectEveryBehaviourClassComplete(classes, {ScriptRuntime::ClassOf<OrrinEngine::ScriptBehaviour>(),
                                                          ScriptRuntime::ClassOf<OrrinEngine::ScriptableObject>()}),
              20);
}
