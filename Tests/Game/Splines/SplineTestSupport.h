/*
 * Turns a list of world positions into a spline that a scene test can use. MakeSpline sets the
 * options first, then hands each point to AddControlPoint, and refreshes last so that the refresh
 * takes in all the points.
 */
#pragma once

#include "Game/Splines/BendySpline.h"
#include "Game/Splines/BendySplineSegment.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Game/Shared/GameSceneTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

// Splines on active objects: control points CP000, CP001, ... on children at the given world positions.
class SplineSceneTest : public GameSceneTest
{
protected:
    using Vector3 = OrrinEngine::Vector3;

    template <class S = Game::BendySpline>
    S* MakeSpline(const std::vector<Vector3>& points, Game::BendyInterpolation interpolation, bool closed = false,
                  const char* name = "Spline")
    {
        S* spline = Add<S>(name);
        spline->Interpolation = interpolation;
        spline->Closed = closed;
        for (size_t i = 0; i < points.size(); ++i)
            AddControlPoint(spline, int(i), points[i]);
        spline->RefreshImmediately();
        return spline;
    }
    // Does not refresh the spline, so a test that adds a point later has to do that itself.
    Game::BendySplineSegment* AddControlPoint(Game::BendySpline* spline, int index, Vector3 position)
    {
        char name[16];
        // Padding to three digits keeps the names in index order when sorted as text up to 999:
        // CP007 comes before CP010.
        std::snprintf(name, sizeof name, "CP%03d", index);
        OrrinEngine::Transform* child = AddChild(name, spline->get_transform());
        child->set_position(position);
        return child->get_gameObject()->AddComponent<Game::BendySplineSegment>().Get();
    }
    // The tolerance applies to each axis on its own, not to the distance between the points.
    static void ExpectVector(Vector3 actual, Vector3 expected, float tolerance = 1e-4f)
    {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }
};
