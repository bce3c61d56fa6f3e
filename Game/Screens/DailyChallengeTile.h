/*
 * Declares the tile that shows a single daily challenge, with the caption and footer states it can
 * take. A caller passes a record and its day index to Init, which leads through InitDaily to
 * SetHeaderLabel and SetFooter, and these switch the tile's widgets on and off. The widget
 * references must be set before that, since the tile uses them but does not create them. Apart
 * from them the tile holds just its current record, which the claim path reads back.
 */
#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>

namespace OrrinEngine
{
class GameObject;
}
namespace UiToolkit
{
class UIButton;
class UILabel;
class UISprite;
}
namespace KelnetClient::GrumRally2::Challenge
{
class KelnetChallengeBasic;
class KelnetChallengeDaily;
}

// One day of the daily challenge strip: the day's caption, its reward and whether it was collected or missed.

namespace Game
{

// One list drives both the enum below and its name table in the source file, so an entry is added
// in one place. The values are written out, so reordering the entries does not change them.
#define GRUM_ENUM_DailyTileHeaderType(ENTRY)                                                                           \
    ENTRY(None, 0)                                                                                                     \
    ENTRY(Today, 1)                                                                                                    \
    ENTRY(Yesterday, 2)                                                                                                \
    ENTRY(Tomorrow, 3)
enum class HeaderType : int32_t
{
    GRUM_ENUM_DailyTileHeaderType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(HeaderType);

// None hides both footer groups, while Blank keeps the tick group on without a mark.
#define GRUM_ENUM_DailyTileFooterType(ENTRY)                                                                           \
    ENTRY(None, 0)                                                                                                     \
    ENTRY(Blank, 1)                                                                                                    \
    ENTRY(Claimed, 2)                                                                                                  \
    ENTRY(Claimable, 3)                                                                                                \
    ENTRY(Unclaimed, 4)
enum class FooterType : int32_t
{
    GRUM_ENUM_DailyTileFooterType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(FooterType);

class DailyChallengeTile : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(DailyChallengeTile)
public:
    using Basic = KelnetClient::GrumRally2::Challenge::KelnetChallengeBasic;
    using Daily = KelnetClient::GrumRally2::Challenge::KelnetChallengeDaily;

    static constexpr bool USE_ON_TILE_CLAIM = false;
    // Applied to all three axes. Today's tile comes out about 1.22 times as large as the others,
    // from 1.1 / 0.9.
    static constexpr float TODAY_SCALE = 1.1f;
    static constexpr float NOT_TODAY_SCALE = 0.9f;

    DailyChallengeTile() {}

    // A null challenge is logged; one that is not a daily record raises an invalid cast.
    void Init(Basic* challenge, int32_t index);
    // Expects a record whose reward is set. The index must count days from the same start as the
    // manager's daily index, because comparing the two decides caption, footer and scale.
    void InitDaily(Daily* challenge, int32_t index);
    void SetHeaderLabel(HeaderType type);
    void SetFooter(FooterType type);
    // Reached only through the claimable footer, which the strip does not offer.
    void ClaimButtonPressed();

    Daily* get_m_Challenge();
    void set_m_Challenge(Daily* value);

    // After InitDaily at most one of these three captions is on, and none for a day more than one
    // away from today.
    ScriptRuntime::Ref<UiToolkit::UILabel> m_TodayLabel;
    ScriptRuntime::Ref<UiToolkit::UILabel> m_YesterdayLabel;
    ScriptRuntime::Ref<UiToolkit::UILabel> m_TomorrowLabel;
    ScriptRuntime::Ref<UiToolkit::UILabel> m_RewardLabel;
    // InitDaily leaves at most one of the six sprites on. Coins have two, chosen by amount.
    ScriptRuntime::Ref<UiToolkit::UISprite> m_CoinsSprite;
    ScriptRuntime::Ref<UiToolkit::UISprite> m_CoinBagSprite;
    ScriptRuntime::Ref<UiToolkit::UISprite> m_GemsSprite;
    ScriptRuntime::Ref<UiToolkit::UISprite> m_BoostsSprite;
    ScriptRuntime::Ref<UiToolkit::UISprite> m_LockSprite;
    ScriptRuntime::Ref<UiToolkit::UISprite> m_BoardSprite;
    ScriptRuntime::Ref<UiToolkit::UIButton> m_ClaimButton;
    ScriptRuntime::Ref<OrrinEngine::GameObject> m_ClaimGroup;
    // SetFooter never leaves both the tick and the cross on.
    ScriptRuntime::Ref<UiToolkit::UISprite> m_TickSprite;
    ScriptRuntime::Ref<UiToolkit::UISprite> m_CrossSprite;
    ScriptRuntime::Ref<OrrinEngine::GameObject> m_TickGroup;
    // Null until InitDaily has run, which the claim path checks for.
    ScriptRuntime::Ref<Daily> m_ChallengeValue;
};

}
