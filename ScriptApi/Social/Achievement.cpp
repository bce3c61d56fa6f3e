#include "ScriptApi/Social/Achievement.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Rendering/Texture.h"

namespace OrrinEngine::SocialPlatforms::Impl
{

Achievement::Achievement() : Achievement(ScriptRuntime::Str("unknown"), 0.0)
{
}

Achievement::Achievement(System::String* id, double percent)
    : Achievement(id, percent, false, false, System::DateTime(int64_t(0)))
{
}

Achievement::Achievement(System::String* id, double percentCompleted, bool completed, bool hidden,
                         System::DateTime lastReportedDate)
{
    ScriptRuntime::CallVirtual<&Achievement::set_id>(this, id);
    ScriptRuntime::CallVirtual<&Achievement::set_percentCompleted>(this, percentCompleted);
    m_Completed = completed;
    m_Hidden = hidden;
    m_LastReportedDate = lastReportedDate;
}

System::String* Achievement::ToStringOverride()
{
    auto* parts = ScriptRuntime::ArrayOf<System::Object*>::New(9);
    System::Object** part = parts->Data();
    System::String* separator = ScriptRuntime::Str(" - ");
    part[0] = ScriptRuntime::CallVirtual<&Achievement::get_id>(this);
    part[1] = separator;
    part[2] = ScriptRuntime::Box(ScriptRuntime::CallVirtual<&Achievement::get_percentCompleted>(this));
    part[3] = separator;
    part[4] = ScriptRuntime::Box(ScriptRuntime::CallVirtual<&Achievement::get_completed>(this));
    part[5] = separator;
    part[6] = ScriptRuntime::Box(ScriptRuntime::CallVirtual<&Achievement::get_hidden>(this));
    part[7] = separator;
    part[8] = ScriptRuntime::Box(ScriptRuntime::CallVirtual<&Achievement::get_lastReportedDate>(this));
    return System::String::ConcatObjects(parts);
}

AchievementDescription::AchievementDescription(System::String* id, System::String* title, Texture2D* image,
                                               System::String* achievedDescription,
                                               System::String* unachievedDescription, bool hidden, int32_t points)
{
    ScriptRuntime::CallVirtual<&AchievementDescription::set_id>(this, id);
    m_Title = title;
    m_Image = image;
    m_AchievedDescription = achievedDescription;
    m_UnachievedDescription = unachievedDescription;
    m_Hidden = hidden;
    m_Points = points;
}

System::String* AchievementDescription::ToStringOverride()
{
    auto* parts = ScriptRuntime::ArrayOf<System::Object*>::New(11);
    System::Object** part = parts->Data();
    System::String* separator = ScriptRuntime::Str(" - ");
    part[0] = ScriptRuntime::CallVirtual<&AchievementDescription::get_id>(this);
    part[1] = separator;
    part[2] = ScriptRuntime::CallVirtual<&AchievementDescription::get_title>(this);
    part[3] = separator;
    part[4] = ScriptRuntime::CallVirtual<&AchievementDescription::get_achievedDescription>(this);
    part[5] = separator;
    part[6] = ScriptRuntime::CallVirtual<&AchievementDescription::get_unachievedDescription>(this);
    part[7] = separator;
    part[8] = ScriptRuntime::Box(ScriptRuntime::CallVirtual<&AchievementDescription::get_points>(this));
    part[9] = separator;
    part[10] = ScriptRuntime::Box(ScriptRuntime::CallVirtual<&AchievementDescription::get_hidden>(this));
    return System::String::ConcatObjects(parts);
}

} // namespace OrrinEngine::SocialPlatforms::Impl

SCRIPT_DEFINE_CLASS(OrrinEngine::SocialPlatforms::Impl::Achievement, System::Object, "OrrinEngine.SocialPlatforms.Impl",
                    "Achievement", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::SocialPlatforms::Impl::Achievement;
    builder.Implements<OrrinEngine::SocialPlatforms::IAchievement>();
    builder.Field<&Achievement::m_Completed>("m_Completed", ScriptRuntime::kFieldPrivate);
    builder.Field<&Achievement::m_Hidden>("m_Hidden", ScriptRuntime::kFieldPrivate);
    builder.Field<&Achievement::m_LastReportedDate>("m_LastReportedDate", ScriptRuntime::kFieldPrivate);
    builder.Field<&Achievement::m_Id>("<id>k__BackingField", ScriptRuntime::kFieldPrivate);
    builder.Field<&Achievement::m_PercentCompleted>("<percentCompleted>k__BackingField", ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    builder.Constructor<System::String*, double>();
    builder.Constructor<System::String*, double, bool, bool, System::DateTime>();
    builder.Override<&Achievement::ToStringOverride>("ToString");
    builder.Virtual<&Achievement::get_id>("get_id");
    builder.Virtual<&Achievement::set_id>("set_id");
    builder.Virtual<&Achievement::get_percentCompleted>("get_percentCompleted");
    builder.Virtual<&Achievement::set_percentCompleted>("set_percentCompleted");
    builder.Virtual<&Achievement::get_completed>("get_completed");
    builder.Virtual<&Achievement::get_hidden>("get_hidden");
    builder.Virtual<&Achievement::get_lastReportedDate>("get_lastReportedDate");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::SocialPlatforms::Impl::AchievementDescription, System::Object,
                    "OrrinEngine.SocialPlatforms.Impl", "AchievementDescription", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::SocialPlatforms::Impl::AchievementDescription;
    builder.Implements<OrrinEngine::SocialPlatforms::IAchievementDescription>();
    builder.Field<&AchievementDescription::m_Title>("m_Title", ScriptRuntime::kFieldPrivate);
    builder.Field<&AchievementDescription::m_Image>("m_Image", ScriptRuntime::kFieldPrivate);
    builder.Field<&AchievementDescription::m_AchievedDescription>("m_AchievedDescription",
                                                                  ScriptRuntime::kFieldPrivate);
    builder.Field<&AchievementDescription::m_UnachievedDescription>("m_UnachievedDescription",
                                                                    ScriptRuntime::kFieldPrivate);
    builder.Field<&AchievementDescription::m_Hidden>("m_Hidden", ScriptRuntime::kFieldPrivate);
    builder.Field<&AchievementDescription::m_Points>("m_Points", ScriptRuntime::kFieldPrivate);
    builder.Field<&AchievementDescription::m_Id>("<id>k__BackingField", ScriptRuntime::kFieldPrivate);
    builder.Constructor<System::String*, System::String*, OrrinEngine::Texture2D*, System::String*, System::String*,
                        bool, int32_t>();
    builder.Override<&AchievementDescription::ToStringOverride>("ToString");
    builder.Virtual<&AchievementDescription::get_id>("get_id");
    builder.Virtual<&AchievementDescription::set_id>("set_id");
    builder.Virtual<&AchievementDescription::get_title>("get_title");
    builder.Virtual<&AchievementDescription::get_achievedDescription>("get_achievedDescription");
    builder.Virtual<&AchievementDescription::get_unachievedDescription>("get_unachievedDescription");
    builder.Virtual<&AchievementDescription::get_hidden>("get_hidden");
    builder.Virtual<&AchievementDescription::get_points>("get_points");
    SCRIPT_METHOD(get_image);
    SCRIPT_METHOD(SetImage);
}
