#include "VirtualFingerprintReader.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform::devices::test {

namespace {

const char kDeviceVariable[] = "FP_VIRTUAL_DEVICE";
const char kImageVariable[] = "FP_VIRTUAL_IMAGE";

} // namespace

bool processEventsUntil(const std::function<bool()>& done)
{
    // The bound only keeps a broken test from hanging; no answer takes anywhere near it.
    const QDeadlineTimer bound(30000);
    while (!done()) {
        if (bound.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

VirtualFingerprintReader::VirtualFingerprintReader()
    : m_socket(m_dir.filePath(QStringLiteral("reader")))
{
    qputenv(kDeviceVariable, m_socket.toLocal8Bit());
    qunsetenv(kImageVariable);
}

VirtualFingerprintReader::~VirtualFingerprintReader()
{
    qunsetenv(kDeviceVariable);
}

bool VirtualFingerprintReader::send(const QString& command)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = m_socket.toLocal8Bit();
    std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
    bool taken = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
        const QByteArray bytes = command.toUtf8();
        if (::send(fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size()) {
            // The reader closes the connection once it has read the command.
            taken = processEventsUntil([fd] {
                char c;
                const ssize_t n = ::recv(fd, &c, 1, MSG_DONTWAIT);
                return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
            });
        }
    }
    ::close(fd);
    return taken;
}

NoFingerprintReader::NoFingerprintReader()
{
    qunsetenv(kDeviceVariable);
    qunsetenv(kImageVariable);
}

} // namespace platform::devices::test
