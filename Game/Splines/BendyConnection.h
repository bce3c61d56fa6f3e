#pragma once

#include "Game/Splines/BendyTypes.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"

namespace System
{
class String;
}

// A directed link from one control point (Owner) to another (Other), kept by its owner for the owner's life;
// the target lists its owners in ConnectedBy. There is no registry: a connection is found only from its two
// control points, and stale entries are dropped lazily when read.

namespace Game
{

class BendySpline;
class BendySplineSegment;

class BendyConnection : public System::Object
{
    SCRIPT_CLASS(BendyConnection)
public:
    using TagArray = ScriptRuntime::ArrayOf<System::String*>;
    using TagList = System::Collections::Generic::List<System::String*>;
    using ConnectionList = System::Collections::Generic::List<BendyConnection*>;

    BendyConnection() {}

    bool get_Active();
    // The tags argument is not stored: the connection keeps the tags it had.
    void Set(BendySplineSegment* me, BendySplineSegment* other, HeadingMode heading, SyncMode sync, TagArray* tags);
    void Disconnect();
    // Drops both ends when the owner is no longer listed by its target.
    void Validate();
    void RefreshSplines();
    BendySplineSegment* GetCounterpart(BendySplineSegment* cp);
    BendySplineSegment* GetFromSpline(BendySpline* spline);

    // Tags are words separated by single spaces, matched exactly.
    TagArray* GetTags();
    void SetTags(TagArray* tags);
    void AddTags(TagArray* tags);
    void RemoveTags(TagArray* tags);
    bool Matches(TagArray* tags);
    TagList* MatchingTags(TagArray* tags);
    static TagList* GetTags(bool uniqueTagsOnly, ScriptRuntime::ArrayOf<BendyConnection*>* connections);
    // The connection matching most tags, the earlier one on a tie; null when none matches any.
    static BendyConnection* GetBestMatchingConnection(ConnectionList* connections, TagArray* tags);

    BendySplineSegment* Owner = nullptr;
    BendySplineSegment* Other = nullptr;
    HeadingMode Heading = HeadingMode::Sharp;
    SyncMode Sync = SyncMode::NoSync;
    System::String* Tags = nullptr;
};

}
