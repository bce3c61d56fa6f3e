#include "Platform/Physics/PhysicsKit.h"

#include <gtest/gtest.h>

namespace
{
// The curve through its four points, times the stiffness, the same for either sign of slip; smooth where its
// pieces meet, rising to the extremum and falling to the asymptote.
TEST(PhysicsTireFunctionTest, ThroughItsPoints)
{
    PhysicsTireFunction f;
    f.extremumSlip = 1;
    f.extremumValue = 20000;
    f.asymptoteSlip = 2;
    f.asymptoteValue = 10000;
    f.stiffnessFactor = 0.5f;
    struct Case
    {
        float slip;
        float value;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 10000}, Case{1.5f, 7500}, Case{2, 5000}, Case{50, 5000}})
    {
        SCOPED_TRACE(c.slip);
        EXPECT_NEAR(f.Evaluate(c.slip), c.value, 1e-2f);
        EXPECT_EQ(f.Evaluate(-c.slip), f.Evaluate(c.slip));
    }
    float previous = 0;
    for (float slip = 0.01f; slip <= 1.0f; slip += 0.01f)
    {
        EXPECT_GT(f.Evaluate(slip), previous);
        previous = f.Evaluate(slip);
    }
    for (float slip = 1.01f; slip <= 2.0f; slip += 0.01f)
    {
        EXPECT_LT(f.Evaluate(slip), previous);
        previous = f.Evaluate(slip);
    }
    for (float knot : {1.0f, 2.0f})
        EXPECT_NEAR(f.Evaluate(knot - 1e-3f), f.Evaluate(knot + 1e-3f), 1.0f);
}

TEST(PhysicsTireFunctionTest, Validity)
{
    EXPECT_TRUE(PhysicsTireFunction().IsValid());
    PhysicsTireFunction f;
    f.asymptoteSlip = f.extremumSlip;
    EXPECT_FALSE(f.IsValid());
    f = PhysicsTireFunction();
    f.extremumSlip = 0;
    EXPECT_FALSE(f.IsValid());
    f = PhysicsTireFunction();
    f.asymptoteValue = 0;
    EXPECT_FALSE(f.IsValid());
}
} // namespace
