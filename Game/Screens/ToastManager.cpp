/*
 * Queues short messages and shows them one at a time in a single shared panel. Callers build a
 * ToastMessageData with one of its factories and pass it to QueueToast. Update takes the oldest
 * entry once the game state allows it and no toast is active, and ShowToast fills and opens the
 * panel. The end of the animation calls ToastAnimFinished, which frees the slot for the next one.
 * m_activeType is the gate between these steps: anything but None holds the queue back.
 */
#include "Game/Screens/ToastManager.h"

#include "Game/GameImage.h"
#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/Localisation.h"
#include "Game/MetaGame/StoreItemExtensions.h"
#include "Game/RunFlow/CharacterManager.h"
#include "Game/MetaGame/RunState.h"
#include "Game/Screens/Toaster.h"
#include "Game/Screens/UI.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Coroutines/Resources.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Rendering/Texture.h"
#include "UiToolkit/UIPanel.h"

#include <string>

SCRIPT_DEFINE_ENUM_TABLE(Game, LayoutType, "", "LayoutType", Game::GetScriptImage, GRUM_ENUM_LayoutType)
SCRIPT_DEFINE_ENUM_TABLE(Game, eToastType, "", "eToastType", Game::GetScriptImage, GRUM_ENUM_eToastType)

namespace Game
{

using ScriptRuntime::Literal;
using System::String;

namespace
{

// Sets the fields that all toasts share; the reward fields keep their defaults unless a factory
// fills them in.
ToastMessageData* ToastWith(System::String* message, LayoutType layout, System::Action<>* onComplete)
{
    auto* data = ScriptRuntime::New<ToastMessageData>();
    data->message = message;
    data->layout = layout;
    data->onComplete = onComplete;
    return data;
}
}

// The manager unloads `rewardTexture` once the toast has finished, so a caller should not go on
// using a texture it passes in here.
ToastMessageData* ToastMessageData::CreateMessage(System::String* message, System::String* rewardSprite,
                                                  OrrinEngine::Texture* rewardTexture, System::String* rewardDesc,
                                                  bool completeBackgroundColor, System::Action<>* onComplete)
{
    ToastMessageData* data = ToastWith(message, LayoutType::Auto, onComplete);
    data->rewardSprite = rewardSprite;
    data->rewardTexture = rewardTexture;
    data->rewardDesc = rewardDesc;
    data->completeBackgroundColor = completeBackgroundColor;
    return data;
}

ToastMessageData* ToastMessageData::CreateAward(System::String* message, System::Action<>* onComplete)
{
    return ToastWith(message, LayoutType::Award, onComplete);
}

ToastMessageData* ToastMessageData::CreateMissionComplete(System::String* message, System::Action<>* onComplete)
{
    return ToastWith(message, LayoutType::MissionComplete, onComplete);
}

ToastMessageData* ToastMessageData::CreateDailyWord(System::String* message, bool completeBackgroundColor,
                                                    System::Action<>* onComplete)
{
    ToastMessageData* data = ToastWith(message, LayoutType::Auto, onComplete);
    data->completeBackgroundColor = completeBackgroundColor;
    return data;
}

ToastMessageData* ToastMessageData::CreateStoreItemUnlock(KelnetClient::Store::Core::StoreItem* item,
                                                          System::Action<>* onComplete)
{
    const std::string name = item ? ScriptRuntime::ToUtf8(item->Name) : std::string();
    // Cuts at the last "_", unlike the boost names in the store, which are cut at the first:
    // "Hat_Red_2" gives the key "Hat_Red". A name without a "_" is used whole.
    const size_t cut = name.rfind('_');
    String* key = String::New(cut == std::string::npos ? name : name.substr(0, cut));
    String* path = item ? StoreItemExtensions::GetThumbnailPath(item, CharacterManager::CurrentCharacterName()) : nullptr;
    OrrinEngine::Texture* thumbnail = path ? OrrinEngine::Resources::Load<OrrinEngine::Texture>(path) : nullptr;
    // A missing picture is logged but does not stop the toast. The engine's own test also catches
    // an object that is no longer alive, and the pointer is then set to a plain null.
    if (!OrrinEngine::Object::op_Implicit(thumbnail))
    {
        thumbnail = nullptr;
        OrrinEngine::Debug::LogError(reinterpret_cast<System::Object*>(String::New(
            "Expected to find thumbnail for unlocked clothing item:" + name + " at path:" + ScriptRuntime::ToUtf8(path))));
    }
    // The item's name is itself translated before it is put into the translated sentence.
    String* message = String::Format(LocalisationManager::Localised(Literal<"Toast_TokenUnlocked">()),
                                     reinterpret_cast<System::Object*>(LocalisationManager::Localised(key)));
    return CreateMessage(message, nullptr, thumbnail, nullptr, true, onComplete);
}

// Creates the list on first use, so a toast can be queued before Start has run.
System::Collections::Generic::List<ToastMessageData*>* ToastManager::Queue()
{
    if (!m_messageQueue)
        m_messageQueue = ScriptRuntime::New<System::Collections::Generic::List<ToastMessageData*>>();
    return m_messageQueue;
}

void ToastManager::Start()
{
    Queue();
    m_activeType = eToastType::None;
    // If the UI or the panel is missing, m_Root stays null, and ShowToast then completes each
    // toast without showing it.
    if (UI* ui = UI::get_Instance())
        if (UiToolkit::UIPanel* panel = ui->GetPanel(Literal<"ToastMessage">()))
        {
            // ToastAnimFinished is handed over as the callback for the end of the animation.
            // Without that call m_activeType would never return to None and the queue would stand
            // still.
            m_ToastInstance = ScriptRuntime::New<ToastInstance>(
                panel->get_gameObject().Get(),
                UiToolkit::EventDelegate::Callback::FromMember<&ToastManager::ToastAnimFinished, UiToolkit::EventDelegate::Callback>(this));
            m_Root = m_ToastInstance->m_Root;
        }
}

ToastInstance* ToastManager::GetActiveToast()
{
    return m_ToastInstance;
}

void ToastManager::QueueToast(ToastMessageData* data)
{
    ToastManager* manager = get_Instance();
    // A toast refused here is dropped, and its onComplete does not run.
    if (!data || !manager)
    {
        GameLogWarning("[Toast] No toast to queue, or no toast manager in the scene");
        return;
    }
    manager->Queue()->Add(data);
}

bool ToastManager::CanShowNow()
{
    IRunState* game = GetRunState();
    if (!game || game->Loading())
        return false;
    // 0x54 is binary 1010100, so the states 2, 4 and 6 pass. State 4 shifts it to 101, whose
    // lowest bit is 1; state 3 shifts it to 1010, whose lowest bit is 0. The range check comes
    // first because shifting by a negative or too large amount is undefined. A new state value
    // above 6 needs both the range and the mask changed.
    const int32_t state = int32_t(game->State());
    if (state < 0 || state > 6 || ((0x54 >> state) & 1) == 0)
        return false;
    // The state must also have lasted a while, so a toast does not appear right on a change of
    // state.
    return game->StateAge() >= kMinimumStateAge;
}

void ToastManager::Update()
{
    if (!CanShowNow() || m_activeType != eToastType::None || Queue()->get_Count() == 0)
        return;
    ToastMessageData* data = Queue()->get_Item(0);
    // The entry leaves the queue before it is shown, because ShowToast can finish at once and run
    // a callback that queues another toast.
    Queue()->RemoveAt(0);
    ShowToast(data);
}

void ToastManager::ShowToast(ToastMessageData* data)
{
    // The active fields are set before anything can finish the toast, as ToastAnimFinished reads
    // the callback and the data from them.
    m_activeCallback = data ? data->onComplete : nullptr;
    m_activeType = eToastType::Frontend;
    m_activeData = data;
    GameLog("[Toast] " + ScriptRuntime::ToUtf8(data ? data->message : nullptr));
    // With no panel there is no animation to wait for, so the toast is finished on the spot. Its
    // callback still runs and the queue moves on.
    if (!m_Root)
    {
        ToastAnimFinished();
        return;
    }
    // The content is set while the panel is still off, so the toast before it does not flash up.
    if (m_ToastInstance && OrrinEngine::Object::op_Implicit(m_ToastInstance->m_Toast))
        m_ToastInstance->m_Toast->Set(data);
    m_Root->SetActive(true);
}

void ToastManager::ToastAnimFinished()
{
    if (m_Root)
        m_Root->SetActive(false);
    m_activeType = eToastType::None;
    // The callback is copied and its field cleared before the call, so it runs once even if it
    // leads back into this method.
    System::Action<>* callback = m_activeCallback;
    m_activeCallback = nullptr;
    if (callback)
        callback->Invoke();
    // A toast's picture is in memory only while the toast waits or shows.
    if (m_activeData && OrrinEngine::Object::op_Implicit(m_activeData->rewardTexture))
        OrrinEngine::Resources::UnloadAsset(m_activeData->rewardTexture);
    m_activeData = nullptr;
}

}

SCRIPT_DEFINE_CLASS(Game::ToastMessageData, System::Object, "", "ToastMessageData", Game::GetScriptImage)
{
    SCRIPT_FIELD(layout);
    SCRIPT_FIELD(message);
    SCRIPT_FIELD(rewardDesc);
    SCRIPT_FIELD(rewardSprite);
    SCRIPT_FIELD(rewardTexture);
    SCRIPT_FIELD(completeBackgroundColor);
    SCRIPT_FIELD(onComplete);
    SCRIPT_METHOD(CreateMessage);
    SCRIPT_METHOD(CreateAward);
    SCRIPT_METHOD(CreateMissionComplete);
    SCRIPT_METHOD(CreateDailyWord);
    SCRIPT_METHOD(CreateStoreItemUnlock);
}

SCRIPT_DEFINE_CLASS(Game::ToastManager, Game::SingletonBehaviourBase, "", "ToastManager", Game::GetScriptImage)
{
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(m_messageQueue);
    SCRIPT_FIELD(m_activeType);
    SCRIPT_FIELD(m_activeData);
    SCRIPT_FIELD(m_activeCallback);
    // Start finds the panel objects anew in each session, so these two are not serialized.
    SCRIPT_FIELD(m_ToastInstance, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(m_Root, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(GetActiveToast);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(QueueToast);
    SCRIPT_METHOD(ShowToast);
    SCRIPT_METHOD(ToastAnimFinished);
}
