#pragma once

#include "Game/Screens/UIScreen.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "ScriptApi/Maths/Vector2.h"

#include <cstdint>

namespace KelnetClient::Store::Core
{
class StoreFront;
class StoreItem;
}
namespace KelnetClient::Facebook::SignIn
{
class ConnectFacebook;
}
namespace OrrinEngine
{
class Camera;
class GameObject;
class ParticleSystem;
class Transform;
}
namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}
namespace UiToolkit
{
class UICenterOnChild;
class UIGrid;
class UIScrollView;
class UITexture;
}

// The character showroom: the characters, the outfit items of one body slot and the boards in one centring
// thumbnail strip, the hero posed in front of the cutscene camera wearing what is centred, and the item panel
// that buys, equips and switches board upgrades. One mode is open at a time; leaving a mode puts the model back
// to what is worn.

namespace Game
{

class GridMagnify;
template <class T>
class ShuffleBag;

class UICharacter : public UIScreen
{
    SCRIPT_CLASS(UICharacter)
public:
    using StoreItem = KelnetClient::Store::Core::StoreItem;
    class ExitCallback : public ScriptRuntime::DelegateOf<void()>
    {
        SCRIPT_CLASS(ExitCallback)
    };
    class OutfitItemDisplayCallback : public ScriptRuntime::DelegateOf<void(System::String*, bool)>
    {
        SCRIPT_CLASS(OutfitItemDisplayCallback)
    };

    UICharacter();

    // The flow controller's showroom: on the controller's object, else the first under its root (the first
    // level keeps it on an object of its own beside the controller), inactive ones included; null without.
    static UICharacter* OfFlowController(UI* ui);

    // Entry points of other screens and of the scene's buttons.
    void Screen_Characters();
    void Screen_PreviewItem(int32_t itemId);
    void Screen_CharacterSelect();
    void Screen_Outfit();
    void Screen_Skateboards() { Screen_SkateboardsFocus(-1); }
    void Screen_SkateboardsFocus(int32_t itemId);
    void ExitLastScreen();
    void Screen_CharactersExit();
    void OutfitCatagoryCallback();
    void PlayStoreAnimation(bool play);
    static bool BadgeActiveHandler_CharacterIs(System::String* characterName);
    bool BadgeActiveHandler_CurrentStoreItem(StoreItem* item);

    void Init();
    void ChangeCharacter();
    void LateUpdate();
    // Unloads unused assets one frame later, once however often it is asked within a frame.
    void ClearUpAssets();
    void ClearUpInvoke();
    void ResetMainButtons();
    void ResetMainButton(System::String* buttonName);
    void UpdateButtonSprite(System::String* buttonName, System::String* spriteName);
    // The level of the item's first board-upgrade reward; -1 without one.
    static int32_t GetUpgrade(StoreItem* item);

    // The grid fills, run one frame after a mode opens.
    void CharacterStartInvoke();
    void OutfitCatagoryFocus(System::String* category, int32_t itemId);
    void SkateboardStartInvoke(int32_t itemId);
    void Outfit_Twitch();
    void Skateboard_Twitch();

    void CharacterSelectExitCallback();
    void OutfitExitCallback();
    void Screen_SkateboardsExit();

    // Wired into the toolkit's centring, scrolling and grid.
    void CenterCallback(OrrinEngine::GameObject* centered);
    void StartDragCallback();
    void ShowCharacterPanel() { CenterOnThumbnail(); }
    void ShowOutfitItemPanel() { CenterOnThumbnail(); }
    void ShowSkateboardPanel() { CenterOnThumbnail(); }
    void Character_CenterFinishCallback() {}
    void Outfit_CenterFinishCallback();
    void Skateboard_CenterFinishCallback();
    void FacebookLoginComplete(KelnetClient::Facebook::SignIn::ConnectFacebook* connection);

    // The item panel for a thumbnail named "{category}_{item id}"; the flag says whether centring asked.
    void OutfitItemDisplay(System::String* thumbnailName, bool centred);
    void CharacterDisplay(System::String* thumbnailName, bool centred);
    void SkateboardDisplay(System::String* thumbnailName, bool centred);

    void Outfit_EquipCallback();
    void Outfit_BuyCallback();
    void Skateboard_EquipCallback();
    void Skateboard_BuyCallback();
    void CharacterSelect_EquipCallback();
    void CharacterSelect_LockedCallback();
    void Skateboard_UpgradeBuyCallback();
    void Skateboard_UpgradeOnCallback();
    void Skateboard_UpgradeOffCallback();
    void ShowDescription();

    void SaveCharacter();
    // After the price was paid: recorded, marked owned, and counted for the outfit awards.
    void Purchase(StoreItem* item, bool isUpgrade);
    void SkateboardPowers();
    // State 0 no power, 1 for sale, 2 owned and off, 3 owned and on, 4 offered for the social login.
    void UpgradeButtons(int32_t slot, int32_t state);
    // The slot named by the pressed button ("ManagedButton Upgrade2 On" gives 2); -1 when it names none.
    int32_t UpgradeIndex();
    void SkateboardChangeSetting(int32_t slot, bool on);
    void ToggleDescription(int32_t slot);
    void SetParticleSystem(OrrinEngine::ParticleSystem* effect);
    void ActivateParticleSystem();
    void DisableParticleSystem();

    OrrinEngine::GameObject* m_OutfitItem = nullptr;
    UiToolkit::UIGrid* m_ItemGrid = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::Transform*>* m_CharacterSelectPosition = nullptr;
    OrrinEngine::Vector2 m_FocalPostion;
    // The frame's window onto the stage: while the showroom is open it shows the character window's texture.
    UiToolkit::UITexture* m_CharacterWindow = nullptr;
    int32_t m_CurrentCharacter = 0;
    int32_t m_SelectedCharacter = 0;
    System::String* m_CurrentCatagory = nullptr;
    int32_t m_CurrentEquipItem = 0;
    StoreItem* m_CurrentCItem = nullptr;
    ExitCallback* m_ExitCallback = nullptr;
    OutfitItemDisplayCallback* m_ItemDisplayCallback = nullptr;
    UiToolkit::UICenterOnChild* m_CenterOnChild = nullptr;
    UiToolkit::UIScrollView* m_ScrollView = nullptr;
    GridMagnify* m_GridMagnify = nullptr;
    OrrinEngine::Transform* m_ThumbnailTransform = nullptr;
    int32_t m_Tokens = 0;
    OrrinEngine::ParticleSystem* m_activeParticleSystem = nullptr;
    ShuffleBag<System::String*>* m_SkateboardSwitchAnimations = nullptr;
    ShuffleBag<System::String*>* m_SkateboardTwitchAnimations = nullptr;
    ShuffleBag<System::String*>* m_OutfitTwitchAnimations = nullptr;
    // The hero's own layer while the window stages him; -1 while he is not staged.
    int32_t m_HeroLayerBefore = -1;
    // The screen's cameras that stop drawing the staged layer while he stands on it.
    ScriptRuntime::ArrayOf<OrrinEngine::Camera*>* m_StageHiddenFrom = nullptr;
    int32_t m_HeroLayerStaged = 0;

private:
    void StageHero(bool staged);
    struct ModeEntry;
    void EnterMode(const ModeEntry& mode);
    void CenterOnThumbnail();
    OrrinEngine::GameObject* AddThumbnail(System::String* category, StoreItem* item, System::String* texturePath);
    void FillStrip(System::String* category, KelnetClient::Store::Core::StoreFront* front, System::String* characterName,
                   System::String* equipped, int32_t itemId, bool boards);
    void FinishFill(bool outfitPanel);
    void SetButtonShown(const char* name, bool show);
    void SetLabelText(const char* name, System::String* text);
    void ShowPrice(StoreItem* item, const char* buttonName, const char* costLabel, const char* coinSprite,
                   const char* gemSprite, bool& priced);
    void BuyUpgrade(int32_t slot);
    void SwitchUpgradeOn(int32_t slot);
    StoreItem* UpgradeItem(int32_t slot);
    StoreItem* DisplayedItem(System::String* thumbnailName);
    void ReportOutfitAwards();
};

}
