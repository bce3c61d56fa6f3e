#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Runtime/ScriptBindings/BindingRegistration.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/UI/UIBindings.h"
#include "ScriptApi/Canvas/Canvas.h"
#include "ScriptApi/Canvas/CanvasUpdateRegistry.h"
#include "ScriptApi/Canvas/RectTransform.h"
#include "Tests/Runtime/UI/CanvasTestSupport.h"
#include "Tests/ScriptApi/BindingTestSupport.h"

namespace RegistryTest
{
ScriptRuntime::Image* Image();

using OrrinEngine::UI::CanvasUpdate;
using OrrinEngine::UI::CanvasUpdateRegistry;

// Records each stage it is rebuilt in as "<name>:<stage>"; the hook lets a test act inside a rebuild.
class QueuedElement : public System::Object, public OrrinEngine::UI::ICanvasElement
{
    SCRIPT_CLASS(QueuedElement)
public:
    QueuedElement() {}
    void Rebuild(CanvasUpdate stage)
    {
        s_Log.push_back(m_Name + ":" + std::to_string(int(stage)));
        if (s_Hook)
            s_Hook(this, stage);
    }
    OrrinEngine::Transform* get_transform() { return m_Transform; }
    bool IsDestroyed() { return m_Destroyed; }

    OrrinEngine::Transform* m_Transform = nullptr;
    bool m_Destroyed = false;
    std::string m_Name;

    static inline std::vector<std::string> s_Log;
    static inline void (*s_Hook)(QueuedElement* self, CanvasUpdate stage) = nullptr;
};

namespace
{
void Populate()
{
    ScriptRuntime::ClassOf<QueuedElement>();
}
} // namespace
SCRIPT_DEFINE_IMAGE(Image, "RegistryTest.dll", Populate)
} // namespace RegistryTest

SCRIPT_DEFINE_CLASS(RegistryTest::QueuedElement, System::Object, "RegistryTest", "QueuedElement", RegistryTest::Image)
{
    using RegistryTest::QueuedElement;
    builder.Implements<OrrinEngine::UI::ICanvasElement>();
    builder.Field<&QueuedElement::m_Transform>("m_Transform");
    builder.Field<&QueuedElement::m_Destroyed>("m_Destroyed");
    builder.Method<&QueuedElement::Rebuild>("Rebuild");
    builder.Method<&QueuedElement::get_transform>("get_transform");
    builder.Method<&QueuedElement::IsDestroyed>("IsDestroyed");
}

namespace
{
using RegistryTest::QueuedElement;
using OrrinEngine::UI::CanvasUpdateRegistry;
using Strings = std::vector<std::string>;

class CanvasUpdateRegistryTest : public BindingTest
{
protected:
    void SetUp() override
    {
        BindingTest::SetUp();
        RegisterObjectBindings();
        RegisterComponentBindings();
        RegisterTransformBindings();
        RegisterTransformHierarchyBindings();
        RegisterUIBindings();
        m_World = std::make_unique<CanvasWorld>();
        ForgetRegistry();
        QueuedElement::s_Log.clear();
        QueuedElement::s_Hook = nullptr;
    }
    void TearDown() override
    {
        ForgetRegistry();
        QueuedElement::s_Hook = nullptr;
        m_World->Clear();
        m_World.reset();
        BindingTest::TearDown();
    }
    static QueuedElement* Element(const char* name, OrrinEngine::Transform* transform = nullptr)
    {
        auto* element = ScriptRuntime::New<QueuedElement>();
        element->m_Name = name;
        element->m_Transform = transform;
        return element;
    }
    OrrinEngine::RectTransform* Rect(const char* name, OrrinEngine::RectTransform* parent = nullptr)
    {
        UI::RectTransform* rect = m_World->MakeRect(
            name, parent ? ScriptingObjectToNative<UI::RectTransform>(parent) : nullptr);
        auto* wrapper = ScriptRuntime::New<OrrinEngine::RectTransform>();
        AttachScriptingWrapper(wrapper, rect);
        return wrapper;
    }
    // Each test starts a runtime of its own: the registry and its subscription begin again with it.
    static void ForgetRegistry()
    {
        CanvasUpdateRegistry::s_Instance = nullptr;
        OrrinEngine::Canvas::willRenderCanvases = nullptr;
    }
    // The will-render event, as the canvas hook raises it.
    static void Update() { OrrinEngine::Canvas::SendWillRenderCanvases(); }

    std::unique_ptr<CanvasWorld> m_World;
};

// An element queued twice in one frame is rebuilt once per stage, layout stages first, and the queues are empty
// afterwards.
TEST_F(CanvasUpdateRegistryTest, TwiceQueuedElementsRebuildOncePerStage)
{
    QueuedElement* element = Element("A");
    for (int i = 0; i < 2; ++i)
    {
        CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(element);
        CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(element);
    }
    Update();
    EXPECT_EQ(QueuedElement::s_Log, (Strings{"A:0", "A:1", "A:2", "A:3", "A:4"}));
    QueuedElement::s_Log.clear();
    Update();
    EXPECT_TRUE(QueuedElement::s_Log.empty());
}

// Outer elements rebuild before inner ones in every layout stage, whatever the order they were queued in; an
// element queued during Layout joins that stage and the next, not the one before.
TEST_F(CanvasUpdateRegistryTest, LayoutQueueRunsOuterFirstAndTakesLateComers)
{
    OrrinEngine::RectTransform* root = Rect("Root");
    OrrinEngine::RectTransform* middle = Rect("Middle", root);
    OrrinEngine::RectTransform* leaf = Rect("Leaf", middle);
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(Element("leaf", leaf));
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(Element("root", root));
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(Element("middle", middle));
    static QueuedElement* s_Late = nullptr;
    s_Late = Element("late");
    QueuedElement::s_Hook = [](QueuedElement* self, OrrinEngine::UI::CanvasUpdate stage) {
        if (stage == OrrinEngine::UI::CanvasUpdate::Layout && self->m_Name == "root")
            CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(s_Late);
        EXPECT_TRUE(CanvasUpdateRegistry::IsRebuildingLayout());
    };
    Update();
    s_Late = nullptr;
    EXPECT_EQ(QueuedElement::s_Log, (Strings{"root:0", "middle:0", "leaf:0", "root:1", "middle:1", "leaf:1", "late:1",
                                             "root:2", "middle:2", "leaf:2", "late:2"}));
    EXPECT_FALSE(CanvasUpdateRegistry::IsRebuildingLayout());
}

// During the graphic stages an element cannot queue itself again or leave the queue: both log, nothing is
// queued for the next frame, and its other stage still runs.
TEST_F(CanvasUpdateRegistryTest, GraphicStagesRefuseChangesToTheirQueue)
{
    QueuedElement* element = Element("A");
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(element);
    QueuedElement::s_Hook = [](QueuedElement* self, OrrinEngine::UI::CanvasUpdate stage) {
        if (stage != OrrinEngine::UI::CanvasUpdate::PreRender)
            return;
        CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(self);
        CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(self);
    };
    LogCapture log;
    Update();
    EXPECT_EQ(QueuedElement::s_Log, (Strings{"A:3", "A:4"}));
    EXPECT_EQ(log.Count("Trying to add RegistryTest.QueuedElement for graphic rebuild while we are already inside a "
                        "graphic rebuild loop. This is not supported."),
              1);
    EXPECT_EQ(log.Count("Trying to remove RegistryTest.QueuedElement from rebuild list while we are already inside "
                        "a rebuild loop. This is not supported."),
              1);
    QueuedElement::s_Log.clear();
    Update();
    EXPECT_TRUE(QueuedElement::s_Log.empty());
}

// A destroyed element is swept before the update (the last element takes its place); one that throws is logged
// and the others still rebuild.
TEST_F(CanvasUpdateRegistryTest, DestroyedElementsAreSweptAndThrowsAreContained)
{
    QueuedElement* gone = Element("gone");
    gone->m_Destroyed = true;
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(gone);
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(Element("thrower"));
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(Element("after"));
    QueuedElement::s_Hook = [](QueuedElement* self, OrrinEngine::UI::CanvasUpdate) {
        if (self->m_Name == "thrower")
            ScriptRuntime::RaiseInvalidOperationException("boom");
    };
    LogCapture log;
    Update();
    EXPECT_EQ(QueuedElement::s_Log, (Strings{"after:3", "thrower:3", "after:4", "thrower:4"}));
    EXPECT_EQ(log.Count("boom"), 2);
}
} // namespace
