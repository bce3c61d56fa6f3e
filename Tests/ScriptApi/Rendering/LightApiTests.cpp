/*
 * Checks that a light's script object reads and writes the engine light behind it, and raises once
 * that light is destroyed. The fixture registers the class and its bindings first; its helper then
 * makes a light and keeps the native pointer, so a test can compare both sides.
 */
#include <string>

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightBindings.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Rendering/Light.h"
#include "Tests/ScriptApi/Core/CoreTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"

namespace
{
class LightApiTest : public CoreApiTest
{
protected:
    void SetUp() override
    {
        CoreApiTest::SetUp();
        RegisterTestClasses<Light>();
        RegisterLightBindings();
    }

    OrrinEngine::Light* MakeLight()
    {
        Orrin::GameObject* g = CreateGameObjectWithTransform("Lamp", true);
        m_Native = static_cast<::Light*>(AddComponentToGameObject(g, ::Light::kClassID));
        return reinterpret_cast<OrrinEngine::Light*>(GetOrCreateScriptingWrapper(m_Native));
    }

    ::Light* m_Native = nullptr;
};

// Colour and intensity from script reach the engine light and its derived colour; intensity is clamped.
TEST_F(LightApiTest, ColorAndIntensityReachTheEngineLight)
{
    OrrinEngine::Light* light = MakeLight();
    EXPECT_EQ(ScriptRuntime::ToUtf8(light->GetType()->get_FullName()), "OrrinEngine.Light");
    light->set_color(OrrinEngine::Color(0.25f, 0.5f, 1, 1));
    light->set_intensity(2);
    // Colour (0.25, 0.5, 1, 1) times intensity 2 gives (0.5, 1, 2, 2): alpha is scaled too, and
    // nothing is capped at 1.
    EXPECT_EQ(m_Native->GetFinalColor(), ColorRGBAf(0.5f, 1, 2, 2));
    // The colour read back is the one that was set, without the intensity.
    const OrrinEngine::Color back = light->get_color();
    EXPECT_EQ(back.r, 0.25f);
    EXPECT_EQ(back.b, 1.0f);
    // Pairs of the value set and the value expected: 12 drops to 8, -1 rises to 0, and 0.5 passes
    // unchanged.
    const float cases[][2] = {{12, 8}, {-1, 0}, {0.5f, 0.5f}};
    for (const auto& c : cases)
    {
        light->set_intensity(c[0]);
        EXPECT_EQ(light->get_intensity(), c[1]);
    }
}

// A destroyed light raises the null-reference exception instead of reaching freed memory.
TEST_F(LightApiTest, DestroyedLightRaises)
{
    OrrinEngine::Light* light = MakeLight();
    {
        // Captures log output only while the light is being destroyed.
        LogCapture quiet;
        DestroyObjectImmediately(m_Native);
    }
    EXPECT_EQ(RaisedClass([&] { light->get_intensity(); }), "System.NullReferenceException");
    EXPECT_EQ(RaisedClass([&] { light->set_color(OrrinEngine::Color(1, 1, 1, 1)); }), "System.NullReferenceException");
}
} // namespace
