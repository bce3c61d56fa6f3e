#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>

namespace OrrinEngine
{
class GameObject;
}
namespace UiToolkit
{
class UIWidget;
}

// A button that can carry a notification badge: a small marker with a count at one of its corners, cleared when
// the button is tapped at the end of its lead.

namespace Game
{

#define GRUM_ENUM_EBadgeType(ENTRY) ENTRY(BasicBadge, 0)
enum class EBadgeType : int32_t
{
    GRUM_ENUM_EBadgeType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(EBadgeType);

#define GRUM_ENUM_EBadgeLocation(ENTRY) \
    ENTRY(None, -1) \
    ENTRY(TopLeft, 0) \
    ENTRY(TopRight, 1) \
    ENTRY(BottomLeft, 2) \
    ENTRY(BottomRight, 3)
enum class EBadgeLocation : int32_t
{
    GRUM_ENUM_EBadgeLocation(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(EBadgeLocation);

class BadgeComponent : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(BadgeComponent)
public:
    class ClearHandler : public ScriptRuntime::DelegateOf<void(BadgeComponent*)>
    {
        SCRIPT_CLASS(ClearHandler)
    };

    BadgeComponent() {}

    // Once per button: a second attach while the badge lives does nothing.
    void AttachBadge(UiToolkit::UIWidget* parent, EBadgeType type, int32_t count, bool shown);
    // Only a shown badge goes; a hidden one stays attached.
    void RemoveBadge();
    void MakeActive(bool active);
    void OnClick();
    bool get_IsActive() { return m_isActive; }
    void set_IsActive(bool value) { m_isActive = value; }

    int32_t m_badgeCount = 0;
    EBadgeLocation m_badgeLocation = EBadgeLocation::TopRight;
    int32_t xOffset = 0;
    int32_t yOffset = 0;
    ClearHandler* OnClear = nullptr;
    OrrinEngine::GameObject* m_badgeInstance = nullptr;
    bool m_isActive = false;
};

}
