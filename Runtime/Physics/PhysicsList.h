/*
 * Keeps physics objects in circular, doubly linked lists that allocate nothing: the caller
 * supplies the nodes. The list's own head closes the ring, so a linked node has two neighbours and
 * a null next marks a node in no list. Nodes unlink themselves when destroyed and a list unlinks
 * its members, so either may go first.
 */
#pragma once

// A node of an intrusive list of physics objects; a list is a sentinel node whose owner is null.
template <class T>
struct PhysicsListNode
{
    PhysicsListNode* prev = nullptr;
    PhysicsListNode* next = nullptr;
    T* owner = nullptr;

    explicit PhysicsListNode(T* o = nullptr) : owner(o) {}
    // Neighbours point at a node's address, so a copy would carry links that no neighbour returns.
    PhysicsListNode(const PhysicsListNode&) = delete;
    PhysicsListNode& operator=(const PhysicsListNode&) = delete;
    ~PhysicsListNode() { Unlink(); }

    bool IsLinked() const { return next != nullptr; }
    void Unlink()
    {
        if (next == nullptr)
            return;
        prev->next = next;
        next->prev = prev;
        prev = next = nullptr;
    }
};

template <class T>
class PhysicsList
{
public:
    PhysicsList() { m_Head.prev = m_Head.next = &m_Head; }
    PhysicsList(const PhysicsList&) = delete;
    PhysicsList& operator=(const PhysicsList&) = delete;
    ~PhysicsList()
    {
        // Members are unlinked, not destroyed. The head's links are then cleared so that its own
        // destructor finds nothing to undo.
        while (!empty())
            m_Head.next->Unlink();
        m_Head.prev = m_Head.next = nullptr;
    }

    bool empty() const { return m_Head.next == &m_Head; }
    void push_back(PhysicsListNode<T>& node)
    {
        // A node already in this or another list is moved to the end here.
        node.Unlink();
        node.prev = m_Head.prev;
        node.next = &m_Head;
        m_Head.prev->next = &node;
        m_Head.prev = &node;
    }
    // Visits every member; the visited node may leave the list meanwhile.
    template <class F>
    void ForEach(F&& f)
    {
        for (PhysicsListNode<T>* n = m_Head.next; n != &m_Head;)
        {
            // Read before the call, because unlinking clears the node's own links. The callback
            // must not unlink the following node, which this pointer already names.
            PhysicsListNode<T>* next = n->next;
            f(*n->owner);
            n = next;
        }
    }
    int size() const
    {
        // Walks the whole list; empty() answers in one comparison.
        int count = 0;
        for (const PhysicsListNode<T>* n = m_Head.next; n != &m_Head; n = n->next)
            ++count;
        return count;
    }

private:
    PhysicsListNode<T> m_Head;
};
