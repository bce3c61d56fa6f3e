#include <gtest/gtest.h>

#include "Runtime/IMGUI/GUIEventQueue.h"

namespace
{
InputEvent MakeQueuedEvent(int type, int keyCode)
{
    InputEvent event;
    event.type = type;
    event.keyCode = uint16_t(keyCode);
    return event;
}

// Copies own their command name; Init resets to an ignored event.
// Guards against a copy sharing (and freeing twice) the command name.
TEST(InputEventTest, CopiesOwnTheirCommandName)
{
    InputEvent event;
    EXPECT_EQ(event.type, InputEvent::kIgnore);
    EXPECT_EQ(event.commandName, nullptr);
    event.type = InputEvent::kKeyDown;
    event.keyCode = 97;
    event.SetCommandName("Copy");
    InputEvent copy(event);
    EXPECT_NE(copy.commandName, event.commandName);
    EXPECT_STREQ(copy.commandName, "Copy");
    EXPECT_EQ(copy.keyCode, 97);
    InputEvent other;
    other.SetCommandName("Paste");
    other = event;
    EXPECT_STREQ(other.commandName, "Copy");
    event.Init();
    EXPECT_EQ(event.type, InputEvent::kIgnore);
    EXPECT_EQ(event.commandName, nullptr);
    EXPECT_STREQ(copy.commandName, "Copy");
}

// Ignored events are not queued; popping an empty queue leaves the caller's record alone; popped events leave
// in the order they came, with their own copy of the command name.
// Guards against ignored events reaching GUI code, and pops out of order.
TEST(GUIEventQueueTest, PushAndPop)
{
    GUIEventQueue queue;
    queue.Push(MakeQueuedEvent(InputEvent::kIgnore, 1));
    EXPECT_EQ(queue.GetCount(), 0);

    InputEvent untouched = MakeQueuedEvent(InputEvent::kKeyUp, 42);
    EXPECT_FALSE(queue.PopFront(untouched));
    EXPECT_EQ(untouched.type, InputEvent::kKeyUp);
    EXPECT_EQ(untouched.keyCode, 42);

    InputEvent named = MakeQueuedEvent(InputEvent::kExecuteCommand, 1);
    named.SetCommandName("Paste");
    queue.Push(named);
    queue.Push(MakeQueuedEvent(InputEvent::kKeyDown, 2));
    named.SetCommandName("Changed");
    InputEvent out;
    ASSERT_TRUE(queue.PopFront(out));
    EXPECT_STREQ(out.commandName, "Paste");
    ASSERT_TRUE(queue.PopFront(out));
    EXPECT_EQ(out.keyCode, 2);
    EXPECT_EQ(out.commandName, nullptr);
    EXPECT_EQ(queue.GetCount(), 0);
}

// Erasing used events from the highest index down keeps the rest in the order they were appended.
// Guards against erasing by ascending index skipping the event after each erased one.
TEST(GUIEventQueueTest, EraseByDescendingIndexKeepsOrder)
{
    GUIEventQueue queue;
    for (int key = 0; key < 6; ++key)
        queue.Push(MakeQueuedEvent(InputEvent::kKeyDown, key));
    for (int index : {4, 2, 1})
        queue.EraseAt(index);
    queue.EraseAt(17);
    ASSERT_EQ(queue.GetCount(), 3);
    EXPECT_EQ(queue.GetAt(0).keyCode, 0);
    EXPECT_EQ(queue.GetAt(1).keyCode, 3);
    EXPECT_EQ(queue.GetAt(2).keyCode, 5);
    queue.Clear();
    EXPECT_EQ(queue.GetCount(), 0);
}
} // namespace
