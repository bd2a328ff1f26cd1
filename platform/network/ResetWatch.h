#pragma once
// Tells a connection the peer reset from one it closed. Qt's sockets report
// both as the remote host closing, and close their descriptor as they do;
// the kernel still knows which it was, asked through a second descriptor of
// the same socket that outlives Qt's own. Without it, a body read until the
// close that a reset cut short would pass for whole.
#include <QtGlobal>

namespace platform {

class ResetWatch {
public:
    ResetWatch() = default;
    ~ResetWatch();
    ResetWatch(const ResetWatch &) = delete;
    ResetWatch &operator=(const ResetWatch &) = delete;

    // Watches the socket of the descriptor (one of Qt's sockets, connected);
    // a descriptor that is none (-1) is not watched.
    void watch(qintptr descriptor);
    // The peer reset the connection: it stands closed, though this side
    // never closed it.
    bool reset() const;
    // Lets the socket go: the connection closes once Qt's descriptor is
    // closed too, not later.
    void release();

private:
    int m_descriptor = -1;
};

} // namespace platform
