#include "Runtime/Serialize/TransferFunctions/PPtrRemapTransfer.h"
#include "Tests/Runtime/Scripting/Serialization/ScriptFieldTestSupport.h"

#include <algorithm>
#include <utility>

using namespace FieldGame;
using FieldEngine::Texture;

namespace
{

// The instantiation's functor: IDs in the sorted (source, copy) table map to the copy, others stay.
class TableFunctor : public GenerateIDFunctor
{
public:
    explicit TableFunctor(std::vector<std::pair<int, int>> table) : m_Table(std::move(table))
    {
        std::sort(m_Table.begin(), m_Table.end());
    }
    int MapInstanceID(int instanceID, uint32_t metaFlags) override
    {
        seen.emplace_back(instanceID, metaFlags);
        auto found = FindRemapTableEntry(m_Table.begin(), m_Table.end(), instanceID);
        return found == m_Table.end() ? instanceID : found->second;
    }
    std::vector<std::pair<int, uint32_t>> seen;

private:
    std::vector<std::pair<int, int>> m_Table;
};

class ScriptFieldRemapTest : public ScriptFieldTest
{
protected:
    template <class T>
    void Remap(T* object, GenerateIDFunctor& functor, bool readMode, ScriptTransferCacheSlot* slot = nullptr)
    {
        PPtrRemapTransfer transfer(0, readMode);
        transfer.SetGenerateIDFunctor(&functor);
        RemapScriptFieldPPtrs(transfer, reinterpret_cast<ScriptingObjectPtr>(object), ScriptRuntime::ClassOf<T>(),
                              slot);
        EXPECT_EQ(transfer.GetMetaFlagDepth(), 1u) << "the meta-flag stack is left as it was found";
    }
};

}

// Instantiating a hierarchy: references to objects inside it (in the table) point to the copies afterwards,
// references outside stay, in single fields, arrays, lists and nested objects alike.
TEST_F(ScriptFieldRemapTest, InsideReferencesMoveToCopiesOutsideOnesStay)
{
    Texture* inside = MakeEngineObject<Texture>(10);
    Texture* insideCopy = MakeEngineObject<Texture>(20);
    Texture* outside = MakeEngineObject<Texture>(30);
    AllKinds* object = NewScriptObject<AllKinds>();
    object->texture = inside;
    object->textures = MakeArray<Texture*>({outside, inside, nullptr});
    object->textureList = ScriptRuntime::New<List<Texture*>>();
    object->textureList->Add(inside);
    object->nestedClass = ScriptRuntime::New<NestedClass>();
    object->nestedClass->texture = outside;
    object->nestedClasses = MakeArray<NestedClass*>({ScriptRuntime::New<NestedClass>()});
    object->nestedClasses->Data()[0]->texture = inside;

    TableFunctor functor({{10, 20}});
    ScriptTransferCacheSlot slot;
    Remap(object, functor, true, &slot);
    EXPECT_EQ(object->texture, insideCopy);
    EXPECT_EQ(object->textures->Data()[0], outside);
    EXPECT_EQ(object->textures->Data()[1], insideCopy);
    EXPECT_EQ(object->textures->Data()[2], nullptr);
    EXPECT_EQ(object->textureList->get_Item(0), insideCopy);
    EXPECT_EQ(object->nestedClass->texture, outside);
    EXPECT_EQ(object->nestedClasses->Data()[0]->texture, insideCopy);
    for (const auto& entry : functor.seen)
        EXPECT_EQ(entry.second & 0x800u, 0x800u);
}

// A Ref field is written, read and remapped exactly as a plain reference field.
TEST_F(ScriptFieldRemapTest, RefFieldsTransferAsPlainReferences)
{
    Texture* first = MakeEngineObject<Texture>(10);
    Texture* second = MakeEngineObject<Texture>(20);
    auto* plain = NewScriptObject<PlainReferences>();
    plain->texture = first;
    plain->label = ScriptRuntime::Str("lane");
    auto* checked = NewScriptObject<CheckedReferences>();
    checked->texture = first;
    checked->label = plain->label;
    const std::vector<uint8_t> bytes = WriteScriptObject(checked);
    EXPECT_EQ(bytes, WriteScriptObject(plain));

    auto* copy = NewScriptObject<CheckedReferences>();
    ReadScriptObject(bytes, copy);
    EXPECT_EQ(copy->texture.Get(), first);
    EXPECT_EQ(Utf8(copy->label), "lane");

    TableFunctor functor({{10, 20}});
    Remap(copy, functor, true);
    EXPECT_EQ(copy->texture.Get(), second);
}

// Without writing back, the functor sees every reference but nothing changes; a reference whose object is
// gone still becomes null, and null arrays and lists stay null.
TEST_F(ScriptFieldRemapTest, CollectingChangesNoID)
{
    Texture* inside = MakeEngineObject<Texture>(10);
    MakeEngineObject<Texture>(20);
    AllKinds* object = NewScriptObject<AllKinds>();
    object->texture = inside;
    object->textures = MakeArray<Texture*>({MakeEngineObject<Texture>(14)});
    DestroyEngineObject(14);

    TableFunctor functor({{10, 20}});
    Remap(object, functor, false);
    EXPECT_EQ(object->texture, inside);
    EXPECT_EQ(object->textures->Data()[0], nullptr) << "its object no longer exists";
    EXPECT_EQ(object->textureList, nullptr);
    EXPECT_EQ(object->v4s, nullptr);
    std::vector<int> ids;
    for (const auto& entry : functor.seen)
        ids.push_back(entry.first);
    EXPECT_NE(std::find(ids.begin(), ids.end(), 10), ids.end());
    EXPECT_NE(std::find(ids.begin(), ids.end(), 14), ids.end());

    Remap(object, functor, true);
    ASSERT_NE(object->textureList, nullptr) << "writing back stores the new empty list";
    EXPECT_EQ(object->textureList->get_Count(), 0);
}

// The remap list holds only what can reach a reference: a class without such fields gets only its
// serialization callbacks, OnAfterDeserialize only when results are written back.
TEST_F(ScriptFieldRemapTest, OnlyReferenceFieldsAndCallbacksAreVisited)
{
    ScriptTransferCacheSlot slot;
    bool reported = false;
    const auto* list = GetScriptTransferCommandList(&slot, ScriptRuntime::ClassOf<CallbackHolder>(), kScriptRemapKey,
                                                    reported);
    ASSERT_NE(list, nullptr);
    // Holder before, nested header + its before/after, element array + its before/after, holder after.
    EXPECT_EQ(list->size(), 8u);

    auto* holder = NewScriptObject<CallbackHolder>();
    holder->nested = ScriptRuntime::New<CallbackClass>();
    holder->nested->tag = 1;
    TableFunctor functor({});
    Remap(holder, functor, false, &slot);
    EXPECT_EQ(CallbackClass::s_Calls, (std::vector<std::string>{"holder before", "1 before"}));
    CallbackClass::s_Calls.clear();
    Remap(holder, functor, true, &slot);
    EXPECT_EQ(CallbackClass::s_Calls,
              (std::vector<std::string>{"holder before", "1 before", "1 after", "holder after"}));
}
