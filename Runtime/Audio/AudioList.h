#pragma once

// The audio manager's lists: circular, doubly linked and intrusive, so that the per-frame passes allocate nothing
// and visit only their members. A component embeds its nodes; the manager owns neither components nor nodes.

template <class T>
class AudioListNode
{
public:
    explicit AudioListNode(T* owner = nullptr) : m_Owner(owner) {}
    ~AudioListNode() { Unlink(); }
    AudioListNode(const AudioListNode&) = delete;
    AudioListNode& operator=(const AudioListNode&) = delete;

    bool IsLinked() const { return m_Next != nullptr; }
    T* GetOwner() const { return m_Owner; }
    void SetOwner(T* owner) { m_Owner = owner; }
    AudioListNode* GetNext() const { return m_Next; }
    AudioListNode* GetPrevious() const { return m_Previous; }

    void Unlink()
    {
        if (!IsLinked())
            return;
        m_Previous->m_Next = m_Next;
        m_Next->m_Previous = m_Previous;
        m_Previous = m_Next = nullptr;
    }
    // Before `next`, leaving any list the node is in first.
    void InsertBefore(AudioListNode& next)
    {
        Unlink();
        m_Next = &next;
        m_Previous = next.m_Previous;
        next.m_Previous->m_Next = this;
        next.m_Previous = this;
    }

private:
    template <class>
    friend class AudioList;
    AudioListNode* m_Previous = nullptr;
    AudioListNode* m_Next = nullptr;
    T* m_Owner;
};

template <class T>
class AudioList
{
public:
    using Node = AudioListNode<T>;

    AudioList() { m_Head.m_Previous = m_Head.m_Next = &m_Head; }
    ~AudioList() { Clear(); }
    AudioList(const AudioList&) = delete;
    AudioList& operator=(const AudioList&) = delete;

    bool IsEmpty() const { return m_Head.m_Next == &m_Head; }
    void PushBack(Node& node) { node.InsertBefore(m_Head); }
    // The last member's owner, or null.
    T* Back() const { return IsEmpty() ? nullptr : m_Head.m_Previous->GetOwner(); }
    void Clear()
    {
        while (!IsEmpty())
            m_Head.m_Next->Unlink();
        m_Head.m_Previous = m_Head.m_Next = &m_Head;
    }

    // Visits every member in order; the visitor may unlink the member it is given (and only that one).
    template <class Visitor>
    void ForEach(Visitor&& visit)
    {
        Node* node = m_Head.m_Next;
        while (node != &m_Head)
        {
            Node* next = node->m_Next;
            visit(*node->GetOwner());
            node = next;
        }
    }

private:
    // The head's owner is null; it points at itself while the list is empty.
    Node m_Head;
};
