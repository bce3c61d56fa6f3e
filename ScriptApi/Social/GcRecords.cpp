/*
 * Turns the flat records filled by the engine into the script-side profile, achievement and score
 * objects. Compile-time checks tie each record's layout to its engine counterpart, and the To
 * methods then build a new object per call, turning integer flags into bools and seconds into
 * dates. The records themselves are left unchanged by the conversion. The registrations at the end
 * describe the same fields to the script runtime, so a field change has to be made in the record,
 * the engine's struct and the registration together.
 */
#include "ScriptApi/Social/GcRecords.h"

#include <cstddef>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/Social/SocialRecords.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Social/Achievement.h"
#include "ScriptApi/Social/Leaderboard.h"
#include "ScriptApi/Social/UserProfile.h"

// The engine writes these records whole: their layouts are the engine's.
static_assert(sizeof(OrrinEngine::SocialPlatforms::GameCenter::GcUserProfileData) == sizeof(ScriptGcUserProfileData) &&
              offsetof(OrrinEngine::SocialPlatforms::GameCenter::GcUserProfileData, image) ==
                  offsetof(ScriptGcUserProfileData, image));
// Size and the offset of the last field catch an added, removed or resized field. Swapping two
// earlier fields of the same type, such as m_Identifier and m_Title, would still compile, so their
// order has to be kept by hand.
static_assert(sizeof(OrrinEngine::SocialPlatforms::GameCenter::GcAchievementDescriptionData) ==
                  sizeof(ScriptGcAchievementDescriptionData) &&
              offsetof(OrrinEngine::SocialPlatforms::GameCenter::GcAchievementDescriptionData, m_Points) ==
                  offsetof(ScriptGcAchievementDescriptionData, m_Points));
// With 8-byte pointers m_LastReportedDate sits at 24: the identifier takes 0 to 7, the percentage
// 8 to 15 and the two flags 16 to 23.
static_assert(sizeof(OrrinEngine::SocialPlatforms::GameCenter::GcAchievementData) == sizeof(ScriptGcAchievementData) &&
              offsetof(OrrinEngine::SocialPlatforms::GameCenter::GcAchievementData, m_LastReportedDate) ==
                  offsetof(ScriptGcAchievementData, m_LastReportedDate));
// With 8-byte pointers the three integers after m_Category end at 20, so 4 bytes of padding put
// m_FormattedValue at 24, m_PlayerID at 32 and m_Rank at 40, for a size of 48.
static_assert(sizeof(OrrinEngine::SocialPlatforms::GameCenter::GcScoreData) == sizeof(ScriptGcScoreData) &&
              offsetof(OrrinEngine::SocialPlatforms::GameCenter::GcScoreData, m_Rank) ==
                  offsetof(ScriptGcScoreData, m_Rank));

namespace OrrinEngine::SocialPlatforms::GameCenter
{

namespace
{
// 1970-01-01 00:00:00, kind unspecified, plus the seconds.
System::DateTime GcRecordDate(int32_t seconds)
{
    // 86400 gives 1970-01-02 00:00:00, 0 the epoch itself, and a negative count a date before
    // 1970. No time zone is applied.
    return System::DateTime(1970, 1, 1, 0, 0, 0).AddSeconds(double(seconds));
}
} // namespace

Impl::UserProfile* GcUserProfileData::ToUserProfile()
{
    // A flag of 2 or -1 gives false here, unlike the flags of the achievement records, where any
    // nonzero value is true.
    return ScriptRuntime::New<Impl::UserProfile>(userName, userID, isFriend == 1, UserState::Offline, image);
}

void GcUserProfileData::AddToArray(ScriptRuntime::ArrayOf<Impl::UserProfile*>*& array, int32_t number)
{
    // The null test must come first, as the length is read from the array. With length 3 the
    // indexes 0 to 2 are accepted; 3, -1 or a null array end in the log, and no profile is
    // created.
    if (array != nullptr && number >= 0 && number < array->get_Length())
        array->Data()[number] = ToUserProfile();
    else
        Debug::Log(ScriptRuntime::Str("Index number out of bounds when setting user data"));
}

Impl::AchievementDescription* GcAchievementDescriptionData::ToAchievementDescription()
{
    // The arguments follow the constructor's order, which here is also the record's; the three
    // descriptive strings and the title share one type, so a mix-up would compile.
    return ScriptRuntime::New<Impl::AchievementDescription>(m_Identifier, m_Title, m_Image, m_AchievedDescription,
                                                            m_UnachievedDescription, m_Hidden != 0, m_Points);
}

Impl::Achievement* GcAchievementData::ToAchievement()
{
    // Completion is taken from its own flag and not worked out from the percentage, which is
    // passed on unscaled; a record with 100 percent and m_Completed 0 stays not completed.
    return ScriptRuntime::New<Impl::Achievement>(m_Identifier, m_PercentCompleted, m_Completed != 0, m_Hidden != 0,
                                                 GcRecordDate(m_LastReportedDate));
}

Impl::Score* GcScoreData::ToScore()
{
    // Both halves go through uint32_t so that neither is sign-extended. High 1 and low -1 give
    // 0x1FFFFFFFF, or 8589934591; widening the low half as signed would set all upper bits and
    // lose the high half. High -1 and low -1 give -1, so negative scores survive.
    const int64_t value = int64_t((uint64_t(uint32_t(m_ValueHigh)) << 32) | uint64_t(uint32_t(m_ValueLow)));
    // The player id goes before the date and the formatted value, which is not the record's field
    // order.
    return ScriptRuntime::New<Impl::Score>(m_Category, value, m_PlayerID, GcRecordDate(m_Date), m_FormattedValue,
                                           m_Rank);
}

} // namespace OrrinEngine::SocialPlatforms::GameCenter

// Each registered name equals its C++ member's name, and the fields are listed in declaration
// order.
SCRIPT_DEFINE_STRUCT(OrrinEngine::SocialPlatforms::GameCenter, GcUserProfileData,
                     "OrrinEngine.SocialPlatforms.GameCenter", "GcUserProfileData", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::SocialPlatforms::GameCenter::GcUserProfileData;
    builder.Field<&GcUserProfileData::userName>("userName");
    builder.Field<&GcUserProfileData::userID>("userID");
    builder.Field<&GcUserProfileData::isFriend>("isFriend");
    builder.Field<&GcUserProfileData::image>("image");
    SCRIPT_METHOD(ToUserProfile);
    SCRIPT_METHOD(AddToArray);
}

SCRIPT_DEFINE_STRUCT(OrrinEngine::SocialPlatforms::GameCenter, GcAchievementDescriptionData,
                     "OrrinEngine.SocialPlatforms.GameCenter", "GcAchievementDescriptionData",
                     OrrinEngine::GetScriptImage)
{
    using OrrinEngine::SocialPlatforms::GameCenter::GcAchievementDescriptionData;
    builder.Field<&GcAchievementDescriptionData::m_Identifier>("m_Identifier");
    builder.Field<&GcAchievementDescriptionData::m_Title>("m_Title");
    builder.Field<&GcAchievementDescriptionData::m_Image>("m_Image");
    builder.Field<&GcAchievementDescriptionData::m_AchievedDescription>("m_AchievedDescription");
    builder.Field<&GcAchievementDescriptionData::m_UnachievedDescription>("m_UnachievedDescription");
    // Registered as the raw integer; it becomes a bool only in ToAchievementDescription.
    builder.Field<&GcAchievementDescriptionData::m_Hidden>("m_Hidden");
    builder.Field<&GcAchievementDescriptionData::m_Points>("m_Points");
    SCRIPT_METHOD(ToAchievementDescription);
}

SCRIPT_DEFINE_STRUCT(OrrinEngine::SocialPlatforms::GameCenter, GcAchievementData,
                     "OrrinEngine.SocialPlatforms.GameCenter", "GcAchievementData", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::SocialPlatforms::GameCenter::GcAchievementData;
    builder.Field<&GcAchievementData::m_Identifier>("m_Identifier");
    builder.Field<&GcAchievementData::m_PercentCompleted>("m_PercentCompleted");
    builder.Field<&GcAchievementData::m_Completed>("m_Completed");
    builder.Field<&GcAchievementData::m_Hidden>("m_Hidden");
    builder.Field<&GcAchievementData::m_LastReportedDate>("m_LastReportedDate");
    SCRIPT_METHOD(ToAchievement);
}

SCRIPT_DEFINE_STRUCT(OrrinEngine::SocialPlatforms::GameCenter, GcScoreData, "OrrinEngine.SocialPlatforms.GameCenter",
                     "GcScoreData", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::SocialPlatforms::GameCenter::GcScoreData;
    builder.Field<&GcScoreData::m_Category>("m_Category");
    // Scripts see the two halves as separate signed integers; the joined value exists only on the
    // Score made by ToScore.
    builder.Field<&GcScoreData::m_ValueLow>("m_ValueLow");
    builder.Field<&GcScoreData::m_ValueHigh>("m_ValueHigh");
    builder.Field<&GcScoreData::m_Date>("m_Date");
    builder.Field<&GcScoreData::m_FormattedValue>("m_FormattedValue");
    builder.Field<&GcScoreData::m_PlayerID>("m_PlayerID");
    builder.Field<&GcScoreData::m_Rank>("m_Rank");
    SCRIPT_METHOD(ToScore);
}
