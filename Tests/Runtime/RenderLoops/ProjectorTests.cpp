#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Runtime/RenderLoops/Projector.h"
#include "Runtime/Serialize/FieldNameConversion.h"
#include "Tests/Support/ObjectTestSupport.h"

namespace
{
class ProjectorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestClasses<Projector>();
        projector = CreateObjectFromCode<Projector>();
        projector->Reset();
    }
    void TearDown() override { DestroyObjectNow(projector); }

    Projector* projector = nullptr;
};

// The planes keep a gap of 0.01 in either mode (keeping the side far was on for an orthographic projector), and
// sizes near zero move away from it with their sign.
TEST_F(ProjectorTest, ConsistencyClamps)
{
    struct Case
    {
        const char* name;
        bool orthographic;
        float nearPlane, farPlane, fov, size;
        float expectedNear, expectedFar, expectedFov, expectedSize;
    };
    const Case cases[] = {
        {"orthographic, far just beyond", true, 5.0f, 5.005f, 60, 10, 5.0f, 5.01f, 60, 10},
        {"orthographic, far just before", true, 5.0f, 4.995f, 60, 10, 5.0f, 4.99f, 60, 10},
        {"orthographic, wide apart", true, 5.0f, 1.0f, 60, 10, 5.0f, 1.0f, 60, 10},
        {"perspective, near 0", false, 0.0f, 0.0f, 60, 10, 0.01f, 0.02f, 60, 10},
        {"perspective, far before near", false, 2.0f, 1.0f, 60, 10, 2.0f, 2.01f, 60, 10},
        {"tiny sizes", false, 1.0f, 10.0f, 1e-9f, -1e-9f, 1.0f, 10.0f, 1e-8f, -1e-8f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        projector->m_Orthographic = c.orthographic;
        projector->m_NearClipPlane = c.nearPlane;
        projector->m_FarClipPlane = c.farPlane;
        projector->m_FieldOfView = c.fov;
        projector->m_OrthographicSize = c.size;
        projector->CheckConsistency();
        EXPECT_FLOAT_EQ(projector->m_NearClipPlane, c.expectedNear);
        EXPECT_FLOAT_EQ(projector->m_FarClipPlane, c.expectedFar);
        EXPECT_FLOAT_EQ(projector->m_FieldOfView, c.expectedFov);
        EXPECT_FLOAT_EQ(projector->m_OrthographicSize, c.expectedSize);
    }
}

// Without a material a projector registers after the opaque objects.
TEST_F(ProjectorTest, QueueWithoutMaterial)
{
    EXPECT_EQ(projector->GetRegistrationQueue(), 2501);
}

// The orthographic projection maps the volume's half sizes to 1 and its depth range to [-1, 1].
TEST_F(ProjectorTest, OrthographicProjection)
{
    projector->m_Orthographic = true;
    projector->m_OrthographicSize = 2.0f;
    projector->m_AspectRatio = 2.0f;
    projector->m_NearClipPlane = 1.0f;
    projector->m_FarClipPlane = 3.0f;
    const Matrix4x4f m = projector->GetProjectorProjectionMatrix();
    EXPECT_FLOAT_EQ(m.Get(0, 0), 0.25f);
    EXPECT_FLOAT_EQ(m.Get(1, 1), 0.5f);
    EXPECT_FLOAT_EQ(m.Get(2, 2), -1.0f);
    EXPECT_FLOAT_EQ(m.Get(2, 3), -2.0f);
    EXPECT_FLOAT_EQ(m.Get(3, 3), 1.0f);
    EXPECT_FLOAT_EQ(m.Get(3, 2), 0.0f);
}

// Data saved under the old orthographic names is read into the current fields.
TEST_F(ProjectorTest, OldFieldNamesAreConverted)
{
    Projector::InitializeClass();
    const FieldNameConversionTable* table = GetFieldNameConversionTable();
    ASSERT_NE(table, nullptr);
    const auto formerNames = [&](const char* current) {
        auto it = table->find({"Projector", current});
        return it != table->end() ? std::vector<std::string>(it->second.begin(), it->second.end())
                                  : std::vector<std::string>();
    };
    EXPECT_EQ(formerNames("m_Orthographic"), std::vector<std::string>{"m_IsOrthoGraphic"});
    EXPECT_EQ(formerNames("m_OrthographicSize"), std::vector<std::string>{"m_OrthoGraphicSize"});
}
} // namespace
