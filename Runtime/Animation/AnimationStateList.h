#pragma once

// Circular, doubly linked, intrusive lists of the animation module: each member embeds a node of previous
// link, next link and owner. An empty head points at itself; an unlinked node has null links; linking a node
// first unlinks it.
template <class Owner>
struct AnimationListNode
{
    explicit AnimationListNode(Owner* owningObject = nullptr) : owner(owningObject) {}
    AnimationListNode(const AnimationListNode&) = delete;
    AnimationListNode& operator=(const AnimationListNode&) = delete;
    ~AnimationListNode() { Unlink(); }

    bool IsLinked() const { return prev != nullptr; }
    void Unlink()
    {
        if (prev == nullptr)
            return;
        prev->next = next;
        next->prev = prev;
        prev = next = nullptr;
    }
    // After the given node.
    void InsertAfter(AnimationListNode& position)
    {
        Unlink();
        prev = &position;
        next = position.next;
        next->prev = this;
        position.next = this;
    }

    AnimationListNode* prev = nullptr;
    AnimationListNode* next = nullptr;
    Owner* owner;
};

template <class Owner>
class AnimationList
{
public:
    using Node = AnimationListNode<Owner>;

    AnimationList() { Reset(); }
    AnimationList(const AnimationList&) = delete;
    AnimationList& operator=(const AnimationList&) = delete;
    ~AnimationList() { UnlinkAll(); }

    bool Empty() const { return m_Head.next == &m_Head; }
    Node& Head() { return m_Head; }
    Node* First() { return Empty() ? nullptr : m_Head.next; }
    // A node that is this list's head is left alone.
    void PushBack(Node& node)
    {
        if (&node != &m_Head)
            node.InsertAfter(*m_Head.prev);
    }
    // Every node unlinked (both links null), the head empty again.
    void UnlinkAll()
    {
        while (!Empty())
            m_Head.next->Unlink();
        Reset();
    }
    // Moves every node, in order, to the end of the other list.
    void SpliceInto(AnimationList& other)
    {
        while (Node* node = First())
            other.PushBack(*node);
    }

private:
    void Reset() { m_Head.prev = m_Head.next = &m_Head; }
    Node m_Head;
};
