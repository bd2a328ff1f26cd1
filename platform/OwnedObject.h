#pragma once
// An object without a parent that its holder made and deletes (a popup, a
// timer, a picture window), held so that a caller who deletes it first, as
// Qt lets anyone delete a window, leaves the holder a null rather than a
// pointer to freed memory: a unique_ptr that hears the deletion.
#include <QPointer>

#include <utility>

namespace platform {

template <class T>
class OwnedObject {
public:
    OwnedObject() = default;
    ~OwnedObject() { delete m_object.data(); }
    OwnedObject(const OwnedObject &) = delete;
    OwnedObject &operator=(const OwnedObject &) = delete;

    // Takes the object, deleting the one held before.
    void reset(T *object = nullptr)
    {
        T *old = std::exchange(m_object, QPointer<T>(object)).data();
        if (old != object)
            delete old;
    }

    T *get() const { return m_object.data(); }
    T *operator->() const { return m_object.data(); }
    T &operator*() const { return *m_object; }
    explicit operator bool() const { return !m_object.isNull(); }

private:
    QPointer<T> m_object;
};

} // namespace platform
