#include "platform/network/ResetWatch.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

ResetWatch::~ResetWatch() { release(); }

void ResetWatch::watch(qintptr descriptor)
{
    release();
    if (descriptor >= 0)
        m_descriptor = ::fcntl(int(descriptor), F_DUPFD_CLOEXEC, 0);
}

bool ResetWatch::reset() const
{
    if (m_descriptor < 0)
        return false;
    tcp_info info{};
    socklen_t size = sizeof info;
    if (::getsockopt(m_descriptor, IPPROTO_TCP, TCP_INFO, &info, &size) != 0)
        return false;
    // A peer's close leaves this side waiting to close (CLOSE_WAIT); only a
    // reset closes the connection while this side still holds it open.
    return info.tcpi_state == TCP_CLOSE;
}

void ResetWatch::release()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
}

} // namespace platform
