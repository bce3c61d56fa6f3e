/*
 * Turns the host's touch records into a fixed table of finger slots and a copy of it for readers.
 * HandleTouchSet frees finished slots, folds changed touches into their slots and cancels touches
 * the host no longer lists. SnapshotTouches then settles the slots that had no event, copies the
 * table and advances m_Frame, which is why readers look for slots stamped m_Frame - 1. A slot's
 * index is also its finger id, so a touch stays in its slot until it ends.
 */
#include "Runtime/Core/Input/TouchTable.h"

#include <algorithm>
#include <cstring>

#include "Platform/Host/HostView.h"
#include "Runtime/Utilities/Logging.h"

static_assert(sizeof(TouchTable::Touch) == 40);

namespace
{
bool Contains(const std::vector<const HostView*>& views, const HostView* view)
{
    return std::find(views.begin(), views.end(), view) != views.end();
}

void Remove(std::vector<const HostView*>& views, const HostView* view)
{
    views.erase(std::remove(views.begin(), views.end(), view), views.end());
}
} // namespace

TouchTable::TouchTable()
{
    // ResetTouches sets only some fields of a slot, so the positions and times need this first
    // clearing.
    std::memset(m_Live, 0, sizeof(m_Live));
    std::memset(m_Snapshot, 0, sizeof(m_Snapshot));
    Initialize();
}

void TouchTable::Initialize()
{
    // Slots are reset to frame 0, so starting at 1 makes them older than the current frame and
    // their first event starts them afresh.
    m_Frame = 1;
    ResetTouches();
}

void TouchTable::ResetTouches()
{
    for (int i = 0; i < kSlotCount; ++i)
    {
        Slot& slot = m_Live[i];
        slot.touch.fingerId = i;
        slot.nativeTouch = 0;
        slot.frame = 0;
        slot.touch.phase = kCanceled;
        slot.pendingPhase = 0;
    }
    m_LiveCount = 0;
    m_SnapshotCount = 0;
}

bool TouchTable::ConvertTouchLocation(float x, float y, const HostView* view, Vector2f& out) const
{
    if (view == nullptr)
        return false;
    const HostSize size = view->GetBounds().size;
    // Written as a negated comparison so that a NaN size is refused too, before the divisions
    // below.
    if (!(size.width > 0) || !(size.height > 0))
        return false;
    // Scales points to pixels and flips y to a bottom-left origin. With a view of 100 x 200 points
    // and a screen of 200 x 400 pixels, point (10, 50) becomes (20, (200 - 50) * 400 / 200) = (20,
    // 300).
    int width = m_FixedWidth, height = m_FixedHeight;
    if (width == 0 && height == 0 && m_ScreenSize != nullptr)
        m_ScreenSize(width, height);
    // Multiplied before dividing, so that whole points on a whole-pixel scale land on whole pixels.
    out = Vector2f(float(double(x) * width / size.width), float((double(size.height) - y) * height / size.height));
    return true;
}

int TouchTable::FindSlot(const HostTouch& touch) const
{
    for (int i = 0; i < m_LiveCount; ++i)
    {
        const Slot& slot = m_Live[i];
        // A slot whose touch has ended, or is about to, no longer matches its id. If the same id
        // comes again it gets a slot of its own, and the end still to be reported is not
        // overwritten.
        if (slot.nativeTouch != touch.id || IsEnd(slot.pendingPhase))
            continue;
        if (slot.frame == m_Frame && IsEnd(slot.touch.phase))
            continue;
        return i;
    }
    return -1;
}

void TouchTable::HandleTouchSet(const std::vector<HostTouch>& touches, const std::vector<HostTouch>& allTouches)
{
    // Slots that ended in an earlier frame were reported there; they are free from the first event after it.
    for (int i = 0; i < m_LiveCount; ++i)
    {
        Slot& slot = m_Live[i];
        if (slot.frame < m_Frame && slot.nativeTouch != 0 && IsEnd(slot.touch.phase))
            slot.nativeTouch = 0;
    }
    // Only trailing free slots are cut off. A free slot between live ones stays as a gap, because
    // moving the others would change their finger ids.
    while (m_LiveCount > 0 && m_Live[m_LiveCount - 1].nativeTouch == 0)
        --m_LiveCount;

    for (const HostTouch& touch : touches)
    {
        // Id 0 marks a free slot, so a touch with that id could not be stored.
        if (touch.id == 0 || Contains(m_IgnoredViews, touch.view))
            continue;
        const HostView* view = Contains(m_MainViewViews, touch.view) ? m_MainView : touch.view;
        // A touch with no view, or on one without area, has no screen position: it is left out.
        Vector2f unused;
        if (!ConvertTouchLocation(0, 0, view, unused))
            continue;
        int index = FindSlot(touch);
        if (index < 0)
        {
            // Takes the lowest free slot, so finger ids are reused from the bottom. With the table
            // full the event is dropped, and a later event of that touch tries again.
            for (index = 0; index < kSlotCount && m_Live[index].nativeTouch != 0; ++index)
            {
            }
            if (index == kSlotCount)
                continue;
            Slot& fresh = m_Live[index];
            fresh.nativeTouch = touch.id;
            // A touch first seen later than its start measures its first time from its own event.
            fresh.lastEventTime = std::max(0.0f, float(touch.timestamp));
            m_LiveCount = std::max(m_LiveCount, index + 1);
        }
        UpdateSlot(m_Live[index], touch, view);
    }
    // Runs after the updates, so that an end delivered in this event is already recorded and is
    // not taken for a stale touch.
    CancelStaleTouches(allTouches);
}

void TouchTable::UpdateSlot(Slot& slot, const HostTouch& touch, const HostView* view)
{
    const int32_t phase = int32_t(touch.phase);
    // The first event of a frame, or a new touch, restarts the sums; later events of the frame add
    // to them. A newly assigned slot comes here whatever its phase, because its stamp is from an
    // earlier frame.
    if (phase == kBegan || slot.frame < m_Frame)
    {
        if (phase == kBegan)
            slot.lastEventTime = std::max(0.0f, float(touch.timestamp));
        slot.touch.positionDelta = Vector2f(0.0f, 0.0f);
        slot.touch.timeDelta = 0;
        slot.touch.tapCount = 0;
        slot.touch.phase = phase;
        slot.pendingPhase = 0;
    }
    else if (phase == kMoved || phase == kStationary)
    {
        // A Began or Moved recorded earlier in the frame wins.
        if (phase == kMoved && slot.touch.phase == kStationary)
            slot.touch.phase = kMoved;
    }
    else if (slot.touch.phase == kBegan)
        slot.pendingPhase = phase; // Began stays visible for this frame; the end follows in the next
    else
        slot.touch.phase = phase;

    const HostPoint location = view->ConvertFromWindow(touch.location);
    const HostPoint previous = view->ConvertFromWindow(touch.previousLocation);
    Vector2f position, previousPosition;
    // The result can be ignored: HandleTouchSet has already converted a point with this same view
    // and skips the touch if that fails.
    ConvertTouchLocation(location.x, location.y, view, position);
    ConvertTouchLocation(previous.x, previous.y, view, previousPosition);
    slot.touch.position = position;
    // Stays in the view's points, without the scaling and flip applied to position.
    slot.touch.rawPosition = Vector2f(location.x, location.y);
    // Two moves of 4 and 6 pixels within one frame add up to a delta of 10.
    slot.touch.positionDelta = slot.touch.positionDelta + (position - previousPosition);
    slot.touch.tapCount = touch.tapCount;
    const float timestamp = float(touch.timestamp);
    // Adds the time since the touch's previous event, even one from an earlier frame: last event
    // at 1.0, then moves at 1.25 and 1.5, give 0.25 + 0.25 = 0.5. A timestamp that runs backwards
    // adds 0.
    slot.touch.timeDelta = std::max(0.0f, slot.touch.timeDelta + std::max(0.0f, timestamp - slot.lastEventTime));
    slot.frame = m_Frame;
    slot.lastEventTime = std::max(0.0f, timestamp);
}

void TouchTable::CancelStaleTouches(const std::vector<HostTouch>& allTouches)
{
    for (int i = 0; i < m_LiveCount; ++i)
    {
        Slot& slot = m_Live[i];
        if (slot.nativeTouch == 0 || IsEnd(slot.touch.phase) || IsEnd(slot.pendingPhase))
            continue;
        bool listed = std::any_of(allTouches.begin(), allTouches.end(),
                                  [&](const HostTouch& t) { return t.id == slot.nativeTouch; });
        if (!listed)
        {
            // Marked as changed in this frame, so readers see the cancel once before the slot is freed.
            slot.touch.phase = kCanceled;
            slot.touch.positionDelta = Vector2f(0.0f, 0.0f);
            slot.frame = m_Frame;
            ErrorString("Stale touch detected!");
        }
    }
}

void TouchTable::SnapshotTouches()
{
    for (int i = 0; i < m_LiveCount; ++i)
    {
        Slot& slot = m_Live[i];
        // Slots with an event in this frame already hold what readers should see. An ended slot
        // keeps its old stamp, so its end is reported in one frame only.
        if (slot.nativeTouch == 0 || slot.frame >= m_Frame || IsEnd(slot.touch.phase))
            continue;
        // A tap that began and ended in frame 5 shows as Began there; in frame 6 this step turns
        // the pending end into the phase, and from frame 7 the touch is no longer reported.
        if (IsEnd(slot.pendingPhase))
        {
            slot.touch.phase = slot.pendingPhase;
            slot.pendingPhase = 0;
        }
        else
            slot.touch.phase = kStationary; // time delta and tap count stay those of its last event frame
        slot.touch.positionDelta = Vector2f(0.0f, 0.0f);
        slot.frame = m_Frame;
    }
    std::memcpy(m_Snapshot, m_Live, sizeof(Slot) * size_t(m_LiveCount));
    m_SnapshotCount = m_LiveCount;
    // Must follow the copy: from here on, new events belong to the next frame, and the stamps just
    // copied equal m_Frame - 1.
    ++m_Frame;
}

int TouchTable::GetTouchCount() const
{
    int count = 0;
    for (int i = 0; i < m_SnapshotCount; ++i)
        if (m_Snapshot[i].frame == m_Frame - 1 && m_Snapshot[i].nativeTouch != 0)
            ++count;
    return count;
}

bool TouchTable::GetTouch(int index, Touch& out) const
{
    if (index < 0)
        return false;
    for (int i = 0; i < m_SnapshotCount; ++i)
    {
        const Slot& slot = m_Snapshot[i];
        if (slot.frame != m_Frame - 1 || slot.nativeTouch == 0)
            continue;
        // The index counts reported touches, not slots: if only slots 0 and 2 are current, index 1
        // gives slot 2, whose finger id is 2.
        if (index-- == 0)
        {
            out = slot.touch;
            return true;
        }
    }
    return false;
}

int TouchTable::GetTouchesDownCount() const
{
    int count = 0;
    // Needs no frame check, since SnapshotTouches has stamped every occupied slot that has not
    // ended with the frame it copied.
    for (int i = 0; i < m_SnapshotCount; ++i)
        if (m_Snapshot[i].nativeTouch != 0 && !IsEnd(m_Snapshot[i].touch.phase))
            ++count;
    return count;
}

void TouchTable::SetViewTouchMode(const HostView* view, int mode)
{
    // Clearing first keeps a view in at most one list and only once. A mode other than the two
    // below leaves the view with its normal handling.
    ClearViewTouchMode(view);
    if (mode == kTouchViewIgnore)
        m_IgnoredViews.push_back(view);
    else if (mode == kTouchViewUseMainView)
        m_MainViewViews.push_back(view);
}

// Views are matched by address alone, so an entry left behind after its view is destroyed would
// apply to a new view at the same address.
void TouchTable::ClearViewTouchMode(const HostView* view)
{
    Remove(m_IgnoredViews, view);
    Remove(m_MainViewViews, view);
}
