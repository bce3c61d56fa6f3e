/*
 * Tests the engine messages from their definitions to their delivery to components. Definitions
 * are collected in a list, CreateMessageDispatchTable gives them indices in name order, handlers
 * are registered per class, and ResolveClassMessageHandlers works out which class answers which
 * message. HasBit, WillHandle and the send functions then read that result, so handlers have to be
 * registered after the table is created and before it is resolved. Tests that need their own
 * handlers repeat this sequence, and the script handlers below report through two file-level
 * variables that a test sets before use.
 */
#include "Runtime/Core/EngineMessages.h"

#include <gtest/gtest.h>

#include <iterator>

#include "Runtime/Core/MessageHandler.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/SceneTestSupport.h"

using Orrin::GameObject;

namespace
{
// The expected content of one message record, kept apart from the record itself so that a changed
// definition fails the test.
struct MessageRow
{
    const EngineMessage* message;
    const char* name;
    // Some of these numbers are component class IDs, such as 56 for Collider and 53 for Collider2D
    // in the rule fixtures. A handler registered with type 0 is accepted for a message of another
    // type.
    int parameterType;
    // Null in the rows whose parameter has no separate name for scripts.
    const char* scriptParameterName;
    uint32_t options;
    // Position in byte-wise name order, where a shorter name comes before a longer one that starts
    // with it: OnCollisionEnter is 12 and OnCollisionEnter2D is 13. It is -1 for
    // OnDestroyedComponent, which is defined but gets no slot. Adding a message shifts the index
    // of each name sorted after it.
    int index;
};

// Every defined message in definition order, with its fixed record and the index that byte-wise name
// order gives it.
const MessageRow kMessageTable[] = {
    {&kOnTriggerEnter, "OnTriggerEnter", 56, nullptr, 1, 50},
    {&kOnTriggerExit, "OnTriggerExit", 56, nullptr, 1, 52},
    {&kOnTriggerStay, "OnTriggerStay", 56, nullptr, 1, 54},
    {&kOnCollisionEnter, "OnCollisionEnter", 100004, nullptr, 1, 12},
    {&kOnCollisionExit, "OnCollisionExit", 100004, nullptr, 1, 14},
    {&kOnCollisionStay, "OnCollisionStay", 100004, nullptr, 1, 16},
    {&kOnCollisionEnter2D, "OnCollisionEnter2D", 100007, nullptr, 1, 13},
    {&kOnCollisionExit2D, "OnCollisionExit2D", 100007, nullptr, 1, 15},
    {&kOnCollisionStay2D, "OnCollisionStay2D", 100007, nullptr, 1, 17},
    {&kOnTriggerEnter2D, "OnTriggerEnter2D", 53, nullptr, 1, 51},
    {&kOnTriggerExit2D, "OnTriggerExit2D", 53, nullptr, 1, 53},
    {&kOnTriggerStay2D, "OnTriggerStay2D", 53, nullptr, 1, 55},
    {&kOnJointBreak, "OnJointBreak", 100002, nullptr, 1, 33},
    {&kOnTransformChanged, "OnTransformChanged", 100000, nullptr, 0, 47},
    {&kOnBeforeTransformParentChanged, "OnBeforeTransformParentChanged", 0, nullptr, 1, 9},
    {&kOnTransformParentChanged, "OnTransformParentChanged", 0, nullptr, 1, 49},
    {&kOnTransformChildrenChanged, "OnTransformChildrenChanged", 0, nullptr, 1, 48},
    {&kOnParticleCollision, "OnParticleCollision", 1, nullptr, 1, 37},
    {&kOnDidModifyMeshValidity, "OnDidModifyMeshValidity", 0, nullptr, 0, 26},
    {&kOnDidModifyMeshDelete, "OnDidModifyMeshDelete", 43, nullptr, 0, 25},
    {&kOnDidModifyMeshBounds, "OnDidModifyMeshBounds", 0, nullptr, 0, 24},
    {&kOnDidModifyMesh, "OnDidModifyMesh", 0, nullptr, 0, 23},
    {&kOnLayersChanged, "OnLayersChanged", 0, nullptr, 0, 34},
    {&kOnDestroyedComponent, "OnDestroyedComponent", 0, nullptr, 2, -1},
    {&kOnDidAddComponent, "OnDidAddComponent", 2, nullptr, 0, 20},
    {&kOnBecameVisible, "OnBecameVisible", 0, nullptr, 1, 8},
    {&kOnBecameInvisible, "OnBecameInvisible", 0, nullptr, 1, 7},
    {&kOnWillRenderObject, "OnWillRenderObject", 0, nullptr, 5, 56},
    {&kOnPreCull, "OnPreCull", 0, nullptr, 5, 41},
    {&kOnPostRender, "OnPostRender", 0, nullptr, 5, 40},
    {&kOnPreRender, "OnPreRender", 0, nullptr, 5, 42},
    {&kOnControllerColliderHit, "OnControllerColliderHit", 100003, nullptr, 1, 19},
    {&kOnAnimatorMove, "OnAnimatorMove", 0, nullptr, 5, 2},
    {&kOnAnimatorMoveBuiltin, "OnAnimatorMoveBuiltin", 100006, nullptr, 0, 3},
    {&kOnAnimatorIK, "OnAnimatorIK", 100000, nullptr, 5, 1},
    {&kForceRecreateCollider, "ForceRecreateCollider", 0, nullptr, 0, 0},
    {&kRecreateRigidBodyDependencies2D, "RecreateRigidBodyDependencies2D", 50, nullptr, 0, 57},
    {&kOnServerInitialized, "OnServerInitialized", 100000, "NetworkPlayer", 1, 45},
    {&kOnPlayerConnected, "OnPlayerConnected", 100000, "NetworkPlayer", 1, 38},
    {&kOnConnectedToServer, "OnConnectedToServer", 0, nullptr, 1, 18},
    {&kOnPlayerDisconnected, "OnPlayerDisconnected", 100000, "NetworkPlayer", 1, 39},
    {&kOnDisconnectedFromServer, "OnDisconnectedFromServer", 100000, "NetworkDisconnection", 1, 30},
    {&kOnFailedToConnect, "OnFailedToConnect", 100000, "NetworkConnectionError", 1, 31},
    {&kOnFailedToConnectToMasterServer, "OnFailedToConnectToMasterServer", 100000, "NetworkConnectionError", 1, 32},
    {&kOnDisconnectedFromMasterServer, "OnDisconnectedFromMasterServer", 100000, "NetworkDisconnection", 1, 29},
    {&kOnMasterServerEvent, "OnMasterServerEvent", 100000, "MasterServerEvent", 1, 36},
    {&kOnLevelWasLoaded, "OnLevelWasLoaded", 100000, nullptr, 1, 35},
    {&kOnApplicationPause, "OnApplicationPause", 100001, nullptr, 1, 5},
    {&kOnApplicationFocus, "OnApplicationFocus", 100001, nullptr, 1, 4},
    {&kOnApplicationQuit, "OnApplicationQuit", 0, nullptr, 1, 6},
    {&kOnTerrainChanged, "OnTerrainChanged", 100000, "TerrainChangedFlags", 1, 46},
    {&kSetLightmapIndex, "SetLightmapIndex", 100000, nullptr, 1, 58},
    {&kShiftLightmapIndex, "ShiftLightmapIndex", 100000, nullptr, 1, 59},
    {&kOnDidModifyAnimatorController, "OnDidModifyAnimatorController", 0, nullptr, 0, 21},
    {&kOnDidModifyMotion, "OnDidModifyMotion", 0, nullptr, 0, 27},
    {&kOnDidVelocityChange, "OnDidVelocityChange", 100005, nullptr, 4, 28},
    {&kOnDidModifyAvatar, "OnDidModifyAvatar", 0, nullptr, 0, 22},
    {&kOnRectTransformRemoved, "OnRectTransformRemoved", 0, nullptr, 1, 44},
    {&kOnRectTransformDimensionsChange, "OnRectTransformDimensionsChange", 0, nullptr, 1, 43},
    {&kOnCanvasGroupChanged, "OnCanvasGroupChanged", 0, nullptr, 1, 10},
    {&kOnCanvasHierarchyChanged, "OnCanvasHierarchyChanged", 0, nullptr, 1, 11},
};

// Adds nothing to the scene test; it gives these tests a suite name of their own while keeping the
// inherited setup.
class EngineMessagesTest : public SceneTest
{
};

// What ScriptChecker answers. It keeps its value between tests, so a test sets it before asking.
bool s_ScriptCheckerAnswer = false;
// Message indices in the order in which handlers ran, with -100 standing for CountingHandler. A
// test clears it before sending.
std::vector<int> s_ScriptCalls;

void ScriptHandler(Object*, int index, MessagePayload&)
{
    s_ScriptCalls.push_back(index);
}

// Answers whether the script wants the message. It does not touch s_ScriptCalls, so asking leaves
// no trace among the recorded deliveries.
bool ScriptChecker(Object*, int, MessagePayload& payload)
{
    // The table asks with an empty payload.
    EXPECT_EQ(payload.type, 0);
    return s_ScriptCheckerAnswer;
}

void CountingHandler(Object*, int, MessagePayload&)
{
    // No message has a negative index other than -1, so -100 tells this handler's calls apart from
    // those of ScriptHandler.
    s_ScriptCalls.push_back(-100);
}
} // namespace

// The 61 records, their definition order and the indices of the table built from them.
TEST_F(EngineMessagesTest, DefinitionsAndIndices)
{
    const EngineMessageList& list = GetEngineMessageList();
    ASSERT_EQ(list.size(), std::size(kMessageTable));
    const MessageDispatchTable& table = GetMessageDispatchTable();
    // One fewer than the 61 definitions, because OnDestroyedComponent has no slot.
    EXPECT_EQ(table.GetMessageCount(), 60);
    for (size_t i = 0; i < std::size(kMessageTable); ++i)
    {
        const MessageRow& row = kMessageTable[i];
        const EngineMessage& m = *row.message;
        // Compares addresses: the list refers to the message objects themselves rather than to
        // copies.
        EXPECT_EQ(list[i], row.message) << row.name;
        EXPECT_STREQ(m.name, row.name);
        EXPECT_EQ(m.parameterType, row.parameterType) << row.name;
        // Either name may be null, which EXPECT_STREQ would not treat as equal to an empty string,
        // so both sides are mapped to "" first.
        EXPECT_STREQ(m.scriptParameterName ? m.scriptParameterName : "",
                     row.scriptParameterName ? row.scriptParameterName : "");
        EXPECT_EQ(m.options, row.options) << row.name;
        EXPECT_EQ(m.index, row.index) << row.name;
        // A message without a slot cannot be looked up in the table. For the others, name to index
        // and index to name must agree.
        if (row.index >= 0)
        {
            EXPECT_STREQ(table.GetMessageName(row.index), row.name);
            EXPECT_EQ(table.GetParameterType(row.index), row.parameterType);
            EXPECT_EQ(table.GetEngineMessage(row.index).options, row.options);
            EXPECT_EQ(table.GetMessageIndex(row.name), row.index);
        }
    }
}

// A second definition of a name is compared with the first, which stays; each difference is reported.
TEST(EngineMessagesDefinitions, ConflictingDefinitionsKeepTheFirst)
{
    // This test does not use the scene fixture, so it has to register the engine classes itself
    // before adding definitions.
    EnsureEngineClassesRegistered();
    // Static because the message list refers to the definitions by address. Each of the three
    // clashes with the first definition of its name in a different way: parameter type, options
    // and script parameter name.
    static EngineMessage otherParameter = {"OnLayersChanged", nullptr, -1, kMessageParameterInt, 0};
    static EngineMessage otherOptions = {"OnLayersChanged", nullptr, -1, 0, kSendToScripts};
    static EngineMessage otherScriptName = {"OnServerInitialized", "SomethingElse", -1, kMessageParameterInt, 1};
    DefineEngineMessage(otherParameter);
    DefineEngineMessage(otherOptions);
    DefineEngineMessage(otherScriptName);
    {
        // The capture is in place before the table is built, since that is when definitions are
        // compared. OnLayersChanged has three definitions, yet its parameter clash is reported
        // once: otherOptions is held against the first definition, whose parameter type 0 it
        // shares, and not against otherParameter. The options clash is reported once for the same
        // reason.
        LogCapture log;
        CreateMessageDispatchTable();
        EXPECT_EQ(log.Count("There are conflicting definitions of the message: OnLayersChanged. The parameter of one "
                            "message has to be the same across all definitions of that message."),
                  1);
        EXPECT_EQ(log.Count("There are conflicting definitions of the message: OnServerInitialized."), 1);
        EXPECT_EQ(log.Count("There are conflicting options of the message: OnLayersChanged"), 1);
    }
    const MessageDispatchTable& table = GetMessageDispatchTable();
    // Repeated names share one slot, so the three extra definitions leave the count at 60.
    EXPECT_EQ(table.GetMessageCount(), 60);
    EXPECT_EQ(table.GetParameterType(kOnLayersChanged.index), 0);
    EXPECT_EQ(table.GetEngineMessage(kOnLayersChanged.index).options, 0u);
    // A rejected definition still receives the index of the first one, so sending through either
    // reaches the same slot.
    EXPECT_EQ(otherParameter.index, kOnLayersChanged.index);
    // The added definitions must not outlive this test, as they would break the count of 61 that
    // DefinitionsAndIndices expects. The table built from them goes as well.
    ClearEngineMessageList();
    DestroyMessageDispatchTable();
}

// Handlers are inherited down the class tree, and the bit table answers for base and derived classes.
TEST_F(EngineMessagesTest, DerivedClassAnswersThroughBaseHandlers)
{
    const MessageDispatchTable& table = GetMessageDispatchTable();
    for (int classID : {MessageRecorder::kClassID, DerivedRecorder::kClassID})
    {
        EXPECT_TRUE(table.HasBit(kOnLayersChanged.index, classID)) << classID;
        EXPECT_TRUE(table.HasBit(kOnTransformChanged.index, classID)) << classID;
        EXPECT_FALSE(table.HasBit(kOnDidModifyMesh.index, classID)) << classID;
    }
    // Transform has no handler for this message. An index of -1 and a class ID beyond the known
    // classes are answered with false as well.
    EXPECT_FALSE(table.HasBit(kOnLayersChanged.index, Transform::kClassID));
    EXPECT_FALSE(table.HasBit(-1, MessageRecorder::kClassID));
    EXPECT_FALSE(table.HasBit(kOnLayersChanged.index, 10000));

    GameObject* g = Make("g");
    Add<DerivedRecorder>(g);
    // Building the scene can record events of its own, so they are dropped before the layer change
    // that is being measured.
    SceneEvents().clear();
    g->SetLayer(3);
    EXPECT_EQ(SceneEvents(), (std::vector<std::string>{"g:LayersChanged"}));

    MessagePayload payload;
    // Index 0 is the transform, so index 1 is the recorder. The second send goes to the transform,
    // which has no handler for this message and ignores it, leaving two events in all: the layer
    // change and this one.
    SendEngineMessageToObject(g->GetComponentAtIndex(1), kOnTransformParentChanged, payload);
    SendEngineMessageToObject(g->GetTransformComponent(), kOnTransformParentChanged, payload);
    EXPECT_EQ(SceneEvents().back(), "g:ParentChanged");
    EXPECT_EQ(SceneEvents().size(), 2u);
}

// A handler whose parameter type differs from the message's is refused at resolution: objects of that
// class never receive the message. Type 0 or the message's own type is accepted.
TEST_F(EngineMessagesTest, ParameterTypeMismatchClearsTheBit)
{
    struct Case
    {
        // The type the handler is registered with; OnDidAddComponent itself has type 2.
        int parameterType;
        bool answers;
    };
    for (const Case& c : {Case{43, false}, Case{0, true}, Case{2, true}})
    {
        // A new table for each case, so that the handler registered by the case before it does not
        // count.
        CreateMessageDispatchTable();
        AddMessageCallback(TestBehaviour::kClassID, kOnDidAddComponent, &CountingHandler, c.parameterType);
        LogCapture log;
        // Types are compared here and not in AddMessageCallback, so the log capture has to exist
        // by now.
        ResolveClassMessageHandlers();
        EXPECT_EQ(GetMessageDispatchTable().HasBit(kOnDidAddComponent.index, TestBehaviour::kClassID), c.answers);
        EXPECT_EQ(log.Count("The message: OnDidAddComponent in the class with classID: 227 uses a parameter type "
                            "that is different from the message's parameter type: 43 != 2."),
                  c.answers ? 0 : 1);
    }
}

// A script handler answers only the messages meant for scripts; WillHandle asks its checker, and
// dispatch falls back to it where the class has no handler of its own.
TEST_F(EngineMessagesTest, ScriptHandlerAnswersOnlyScriptMessages)
{
    CreateMessageDispatchTable();
    SetScriptMessageHandlers(TestBehaviour::kClassID, &ScriptHandler, &ScriptChecker);
    // OnApplicationFocus gets a handler of its own in addition to the script handler, so the sends
    // below can show which of the two wins.
    AddMessageCallback(TestBehaviour::kClassID, kOnApplicationFocus, &CountingHandler, 0);
    ResolveClassMessageHandlers();
    const MessageDispatchTable& table = GetMessageDispatchTable();
    for (const MessageRow& row : kMessageTable)
    {
        if (row.index < 0)
            continue;
        // OnApplicationFocus fits the rule as well, since it is meant for scripts. A message
        // without the script bit finds no handler in this class.
        EXPECT_EQ(table.HasBit(row.index, TestBehaviour::kClassID), (row.options & kSendToScripts) != 0) << row.name;
    }

    GameObject* g = Make("g");
    TestBehaviour* behaviour = Add<TestBehaviour>(g);
    s_ScriptCalls.clear();
    s_ScriptCheckerAnswer = false;
    // OnApplicationPause has only the script handler, so the checker decides. OnApplicationFocus
    // has its own handler and is answered with true although the checker says false.
    EXPECT_FALSE(table.WillHandle(behaviour, kOnApplicationPause));
    EXPECT_TRUE(table.WillHandle(behaviour, kOnApplicationFocus));
    s_ScriptCheckerAnswer = true;
    EXPECT_TRUE(table.WillHandle(behaviour, kOnApplicationPause));
    // The checker would now say true, but this message lacks the script bit and the answer stays
    // false.
    EXPECT_FALSE(table.WillHandle(behaviour, kOnTransformChanged));
    // Only a transform and a script that would take anything: nothing listens for transform changes.
    EXPECT_FALSE(g->WillHandleMessage(kOnTransformChanged));
    // With no component answering the message, the transform has no reason to report its changes.
    EXPECT_FALSE(T(g).IsListeningForChanges());

    MessagePayload payload = MessagePayload::Bool(true);
    g->SendEngineMessage(kOnApplicationPause, payload);
    g->SendEngineMessage(kOnApplicationFocus, payload);
    g->SendEngineMessage(kOnDidModifyMesh, payload);
    // Three sends give two calls: OnApplicationPause goes to the script handler and records its
    // index, OnApplicationFocus goes to the class's own handler and records -100, and
    // OnDidModifyMesh reaches nobody.
    EXPECT_EQ(s_ScriptCalls, (std::vector<int>{kOnApplicationPause.index, -100}));
}

// WillHandleMessage is true as soon as one component really answers.
TEST_F(EngineMessagesTest, WillHandleMessageWithARealHandler)
{
    GameObject* g = Make("g");
    // The transform alone does not answer this message.
    EXPECT_FALSE(g->WillHandleMessage(kOnTransformChanged));
    AddRecorder(g);
    EXPECT_TRUE(g->WillHandleMessage(kOnTransformChanged));
    EXPECT_FALSE(g->WillHandleMessage(kOnDidModifyMesh));
}

// Sending re-reads the component list after every handler: a list emptied by the first handler stops the
// send, and a component attached during the send is reached.
TEST_F(EngineMessagesTest, SendingFollowsListChangesMadeByHandlers)
{
    GameObject* g = Make("g");
    MessageRecorder* first = AddRecorder(g);
    MessageRecorder* second = AddRecorder(g);
    std::vector<Orrin::Component*> removed;
    // Detaches the transform and both recorders, including the one whose handler is running. They
    // are only collected here and destroyed after the send, because the send and this handler are
    // still using them.
    first->onLayersChanged = [&](MessageRecorder&) {
        while (g->GetComponentCount() > 0)
        {
            removed.push_back(g->GetComponentAtIndex(0));
            g->RemoveComponentAtIndex(0);
        }
    };
    SceneEvents().clear();
    MessagePayload payload;
    g->SendEngineMessage(kOnLayersChanged, payload);
    // The second recorder was detached before its turn, so the event of the first is the only one.
    EXPECT_EQ(SceneEventsHolding("LayersChanged"), (std::vector<std::string>{"g:LayersChanged"}));
    // Removing a component does not destroy it, so the three collected here are destroyed by the
    // test itself.
    EXPECT_EQ(removed.size(), 3u);
    for (Orrin::Component* c : removed)
        DestroyObjectNow(c);
    (void)second;

    GameObject* h = Make("h");
    MessageRecorder* adder = AddRecorder(h);
    adder->onLayersChanged = [&](MessageRecorder& r) {
        r.onLayersChanged = nullptr;
        AddRecorder(h);
    };
    SceneEvents().clear();
    h->SendEngineMessage(kOnLayersChanged, payload);
    // One event comes from the adder and one from the recorder it attached while the send was
    // running.
    EXPECT_EQ(SceneEventsHolding("LayersChanged").size(), 2u);
}

// Asking for a name that is no indexed message, or registering a message that has no slot, is refused
// with an error and registers nothing.
TEST_F(EngineMessagesTest, UnknownAndUnindexedMessagesAreRefused)
{
    LogCapture log;
    const MessageDispatchTable& table = GetMessageDispatchTable();
    EXPECT_EQ(table.GetMessageIndex("OnNothingAtAll"), -1);
    // This name is defined, but without a slot it gives the same -1 as an unknown one.
    EXPECT_EQ(table.GetMessageIndex("OnDestroyedComponent"), -1);
    EXPECT_EQ(log.Count("Unknown engine message: OnNothingAtAll"), 1);
    // Valid indices run from 0 to 59, so 60 is the first one past the end. Outside that range the
    // table returns a null name or a record whose name is null.
    EXPECT_EQ(table.GetMessageName(60), nullptr);
    EXPECT_EQ(table.GetEngineMessage(-1).name, nullptr);

    // Having no index, this message has no place to store a handler, so the registration is
    // refused with an error.
    AddMessageCallback(TestBehaviour::kClassID, kOnDestroyedComponent, &CountingHandler, 0);
    EXPECT_EQ(log.Count("The message: OnDestroyedComponent is not part of the message table"), 1);
    AddMessageCallback(-5, kOnLayersChanged, &CountingHandler, 0);
    EXPECT_EQ(log.Count("Message handlers registered for an invalid class ID -5."), 1);
}
