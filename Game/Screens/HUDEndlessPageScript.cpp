/*
 * Registers the run's HUD page with the script runtime as a class derived from UIScreen, and holds
 * none of the page's behaviour itself. The table has two parts, the data members first and the
 * methods after them, and both reach the builder through the Self alias. Flags on the field
 * entries set non-serialized working state apart from the members that keep the default treatment.
 * Each entry names a member of the C++ class, so a member that is renamed or removed there has to
 * be changed here as well.
 */
#include "Game/Screens/HUDEndlessPage.h"

#include "Game/Backend/GrumRally2/FriendChallengeMessages.h"
#include "Game/Backend/Online/FacebookLoginManager.h"
#include "Game/Backend/Online/FriendChallengeChaser.h"
#include "Game/Backend/Online/FriendChaser.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/ChallengeManager.h"
#include "Game/MetaGame/RunState.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/Screens/AssetTokenLookup.h"
#include "Game/Screens/GrindScoreCarrier.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/Containers.h"
#include "Game/Shared/Extensions/SceneExtensions.h"
#include "Game/Shared/Generic.h"
#include "Game/Shared/Localisation.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Shared/UIUtil.h"
#include "Game/Track/Pools/AssetPool.h"
#include "Game/Track/Pools/AssetToken.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/PropertyReference.h"
#include "UiToolkit/TweenAlpha.h"
#include "UiToolkit/TweenColor.h"
#include "UiToolkit/TweenPosition.h"
#include "UiToolkit/TweenRotation.h"
#include "UiToolkit/UIGrid.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UITexture.h"

#include <cmath>
#include <string>

// The run's HUD page as the script runtime sees it.

SCRIPT_DEFINE_CLASS(Game::HUDEndlessPage, Game::UIScreen, "", "HUDEndlessPage", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::HUDEndlessPage;
    // Entries without flags take the macro's default, while those further down state their access
    // and opt out of serialization. Moving a member from one group to the other changes whether
    // its value can be stored with the page, so a reference that is assigned from outside the code
    // belongs with the unflagged ones.
    SCRIPT_FIELD(m_leftGrid);
    SCRIPT_FIELD(m_rightGrid);
    SCRIPT_FIELD(m_leftUI);
    SCRIPT_FIELD(m_rightUI);
    SCRIPT_FIELD(m_centerUI);
    SCRIPT_FIELD(m_grindPanel);
    SCRIPT_FIELD(m_assetPool);
    SCRIPT_FIELD(m_pickupBar);
    SCRIPT_FIELD(m_pickupBarSmall);
    SCRIPT_FIELD(m_pickupBarNoSkateboards);
    SCRIPT_FIELD(m_distancePopup);
    SCRIPT_FIELD(m_friendChasePrefab);
    SCRIPT_FIELD(m_grindScoreCarrier);
    SCRIPT_FIELD(m_subScoreCarrier);
    SCRIPT_FIELD(m_tokenHUDRef);
    SCRIPT_FIELD(m_grindManualColour);
    SCRIPT_FIELD(m_grindManualColourUrgent);
    // Access and serialization are separate flags joined with a bitwise or: this value is open to
    // other classes, yet it is left out of the stored data. m_GrindComboSide further down has the
    // same pairing.
    SCRIPT_FIELD(m_grindMultiplierValue, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(tempAnimTest);
    // Apart from the public m_GrindComboSide, the entries from here to the last field are private
    // and not serialized. Nothing stored with the page can supply them, so the page's own code has
    // to set them up for each new instance.
    SCRIPT_FIELD(_friendChaser, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_friendChaseInstance, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_grindScoreCurrent, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_totalGrindScore, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_scoreMultiplier, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_GrindComboSide, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(_currentGrindScoreCarrier, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_grindScoreUpdater, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_scoreMultiplierUpdater, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_pickupPool, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_pickupPoolSmall, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_pickupPoolNoSkateboard, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_grindScoreCarrierPool, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_subScoreCarrierPool, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_tokenLookup, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_distanceInstance, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(randLast, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(noSkateboardSprite, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(OpenMenu);
    SCRIPT_METHOD(HideMenu);
    // Start and OnEnable go in as overrides, so a call made through the base type lands in this
    // page's version. OnDisable and Update below are plain entries that replace no inherited
    // method.
    builder.Override<&Self::Start>("Start");
    builder.Override<&Self::OnEnable>("OnEnable");
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(SetupPools);
    SCRIPT_METHOD(PopulateAssetPool);
    SCRIPT_METHOD(TutorialComplete);
    SCRIPT_METHOD(UpdatePickups);
    SCRIPT_METHOD(CreatePickupBar);
    SCRIPT_METHOD(PickupBarOutComplete);
    SCRIPT_METHOD(ShowNoSkateboards);
    SCRIPT_METHOD(RemoveNoSkateboard);
    SCRIPT_METHOD(ShowDistance);
    SCRIPT_METHOD(DistanceAnimFinished);
    SCRIPT_METHOD(GrindComboStart);
    SCRIPT_METHOD(GrindComboMultiplier);
    SCRIPT_METHOD(GrindComboEnd);
    SCRIPT_METHOD(GrindSuccessAnimEnd);
    SCRIPT_METHOD(GrindFailAnimEnd);
    SCRIPT_METHOD(GrindComboMeterOffScreenCallback);
    SCRIPT_METHOD(GrindManualProgress);
    SCRIPT_METHOD(GrindReset);
    SCRIPT_METHOD(GrindManualEnabled);
    SCRIPT_METHOD(GrindMultiplierAnimDone);
    // Registered in accessor form with no set_ counterpart in this table, so it offers reading
    // only; get_m_FriendScore further down is the same.
    SCRIPT_METHOD(get_IsGrindComboShake);
    SCRIPT_METHOD(GrindComboShake);
    SCRIPT_METHOD(CreateTempToast);
    SCRIPT_METHOD(GrindNewRail);
    SCRIPT_METHOD(SpawnGrindScore);
    SCRIPT_METHOD(GrindEnd);
    SCRIPT_METHOD(SpawnSubScore);
    SCRIPT_METHOD(DestroyCarrier);
    SCRIPT_METHOD(QueueGrindScore);
    SCRIPT_METHOD(QueueSpotScore);
    SCRIPT_METHOD(AddToScoreMultiplier);
    SCRIPT_METHOD(EndGame);
    SCRIPT_METHOD(InitFriendChaser);
    SCRIPT_METHOD(get_m_FriendScore);
    SCRIPT_METHOD(FriendChaseShowCallback);
    SCRIPT_METHOD(FriendChaseShowReadyCallback);
    SCRIPT_METHOD(FriendChaseHideCallback);
    SCRIPT_METHOD(FriendChaseHideDone);
}
