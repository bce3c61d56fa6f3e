/*
 * Registers the character screen's class with the script runtime: first its script name and base
 * class, then its fields, then its methods. No screen behaviour runs from here; the block only
 * describes the class, so that the runtime can find its members by name. The first fields are
 * listed without flags, while the working state after them is marked private and not serialized.
 * Each entry names a C++ member, so a member renamed or removed in the class has to be changed
 * here as well.
 */
#include "Game/Screens/UICharacter.h"

#include "Game/Backend/GrumRally2/StoreItemPackages.h"
#include "Game/Backend/KelnetClient/FacebookMessages.h"
#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/Backend/Online/FacebookLoginManager.h"
#include "Game/Backend/Online/KQAchievementManager.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/AwardManager.h"
#include "Game/MetaGame/MetricsManager.h"
#include "Game/MetaGame/User.h"
#include "Game/RunFlow/CharacterManager.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/RunFlow/OutfitPowerManager.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/Screens/BadgeManager.h"
#include "Game/Screens/GridMagnify.h"
#include "Game/Screens/Message.h"
#include "Game/Screens/StoreManager.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/Containers.h"
#include "Game/Shared/Localisation.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Audio/Audio.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UICenterOnChild.h"
#include "UiToolkit/UIGrid.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIPlaySound.h"
#include "UiToolkit/UIScrollView.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UITexture.h"

#include <string>

// The character screen as the script runtime sees it.

SCRIPT_DEFINE_CLASS(Game::UICharacter, Game::UIScreen, "", "UICharacter", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    // The five fields from here to m_CharacterWindow carry no flags and so get the macro's default
    // treatment. Giving one of them the not-serialized mark used further down would stop a value
    // saved with the screen from reaching it.
    SCRIPT_FIELD(m_OutfitItem);
    SCRIPT_FIELD(m_ItemGrid);
    SCRIPT_FIELD(m_CharacterSelectPosition);
    // The spelling has to match the class's own declaration, so correcting it here alone would not
    // build. Correcting it in both places also changes the name the runtime is given, and data
    // saved under the old name would no longer match.
    SCRIPT_FIELD(m_FocalPostion);
    SCRIPT_FIELD(m_CharacterWindow);
    // From here to the last field, everything is both private and not serialized. Such a field
    // holds only what the class gives it when the screen is created, and code has to fill it at
    // run time before it is used.
    SCRIPT_FIELD(m_CurrentCharacter, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_SelectedCharacter, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_CurrentCatagory, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_CurrentEquipItem, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_CurrentCItem, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_ExitCallback, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_ItemDisplayCallback, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_CenterOnChild, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_ScrollView, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_GridMagnify, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_ThumbnailTransform, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Tokens, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_activeParticleSystem, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_SkateboardSwitchAnimations, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_SkateboardTwitchAnimations, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_OutfitTwitchAnimations, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_HeroLayerBefore, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_StageHiddenFrom, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_HeroLayerStaged, kFieldPrivate | kFieldNotSerialized);
    // Methods are listed by bare name, without parameters. An entry dropped from this list is not
    // noticed when the code is built; it shows only when something asks the runtime for that
    // method by name, as UI does with Invoke for its intro callback.
    SCRIPT_METHOD(Screen_Characters);
    // LateUpdate is an engine message and not one of the screen's own handlers: it is called by
    // this exact name once a frame, after the Update calls, so it cannot be renamed freely.
    SCRIPT_METHOD(LateUpdate);
    SCRIPT_METHOD(Screen_PreviewItem);
    SCRIPT_METHOD(Screen_CharacterSelect);
    SCRIPT_METHOD(Screen_Outfit);
    SCRIPT_METHOD(Screen_Skateboards);
    SCRIPT_METHOD(Screen_SkateboardsFocus);
    SCRIPT_METHOD(ExitLastScreen);
    SCRIPT_METHOD(Screen_CharactersExit);
    // "Catagory" is spelled the same way in m_CurrentCatagory and OutfitCatagoryFocus. Anything
    // that names these members in a string has to repeat that spelling.
    SCRIPT_METHOD(OutfitCatagoryCallback);
    SCRIPT_METHOD(PlayStoreAnimation);
    SCRIPT_METHOD(BadgeActiveHandler_CharacterIs);
    SCRIPT_METHOD(BadgeActiveHandler_CurrentStoreItem);
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(ChangeCharacter);
    SCRIPT_METHOD(ClearUpAssets);
    SCRIPT_METHOD(ClearUpInvoke);
    SCRIPT_METHOD(ResetMainButtons);
    SCRIPT_METHOD(ResetMainButton);
    SCRIPT_METHOD(UpdateButtonSprite);
    SCRIPT_METHOD(GetUpgrade);
    SCRIPT_METHOD(CharacterStartInvoke);
    SCRIPT_METHOD(OutfitCatagoryFocus);
    SCRIPT_METHOD(SkateboardStartInvoke);
    SCRIPT_METHOD(Outfit_Twitch);
    SCRIPT_METHOD(Skateboard_Twitch);
    SCRIPT_METHOD(CharacterSelectExitCallback);
    SCRIPT_METHOD(OutfitExitCallback);
    SCRIPT_METHOD(Screen_SkateboardsExit);
    SCRIPT_METHOD(CenterCallback);
    SCRIPT_METHOD(StartDragCallback);
    SCRIPT_METHOD(ShowCharacterPanel);
    SCRIPT_METHOD(ShowOutfitItemPanel);
    SCRIPT_METHOD(ShowSkateboardPanel);
    SCRIPT_METHOD(Character_CenterFinishCallback);
    SCRIPT_METHOD(Outfit_CenterFinishCallback);
    SCRIPT_METHOD(Skateboard_CenterFinishCallback);
    SCRIPT_METHOD(FacebookLoginComplete);
    SCRIPT_METHOD(OutfitItemDisplay);
    SCRIPT_METHOD(CharacterDisplay);
    SCRIPT_METHOD(SkateboardDisplay);
    SCRIPT_METHOD(Outfit_EquipCallback);
    SCRIPT_METHOD(Outfit_BuyCallback);
    SCRIPT_METHOD(Skateboard_EquipCallback);
    SCRIPT_METHOD(Skateboard_BuyCallback);
    SCRIPT_METHOD(CharacterSelect_EquipCallback);
    SCRIPT_METHOD(CharacterSelect_LockedCallback);
    SCRIPT_METHOD(Skateboard_UpgradeBuyCallback);
    SCRIPT_METHOD(Skateboard_UpgradeOnCallback);
    SCRIPT_METHOD(Skateboard_UpgradeOffCallback);
    SCRIPT_METHOD(ShowDescription);
    SCRIPT_METHOD(SaveCharacter);
    SCRIPT_METHOD(Purchase);
    SCRIPT_METHOD(SkateboardPowers);
    SCRIPT_METHOD(UpgradeButtons);
    SCRIPT_METHOD(UpgradeIndex);
    SCRIPT_METHOD(SkateboardChangeSetting);
    SCRIPT_METHOD(ToggleDescription);
    SCRIPT_METHOD(SetParticleSystem);
    SCRIPT_METHOD(ActivateParticleSystem);
    SCRIPT_METHOD(DisableParticleSystem);
}
