#include "Game/Backend/KelnetClient/KelnetTime.h"
#include "Platform/Host/PreferencesStore.h"
#include "Runtime/Player/EngineModules.h"
#include "ScriptApi/Services/PlayerPrefs.h"
#include "Tests/ScriptApi/BindingTestSupport.h"
#include "Tests/Support/ScriptStrings.h"
#include "Tests/Support/TempFolder.h"

#include <cstdlib>
#include <string>

namespace KelnetTimeTestsLocal
{

using KelnetClient::KelnetTime;
using OrrinEngine::PlayerPrefs;
using System::DateTime;
using System::DateTimeKind;

class KelnetTimeTest : public ScriptApiTest
{
protected:
    void SetUp() override
    {
        ScriptApiTest::SetUp();
        RegisterAllInternalCalls();
        ASSERT_TRUE(GetPreferencesStore().Open(m_Folder / "prefs"));
        GetPreferencesStore().DeleteAll();
        Restart();
    }
    void TearDown() override
    {
        GetPreferencesStore().DeleteAll();
        GetPreferencesStore().Open("");
        Restart();
        ScriptApiTest::TearDown();
    }
    // What a new run starts from: the stored difference not read yet.
    static void Restart()
    {
        KelnetTime::_serverDeltaMillis = 0;
        KelnetTime::_needsCacheRetrieval = true;
    }
    static std::string Stored() { return ScriptRuntime::ToUtf8(PlayerPrefs::GetString(Str("ServerTimeCachedDelta"))); }

    TempFolder m_Folder;
};

int64_t DeviceMillis()
{
    return (DateTime::get_UtcNow().get_Ticks() - DateTime::kUnixEpochTicks) / 10000;
}

// Epoch conversions with and without the difference; the date-time's kind does not change the result.
TEST_F(KelnetTimeTest, Conversions)
{
    EXPECT_EQ(KelnetTime::EpochToDateTime(0, false), DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(KelnetTime::EpochToDateTime(0, false).get_Kind(), DateTimeKind::Utc);
    EXPECT_EQ(KelnetTime::EpochToDateTime(1700000000123, true), DateTime(2023, 11, 14, 22, 13, 20, 123));
    const DateTime later(1970, 1, 1, 0, 0, 1, 900, DateTimeKind::Unspecified);
    EXPECT_EQ(KelnetTime::DateTimeToEpoch(later, false), 1900);
    EXPECT_EQ(KelnetTime::DateTimeToEpoch(DateTime(1969, 12, 31, 23, 59, 59, 500), true), -500);

    KelnetTime::set_ServerDeltaMillis(1000);
    EXPECT_EQ(KelnetTime::EpochToDateTime(0, true), DateTime(1970, 1, 1, 0, 0, 1));
    EXPECT_EQ(KelnetTime::EpochToDateTime(0, false), DateTime(1970, 1, 1));
    EXPECT_EQ(KelnetTime::DateTimeToEpoch(later, true), 1900);
    EXPECT_EQ(KelnetTime::DateTimeToEpoch(later, false), 900);
    // The pair are inverses: a device-clock epoch value stored from the corrected time comes back as it.
    const DateTime now = KelnetTime::get_UtcNow();
    EXPECT_LE(std::llabs(KelnetTime::EpochToDateTime(KelnetTime::DateTimeToEpoch(now, false), true).get_Ticks() -
                         now.get_Ticks()),
              10000);
}

// A server 5 s ahead puts the clock 5 s ahead of the device, and the difference is stored for the next run.
TEST_F(KelnetTimeTest, SynchroniseWithServerTime)
{
    EXPECT_LE(std::llabs(KelnetTime::get_UtcNow().get_Ticks() - DateTime::get_UtcNow().get_Ticks()), 20000 * 10);
    KelnetTime::SynchroniseWithServerTime(DeviceMillis() + 5000);
    const int64_t stored = std::stoll(Stored());
    EXPECT_GE(stored, 4900);
    EXPECT_LE(stored, 5000);
    const int64_t ahead = (KelnetTime::get_UtcNow().get_Ticks() - DateTime::get_UtcNow().get_Ticks()) / 10000;
    EXPECT_GE(ahead, 4900);
    EXPECT_LE(ahead, 5100);
    EXPECT_EQ(KelnetTime::get_UtcNow().get_Kind(), DateTimeKind::Utc);
}

// A difference held already is not written again; a changed one is, minus sign included, and a new run reads it.
TEST_F(KelnetTimeTest, StoredDifference)
{
    KelnetTime::set_ServerDeltaMillis(1000);
    EXPECT_EQ(Stored(), "1000");
    PlayerPrefs::SetString(Str("ServerTimeCachedDelta"), Str("7"));
    KelnetTime::set_ServerDeltaMillis(1000);
    EXPECT_EQ(Stored(), "7");

    KelnetTime::set_ServerDeltaMillis(-86400123);
    EXPECT_EQ(Stored(), "-86400123");
    Restart();
    EXPECT_EQ(KelnetTime::get_ServerDeltaMillis(), -86400123);

    PlayerPrefs::DeleteKey(Str("ServerTimeCachedDelta"));
    Restart();
    EXPECT_EQ(KelnetTime::get_ServerDeltaMillis(), 0);
}

// A difference set before the first read is the one in use and the one stored, even when it is the 0 held at
// start: the previous run's difference must not come back over it.
TEST_F(KelnetTimeTest, SetBeforeTheFirstRead)
{
    PlayerPrefs::SetString(Str("ServerTimeCachedDelta"), Str("5000"));
    KelnetTime::set_ServerDeltaMillis(0);
    EXPECT_EQ(KelnetTime::get_ServerDeltaMillis(), 0);
    EXPECT_EQ(Stored(), "0");
    Restart();
    EXPECT_EQ(KelnetTime::get_ServerDeltaMillis(), 0);

    // A stored text that cannot be read is replaced by a set without being read.
    PlayerPrefs::SetString(Str("ServerTimeCachedDelta"), Str("x"));
    Restart();
    KelnetTime::set_ServerDeltaMillis(250);
    EXPECT_EQ(KelnetTime::get_ServerDeltaMillis(), 250);
    EXPECT_EQ(Stored(), "250");
}

// A stored text that is not a number raises at the first read only; the run goes on with no difference.
TEST_F(KelnetTimeTest, UnreadableStoredDifference)
{
    PlayerPrefs::SetString(Str("ServerTimeCachedDelta"), Str("12ab"));
    EXPECT_EQ(RaisedClass([] { KelnetTime::get_ServerDeltaMillis(); }), "System.FormatException");
    EXPECT_EQ(KelnetTime::get_ServerDeltaMillis(), 0);
    EXPECT_EQ(KelnetTime::EpochToDateTime(0, true), DateTime(1970, 1, 1));
}

} // namespace
