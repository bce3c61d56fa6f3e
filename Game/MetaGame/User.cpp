/*
 * Keeps the ids of owned store items as JSON text in one setting, and holds back the commit of
 * settings during the endless run. Checking and buying both go through GetPurchases, which fills
 * the list from the setting on first use; after that the list in memory counts, and each new
 * purchase writes it out whole. The stored text is an object with an array under "Items", such as
 * {"Items":[0,7]}.
 */
#include "Game/MetaGame/User.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/RunState.h"
#include "Game/Shared/Json.h"
#include "Game/Shared/JsonTypes.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Services/Debug.h"

#include <charconv>
#include <string>

namespace Game
{

namespace
{
using IdList = System::Collections::Generic::List<int32_t>;

// An element of the stored array as a 32-bit id, read through its text as the writer wrote it.
bool OwnedItemId(System::Object* element, int32_t& id)
{
    if (!element)
        return false;
    if (element->GetClass() == ScriptRuntime::ClassOf<int64_t>())
    {
        // Checked against the 32-bit range before the cast, which would otherwise turn 4294967297
        // into the id 1.
        const int64_t value = ScriptRuntime::Unbox<int64_t>(element);
        if (value < INT32_MIN || value > INT32_MAX)
            return false;
        id = int32_t(value);
        return true;
    }
    if (element->GetClass() == ScriptRuntime::ClassOf<System::String>())
    {
        const std::u16string_view text = static_cast<System::String*>(element)->View();
        std::string narrow(text.begin(), text.end());
        const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), id);
        // The whole text has to be the number: "12" passes, "12x" stops before the end and fails,
        // and a value too large for 32 bits reports an error.
        return error == std::errc() && end == narrow.data() + narrow.size();
    }
    return false;
}

void LogUnreadableOwnedItems()
{
    OrrinEngine::Debug::LogError(reinterpret_cast<System::Object*>(
        System::String::New("[User] \"OwnedItems\" cannot be read; the player owns no store items")));
}
}

void User::GetPurchases()
{
    if (m_PurchaseList)
        return;
    // Created before anything is read, so the list exists even when reading fails. The setting is
    // therefore read, and a failure logged, only once, and CheckPurchase can use the list without
    // a null test.
    m_PurchaseList = ScriptRuntime::New<IdList>();
    System::String* text = nullptr;
    // A missing setting just means nothing has been bought yet, so it is not logged.
    if (!GetSetting(System::String::New("OwnedItems"), text) || !text)
        return;
    auto* root = ScriptRuntime::As<JsonObject>(Json::Deserialize(text));
    System::Object* items = nullptr;
    auto* list = root && root->TryGetValue(System::String::New("Items"), items) ? ScriptRuntime::As<JsonArray>(items)
                                                                                : nullptr;
    if (!list)
    {
        LogUnreadableOwnedItems();
        return;
    }
    for (int32_t i = 0; i < list->get_Count(); ++i)
    {
        int32_t id = 0;
        if (!OwnedItemId(list->get_Item(i), id))
        {
            // One unreadable element drops the ids already read, so the list is either complete or
            // empty.
            m_PurchaseList->Clear();
            LogUnreadableOwnedItems();
            return;
        }
        m_PurchaseList->Add(id);
    }
}

bool User::CheckPurchase(int32_t id)
{
    GetPurchases();
    // Whether the id is listed: item 0 is a valid id too.
    return m_PurchaseList->Contains(id);
}

void User::Purchase(int32_t id)
{
    // This check also loads the list, which the next line relies on, and keeps an id from being
    // listed twice.
    if (CheckPurchase(id))
        return;
    m_PurchaseList->Add(id);
    JsonArray* items = ScriptRuntime::New<JsonArray>();
    // Boxed as 64-bit numbers, the number type OwnedItemId accepts.
    for (int32_t i = 0; i < m_PurchaseList->get_Count(); ++i)
        items->Add(ScriptRuntime::Box(int64_t(m_PurchaseList->get_Item(i))));
    JsonObject* root = ScriptRuntime::New<JsonObject>();
    root->set_Item(System::String::New("Items"), reinterpret_cast<System::Object*>(items));
    SetSetting(System::String::New("OwnedItems"), Json::Serialize(reinterpret_cast<System::Object*>(root)));
}

void User::TryCommitChangesOverride()
{
    if (RunInEndless())
        return;
    // Named with its class, so the base version runs and not this override again.
    UserBaseCore::TryCommitChanges();
}

}

SCRIPT_DEFINE_CLASS(Game::User, Game::UserBaseCore, "", "User", Game::GetScriptImage)
{
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(m_PurchaseList, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_METHOD(GetPurchases);
    SCRIPT_METHOD(CheckPurchase);
    SCRIPT_METHOD(Purchase);
    // The C++ method has a name of its own, so this entry is what ties it to the script method
    // "TryCommitChanges".
    builder.Override<&Game::User::TryCommitChangesOverride>("TryCommitChanges");
}
