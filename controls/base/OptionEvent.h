#pragma once
// The change event of the grid's option objects: the grid assigns it to
// repaint or lay itself out again; the sender is the object that changed.
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

namespace controls {

// A change event that belongs to the owner of the object holding it, and
// stays with that object whatever is copied or moved: a copy or a move of
// the object starts without it, so that changing an object taken from a
// control never reaches the control, and assigning or moving another
// object into it keeps this one's event (the object's Assign tells it).
// So a swap of two controls' records leaves each wired to its own control.
// Only a handler (or nullptr) assigned as such replaces it.
template <class Signature>
class TOwnerEvent {
public:
    TOwnerEvent() = default;
    TOwnerEvent(const TOwnerEvent &) {}
    TOwnerEvent(TOwnerEvent &&) noexcept {}
    TOwnerEvent &operator=(const TOwnerEvent &) { return *this; }
    TOwnerEvent &operator=(TOwnerEvent &&) noexcept { return *this; }
    ~TOwnerEvent() = default;

    template <class F>
    requires(
        !std::is_same_v<std::remove_cvref_t<F>, TOwnerEvent> && std::is_assignable_v<std::function<Signature> &, F>)
        TOwnerEvent &
        operator=(F &&handler)
    {
        m_handler = std::forward<F>(handler);
        return *this;
    }

    explicit operator bool() const { return static_cast<bool>(m_handler); }
    template <class... Args>
    void operator()(Args &&...args) const
    {
        m_handler(std::forward<Args>(args)...);
    }

private:
    std::function<Signature> m_handler;
};

template <class Sender>
using TOptionEvent = TOwnerEvent<void(Sender *)>;

template <class Sender>
void fire(const TOptionEvent<Sender> &event, Sender *sender)
{
    if (event)
        event(sender);
}

// Stores value; true when it differs from what was there.
template <class T>
bool storeChanged(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace controls
