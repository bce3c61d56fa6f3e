#include "Platform/Services/AnalyticsService.h"

#include <gtest/gtest.h>

// Hits outside a session are dropped, not kept for a later one; a long session keeps only the newest hits, so the
// service's memory stays bounded.
TEST(AnalyticsServiceTest, KeepsTheNewestHitsOfASession)
{
    AnalyticsService service;
    EXPECT_FALSE(service.Send({AnalyticsHit::Kind::Event, "Early", "", "", std::nullopt, {}, false}));
    service.StartSession({"Grum", "UA-1", "com.example", "1.0", std::nullopt});
    for (size_t i = 0; i < AnalyticsService::kLimit + 5; ++i)
        EXPECT_TRUE(service.Send({AnalyticsHit::Kind::Event, "E" + std::to_string(i), "", "", int64_t(i), {}, false}));
    ASSERT_EQ(service.Hits().size(), AnalyticsService::kLimit);
    EXPECT_EQ(service.Hits().front().category, "E5");
    EXPECT_EQ(service.Identity().trackingCode, "UA-1");
    service.StopSession();
    EXPECT_FALSE(service.Send({AnalyticsHit::Kind::Timing, "Late", "", "", 2, {}, false}));
    EXPECT_EQ(service.Hits().back().category, "E" + std::to_string(AnalyticsService::kLimit + 4));
}
