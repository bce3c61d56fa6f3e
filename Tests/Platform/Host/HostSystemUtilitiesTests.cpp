/*
 * Checks that the system queries answer from the current device profile, which the tests edit in
 * place.
 */
#include <gtest/gtest.h>

#include "Platform/Host/HostDeviceProfile.h"
#include "Platform/Host/HostSystemUtilities.h"

namespace
{
class HostSystemUtilitiesTest : public testing::Test
{
protected:
    void SetUp() override { m_Saved = HostCurrentDeviceProfile(); }
    // The profile outlives the fixture and is changed through the returned reference, so the saved
    // copy is written back to keep one test's values out of the next.
    void TearDown() override { HostCurrentDeviceProfile() = m_Saved; }

    HostDeviceProfile m_Saved;
};
} // namespace

TEST_F(HostSystemUtilitiesTest, VersionRangeIsNumericWithTheUpperBoundExcluded)
{
    // Parts compare as numbers: 4.10 is inside because 10 exceeds 3, though as text it would sort
    // before 4.3. A bare 5 does not count as below 5.0, so it is outside too.
    const struct
    {
        const char* version;
        bool inRange;
    } cases[] = {
        {"4.2.1", false}, {"4.3", true}, {"4.3.1", true}, {"4.10", true}, {"5.0", false}, {"5", false}, {"8.1", false},
    };
    for (const auto& c : cases)
    {
        HostCurrentDeviceProfile().systemVersion = c.version;
        EXPECT_EQ(IsSystemVersionInRange("4.3", "5.0"), c.inRange) << c.version;
    }
}

TEST_F(HostSystemUtilitiesTest, GettersFollowTheProfile)
{
    HostDeviceProfile& profile = HostCurrentDeviceProfile();
    profile.model = "iPad2,3";
    profile.name = "Kitchen";
    profile.systemName = "iOS";
    profile.systemVersion = "4.3.1";
    EXPECT_EQ(GetDeviceModel(), "iPad2,3");
    EXPECT_EQ(GetDeviceName(), "Kitchen");
    EXPECT_EQ(GetSystemName() + " " + GetSystemVersion(), "iOS 4.3.1");
    EXPECT_EQ(GetiPhoneGeneration(), 10);
    profile.model = "iPad9,9";
    EXPECT_EQ(GetiPhoneGeneration(), 10002);
    EXPECT_GE(QueryProcessorCount(), 1);
}
