// First: the engine log's LogString macro would rewrite the class's LogString.
#include "UiToolkit/DORUDebug.h"

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/ScriptBindings/ScriptApplication.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/GizmoCapture.h"
#include "Tests/ScriptApi/BindingTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/UiToolkit/UiToolkitSceneTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using OrrinEngine::Vector3;
using UiToolkit::DORUDebug;

// The debug output's state is static: each test starts playing, with no lines, no flag and no instance.
class DORUDebugTest : public UiToolkitSceneTest
{
protected:
    void SetUp() override
    {
        UiToolkitSceneTest::SetUp();
        SetScriptIsPlaying(true);
        Reset();
    }
    void TearDown() override
    {
        Reset();
        SetScriptIsPlaying(true);
        UiToolkitSceneTest::TearDown();
    }
    static void Reset()
    {
        DORUDebug::Clear();
        DORUDebug::mRayDebug = false;
        while (ScriptRuntime::Ref<OrrinEngine::GameObject> go = FindDebugObject())
            OrrinEngine::Object::DestroyImmediate(go.Get());
    }
    static ScriptRuntime::Ref<OrrinEngine::GameObject> FindDebugObject()
    {
        return OrrinEngine::GameObject::Find(System::String::New("_DORU Debug"));
    }
    static std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        for (int32_t i = 0; i < DORUDebug::mLines->get_Count(); ++i)
            lines.push_back(DORUDebug::mLines->get_Item(i)->ToUtf8());
        return lines;
    }
    static ScriptRuntime::ArrayOf<System::Object*>* Objects(const std::vector<const char*>& texts)
    {
        auto* objects = ScriptRuntime::ArrayOf<System::Object*>::New(int32_t(texts.size()));
        for (size_t i = 0; i < texts.size(); ++i)
            objects->Data()[i] =
                texts[i] != nullptr ? reinterpret_cast<System::Object*>(System::String::New(texts[i])) : nullptr;
        return objects;
    }
};

// While playing the list keeps the last 21 lines, oldest first, and the first line makes the one instance; outside
// play the lines go to the engine's log and the list is left alone.
TEST_F(DORUDebugTest, LinesAreBoundedAndGoToTheLogOutsidePlay)
{
    std::vector<std::string> expected;
    for (int i = 0; i < 25; ++i)
    {
        (DORUDebug::LogString)(System::String::New(std::to_string(i)));
        if (i >= 4)
            expected.push_back(std::to_string(i));
    }
    EXPECT_EQ(Lines(), expected);
    ScriptRuntime::Ref<OrrinEngine::GameObject> instance = FindDebugObject();
    ASSERT_TRUE(instance);
    EXPECT_EQ(DORUDebug::mInstance->get_gameObject(), instance.Get());

    SetScriptIsPlaying(false);
    LogCapture log;
    (DORUDebug::LogString)(System::String::New("to the log"));
    EXPECT_TRUE(log.Contains("to the log"));
    EXPECT_EQ(Lines(), expected);
    DORUDebug::Clear();
    EXPECT_TRUE(Lines().empty());
}

// Log joins the objects' texts with a comma and a blank; a missing list or element raises and logs nothing.
TEST_F(DORUDebugTest, LogJoinsTheTextsOfItsObjects)
{
    const struct
    {
        std::vector<const char*> texts;
        const char* line;
    } cases[] = {{{"A", "B", "C"}, "A, B, C"}, {{"A"}, "A"}, {{}, ""}};
    for (const auto& c : cases)
    {
        DORUDebug::Log(Objects(c.texts));
        EXPECT_EQ(Lines().back(), c.line);
    }
    const size_t count = Lines().size();
    EXPECT_EQ(RaisedClass([] { DORUDebug::Log(nullptr); }), "System.NullReferenceException");
    EXPECT_EQ(RaisedClass([] { DORUDebug::Log(Objects({"A", nullptr})); }), "System.NullReferenceException");
    EXPECT_EQ(Lines().size(), count);
}

// The raycast flag changes only while playing; switching it on makes the instance once.
TEST_F(DORUDebugTest, TheRaycastFlagMakesOneInstanceWhilePlaying)
{
    SetScriptIsPlaying(false);
    DORUDebug::set_debugRaycast(true);
    EXPECT_FALSE(DORUDebug::get_debugRaycast());
    EXPECT_FALSE(FindDebugObject());

    SetScriptIsPlaying(true);
    DORUDebug::set_debugRaycast(true);
    EXPECT_TRUE(DORUDebug::get_debugRaycast());
    ScriptRuntime::Ref<OrrinEngine::GameObject> first = FindDebugObject();
    ASSERT_TRUE(first);
    DORUDebug::set_debugRaycast(true);
    OrrinEngine::Object::DestroyImmediate(first.Get());
    EXPECT_FALSE(FindDebugObject()); // there was only the one
    DORUDebug::set_debugRaycast(false);
    EXPECT_FALSE(DORUDebug::get_debugRaycast());
    EXPECT_FALSE(FindDebugObject());
    // A destroyed instance is made again by the next switch on.
    DORUDebug::set_debugRaycast(true);
    EXPECT_TRUE(FindDebugObject());
}

// Bounds are drawn as their rectangle in the plane of their centre, in red; their depth is ignored.
TEST_F(DORUDebugTest, BoundsAreDrawnAsARectangleAtTheirCentresDepth)
{
    OrrinEngine::GizmoCapture::Begin();
    DORUDebug::DrawBounds(OrrinEngine::Bounds(Vector3(1, 2, 3), Vector3(2, 2, 10)));
    OrrinEngine::GizmoCapture::End();
    ASSERT_EQ(OrrinEngine::GizmoCapture::get_count(), 4);
    const Vector3 expected[4][2] = {{Vector3(0, 1, 3), Vector3(2, 1, 3)},
                                    {Vector3(0, 1, 3), Vector3(0, 3, 3)},
                                    {Vector3(2, 1, 3), Vector3(2, 3, 3)},
                                    {Vector3(0, 3, 3), Vector3(2, 3, 3)}};
    for (int i = 0; i < 4; ++i)
    {
        const OrrinEngine::GizmoLine line = OrrinEngine::GizmoCapture::GetLine(i);
        EXPECT_EQ(line.from, expected[i][0]) << i;
        EXPECT_EQ(line.to, expected[i][1]) << i;
        EXPECT_EQ(line.color.r, 1.0f);
        EXPECT_EQ(line.color.g, 0.0f);
    }
}
} // namespace
