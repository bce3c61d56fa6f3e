#pragma once

#include <cstdint>
#include <map>

class Behaviour;

// An intrusive node embedded in a component, one per manager the component can join.
struct BehaviourListNode
{
    BehaviourListNode* prev = nullptr;
    BehaviourListNode* next = nullptr;
    Behaviour* owner = nullptr;

    explicit BehaviourListNode(Behaviour* o = nullptr) : owner(o) {}
    BehaviourListNode(const BehaviourListNode&) = delete;
    BehaviourListNode& operator=(const BehaviourListNode&) = delete;
    ~BehaviourListNode() { RemoveFromList(); }

    bool IsInList() const { return prev != nullptr; }
    // Unlinks from whatever list holds it; an unlinked node is left alone.
    void RemoveFromList();
};

// A circular list with a sentinel head; an empty head points to itself.
struct BehaviourList
{
    BehaviourListNode head;

    BehaviourList() { head.prev = head.next = &head; }
    BehaviourList(const BehaviourList&) = delete;
    BehaviourList& operator=(const BehaviourList&) = delete;
    // Leaves the members unlinked rather than pointing at a freed head.
    ~BehaviourList();

    bool empty() const { return head.next == &head; }
    void push_back(BehaviourListNode& node);
    // Moves every node of other, in order, to the end of this list.
    void splice_back(BehaviourList& other);
};

// Calls one per-phase entry on its members, grouped by execution order, lowest first. Members added
// during a pass wait for the next pass; members removed before their turn are not called.
class BaseBehaviourManager
{
public:
    BaseBehaviourManager() = default;
    BaseBehaviourManager(const BaseBehaviourManager&) = delete;
    BaseBehaviourManager& operator=(const BaseBehaviourManager&) = delete;
    virtual ~BaseBehaviourManager();

    virtual void Update() = 0;

    // Unlinks the node, then appends it to the pending list of that order.
    void InsertIntoOrderList(int executionOrder, BehaviourListNode& node);
    int GetOrderCount() const { return int(m_Lists.size()); }

protected:
    template <void (Behaviour::*Entry)()>
    void CommonUpdate();

private:
    struct OrderLists
    {
        BehaviourList active;
        BehaviourList pending;
    };
    std::map<int, OrderLists> m_Lists;
};

class BehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

class FixedBehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

class LateBehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

class UpdateManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

BehaviourManager& GetBehaviourManager();
FixedBehaviourManager& GetFixedBehaviourManager();
LateBehaviourManager& GetLateBehaviourManager();
UpdateManager& GetUpdateManager();

// The behaviour class's initialise and clean-up hooks: Behaviour, Fixed, Late, Update in that order.
void CreateBehaviourManagers();
void DestroyBehaviourManagers();
bool HasBehaviourManagers();
