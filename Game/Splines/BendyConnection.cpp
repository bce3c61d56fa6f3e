/*
 * Links one control point to another and keeps the link's tags as a single space-separated string.
 * The link is stored on both sides: this object holds the two ends, and the target's ConnectedBy
 * lists the owner, so Set and Disconnect change both and Validate compares them. The tag methods
 * split the string into a list, edit the list and join it again through SetTags, while matching
 * searches the string directly.
 */
#include "Game/Splines/BendyConnection.h"

#include "Game/GameImage.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Splines/BendySpline.h"
#include "Game/Splines/BendySplineSegment.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/Object.h"

#include <string>
#include <string_view>

namespace Game
{

namespace
{
std::u16string_view TagText(System::String* tags)
{
    return tags != nullptr ? tags->View() : std::u16string_view();
}

// Padding both sides with spaces makes a plain substring search match whole words only. With the
// tags "race cart", the tag "car" is searched as " car " and not found, while "race" is found even
// though it stands at the start. Null tags count as empty text.
bool HasWholeTag(System::String* tags, System::String* tag)
{
    std::u16string padded = u" ";
    padded += TagText(tags);
    padded += u" ";
    std::u16string word = u" ";
    if (tag != nullptr)
        word += tag->View();
    word += u" ";
    return padded.find(word) != std::u16string::npos;
}

int32_t TagCount(BendyConnection::TagArray* tags)
{
    return tags != nullptr ? tags->get_Length() : 0;
}
}

bool BendyConnection::get_Active()
{
    return ObjectAlive(Owner) && ObjectAlive(Other);
}

// A connection that already has a target must be disconnected first, because the old target's
// ConnectedBy is not touched here.
void BendyConnection::Set(BendySplineSegment* me, BendySplineSegment* other, HeadingMode heading, SyncMode sync,
                          TagArray*)
{
    Owner = me;
    Other = other;
    ScriptRuntime::Ref<BendySplineSegment>(other)->ConnectedBy->Add(me);
    Heading = heading;
    Sync = sync;
}

// The owner must be taken off the target's list before the fields are cleared, since both are
// needed to find the entry. If either end is no longer alive, the list is left alone and only the
// fields are cleared.
void BendyConnection::Disconnect()
{
    if (get_Active())
        Other->ConnectedBy->Remove(Owner);
    Owner = nullptr;
    Other = nullptr;
}

void BendyConnection::Validate()
{
    if (get_Active() && !Other->ConnectedBy->Contains(Owner))
    {
        Owner = nullptr;
        Other = nullptr;
    }
}

// When both ends lie on the same spline, that spline is refreshed twice.
void BendyConnection::RefreshSplines()
{
    if (!get_Active())
        return;
    ScriptRuntime::Ref<BendySpline>(Owner->get_Spline())->Refresh();
    ScriptRuntime::Ref<BendySpline>(Other->get_Spline())->Refresh();
}

BendySplineSegment* BendyConnection::GetCounterpart(BendySplineSegment* cp)
{
    if (OrrinEngine::Object::op_Equality(cp, Owner))
        return Other;
    if (OrrinEngine::Object::op_Equality(cp, Other))
        return Owner;
    return nullptr;
}

// The owner is tested first, so it is the one returned when both ends belong to the given spline.
BendySplineSegment* BendyConnection::GetFromSpline(BendySpline* spline)
{
    if (ObjectAlive(Owner) && OrrinEngine::Object::op_Equality(Owner->get_Spline(), spline))
        return Owner;
    if (ObjectAlive(Other) && OrrinEngine::Object::op_Equality(Other->get_Spline(), spline))
        return Other;
    return nullptr;
}

// Splitting empty text gives one empty string, not an empty array, so a connection without tags
// still yields one element.
BendyConnection::TagArray* BendyConnection::GetTags()
{
    System::String* text = Tags != nullptr ? Tags : System::String::GetEmpty();
    return text->Split(u' ');
}

// Trimming the outer spaces removes what empty entries leave at either end. Adding "a" to an
// untagged connection joins "" and "a" into " a", which is stored as "a". Empty entries in the
// middle are not removed and leave a double space.
void BendyConnection::SetTags(TagArray* tags)
{
    std::u16string joined;
    for (int32_t i = 0; i < TagCount(tags); ++i)
    {
        if (i > 0)
            joined += u' ';
        joined += TagText((*tags)[i]);
    }
    const size_t first = joined.find_first_not_of(u' ');
    const size_t last = joined.find_last_not_of(u' ');
    Tags = System::String::NewUtf16(first == std::u16string::npos ? std::u16string_view()
                                                                    : std::u16string_view(joined).substr(first, last - first + 1));
}

// Tags already present are added again; nothing here filters duplicates.
void BendyConnection::AddTags(TagArray* tags)
{
    ScriptRuntime::Ref<TagList> all(ScriptRuntime::New<TagList>());
    all->AddRange(GetTags());
    for (int32_t i = 0; i < TagCount(tags); ++i)
        all->Add((*tags)[i]);
    SetTags(all->ToArray());
}

// Each requested tag removes one occurrence, the first: removing "a" from "a b a" leaves "b a".
void BendyConnection::RemoveTags(TagArray* tags)
{
    ScriptRuntime::Ref<TagList> kept(ScriptRuntime::New<TagList>());
    kept->AddRange(GetTags());
    for (int32_t i = 0; i < TagCount(tags); ++i)
        kept->Remove((*tags)[i]);
    SetTags(kept->ToArray());
}

// A null or empty filter accepts every connection, and otherwise one shared tag is enough.
// MatchingTags differs here: for the same empty filter it returns an empty list.
bool BendyConnection::Matches(TagArray* tags)
{
    if (TagCount(tags) == 0)
        return true;
    for (int32_t i = 0; i < tags->get_Length(); ++i)
        if (HasWholeTag(Tags, (*tags)[i]))
            return true;
    return false;
}

BendyConnection::TagList* BendyConnection::MatchingTags(TagArray* tags)
{
    TagList* matching = ScriptRuntime::New<TagList>();
    for (int32_t i = 0; i < TagCount(tags); ++i)
        if (HasWholeTag(Tags, (*tags)[i]))
            matching->Add((*tags)[i]);
    return matching;
}

// Null connections are skipped. With uniqueTagsOnly each tag is kept at its first appearance, so
// the order follows the connections and their own tag order.
BendyConnection::TagList* BendyConnection::GetTags(bool uniqueTagsOnly,
                                                   ScriptRuntime::ArrayOf<BendyConnection*>* connections)
{
    TagList* result = ScriptRuntime::New<TagList>();
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<BendyConnection*>> all(connections);
    for (BendyConnection* connection : *all)
    {
        if (connection == nullptr)
            continue;
        ScriptRuntime::ArrayOf<System::String*>* own = connection->GetTags();
        for (System::String* tag : *own)
            if (!uniqueTagsOnly || !result->Contains(tag))
                result->Add(tag);
    }
    return result;
}

BendyConnection* BendyConnection::GetBestMatchingConnection(ConnectionList* connections, TagArray* tags)
{
    BendyConnection* best = nullptr;
    int32_t bestCount = 0;
    ScriptRuntime::Ref<ConnectionList> all(connections);
    for (int32_t i = 0; i < all->get_Count(); ++i)
    {
        BendyConnection* connection = all->get_Item(i);
        if (connection == nullptr)
            continue;
        const int32_t n = connection->MatchingTags(tags)->get_Count();
        // Starting from 0 with a strict comparison settles both special cases: match counts of 1,
        // 2, 2 pick the second connection, and counts of 0 alone, as an empty filter gives, leave
        // best null.
        if (n > bestCount)
        {
            best = connection;
            bestCount = n;
        }
    }
    return best;
}

}

// Serializable: a control point's connection is authored data, loaded with the level.
SCRIPT_DEFINE_CLASS_FLAGS(Game::BendyConnection, System::Object, "", "BendyConnection", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    using Game::BendyConnection;
    SCRIPT_FIELD(Owner);
    SCRIPT_FIELD(Other);
    SCRIPT_FIELD(Heading);
    SCRIPT_FIELD(Sync);
    SCRIPT_FIELD(Tags);
    SCRIPT_METHOD(get_Active);
    SCRIPT_METHOD(Set);
    SCRIPT_METHOD(Disconnect);
    SCRIPT_METHOD(Validate);
    SCRIPT_METHOD(RefreshSplines);
    SCRIPT_METHOD(GetCounterpart);
    SCRIPT_METHOD(GetFromSpline);
    // GetTags is overloaded, so its address is ambiguous until the cast names one signature. Both
    // overloads are registered under the same script name.
    builder.Method<static_cast<BendyConnection::TagArray* (BendyConnection::*)()>(&BendyConnection::GetTags)>(
        "GetTags");
    builder.Method<static_cast<BendyConnection::TagList* (*)(bool, ScriptRuntime::ArrayOf<BendyConnection*>*)>(
        &BendyConnection::GetTags)>("GetTags");
    SCRIPT_METHOD(SetTags);
    SCRIPT_METHOD(AddTags);
    SCRIPT_METHOD(RemoveTags);
    SCRIPT_METHOD(Matches);
    SCRIPT_METHOD(MatchingTags);
    SCRIPT_METHOD(GetBestMatchingConnection);
}
