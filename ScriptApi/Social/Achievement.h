/*
 * Gives scripts two plain data objects behind the social interfaces: one for how far an
 * achievement has come, one for the texts, image and points that describe it. Neither class refers
 * to the other; each carries its own id string. An Achievement can have its id and percentage
 * rewritten, while its completed, hidden and date values have getters but no setters. A
 * description gets its content through its constructor, and only its id and image have setters
 * afterwards.
 */
#pragma once

#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Social/SocialInterfaces.h"

// An achievement's progress, and its description as the service holds it.

namespace OrrinEngine::SocialPlatforms::Impl
{

class Achievement : public System::Object, public IAchievement
{
    SCRIPT_CLASS(Achievement)
public:
    // id "unknown", 0 percent.
    Achievement();
    // Not completed, not hidden, reported at the date-time minimum.
    Achievement(System::String* id, double percent);
    Achievement(System::String* id, double percentCompleted, bool completed, bool hidden,
                System::DateTime lastReportedDate);

    // id - percentCompleted - completed - hidden - lastReportedDate, through the virtual accessors.
    System::String* ToStringOverride();
    System::String* get_id() { return m_Id; }
    void set_id(System::String* value) { m_Id = value; }
    double get_percentCompleted() { return m_PercentCompleted; }
    // Stores the number as given: nothing clamps it to 0 to 100, and setting 100 leaves
    // m_Completed as it was.
    void set_percentCompleted(double value) { m_PercentCompleted = value; }
    bool get_completed() { return m_Completed; }
    bool get_hidden() { return m_Hidden; }
    System::DateTime get_lastReportedDate() { return m_LastReportedDate; }

    bool m_Completed = false;
    bool m_Hidden = false;
    System::DateTime m_LastReportedDate;
    ScriptRuntime::Ref<System::String> m_Id; // behind id
    double m_PercentCompleted = 0.0;         // behind percentCompleted
};

class AchievementDescription : public System::Object, public IAchievementDescription
{
    SCRIPT_CLASS(AchievementDescription)
public:
    AchievementDescription(System::String* id, System::String* title, Texture2D* image,
                           System::String* achievedDescription, System::String* unachievedDescription, bool hidden,
                           int32_t points);

    // id - title - achievedDescription - unachievedDescription - points - hidden.
    System::String* ToStringOverride();
    System::String* get_id() { return m_Id; }
    // The platform's description cache is addressed by position, so a new id does not move an
    // element in it.
    void set_id(System::String* value) { m_Id = value; }
    System::String* get_title() { return m_Title; }
    Texture2D* get_image() { return m_Image; }
    System::String* get_achievedDescription() { return m_AchievedDescription; }
    System::String* get_unachievedDescription() { return m_UnachievedDescription; }
    bool get_hidden() { return m_Hidden; }
    int32_t get_points() { return m_Points; }
    // Lets the image arrive after the texts: GameCenterPlatform::SetAchievementDescriptionImage
    // calls this on an element already in its cache.
    void SetImage(Texture2D* image) { m_Image = image; }

    ScriptRuntime::Ref<System::String> m_Title;
    ScriptRuntime::Ref<Texture2D> m_Image;
    ScriptRuntime::Ref<System::String> m_AchievedDescription;
    ScriptRuntime::Ref<System::String> m_UnachievedDescription;
    bool m_Hidden = false;
    int32_t m_Points = 0;
    ScriptRuntime::Ref<System::String> m_Id; // behind id
};

} // namespace OrrinEngine::SocialPlatforms::Impl
