/*
 * Stands in for a fingerprint reader in tests by pointing an environment variable at a Unix socket
 * in a temporary directory, where the program's virtual device listens. Each constructor sets its
 * own variable and unsets the other, so at most one kind of virtual reader is attached. Commands
 * go over a fresh connection each, while pictures share one connection kept for the object's life.
 * Both wait by handling the program's events through processEventsUntil, since the reader reads
 * while those events are handled.
 */
#include "VirtualFingerprintReader.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QRandomGenerator>

#include <cerrno>
#include <cmath>
#include <numbers>
#include <vector>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform::devices::tests {

namespace {

const char kDeviceVariable[] = "FP_VIRTUAL_DEVICE";
const char kImageVariable[] = "FP_VIRTUAL_IMAGE";

// Returns a connected descriptor the caller must close, or -1 when nothing listens at that path.
int connectTo(const QString& socket)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = socket.toLocal8Bit();
    // address is zeroed and at most size minus 1 bytes are copied, so sun_path always ends in a
    // zero byte.
    std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

bool processEventsUntil(const std::function<bool()>& done)
{
    // The bound only keeps a broken test from hanging; no answer takes anywhere near it.
    const QDeadlineTimer bound(30000);
    while (!done()) {
        if (bound.hasExpired())
            return false;
        // Each pass handles events for at most 10 ms before done is asked again.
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
    const int fd = connectTo(m_socket);
    if (fd < 0)
        return false;
    bool taken = false;
    {
        const QByteArray bytes = command.toUtf8();
        // MSG_NOSIGNAL turns a peer that already closed into an error instead of SIGPIPE. The
        // whole command must go in this one call, or it counts as not taken.
        if (::send(fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size()) {
            // The reader closes the connection once it has read the command.
            taken = processEventsUntil([fd] {
                char c;
                const ssize_t n = ::recv(fd, &c, 1, MSG_DONTWAIT);
                // EAGAIN means the connection is still open, so waiting goes on. A return of 0 is
                // the reader's close, and any other error also ends the wait.
                return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
            });
        }
    }
    ::close(fd);
    return taken;
}

VirtualFingerprintImages::VirtualFingerprintImages()
    : m_socket(m_dir.filePath(QStringLiteral("images")))
{
    qputenv(kImageVariable, m_socket.toLocal8Bit());
    qunsetenv(kDeviceVariable);
}

VirtualFingerprintImages::~VirtualFingerprintImages()
{
    if (m_fd >= 0)
        ::close(m_fd);
    qunsetenv(kImageVariable);
}

bool VirtualFingerprintImages::put(const QImage& picture)
{
    // One connection carries every picture: a header of width and height, then the grey bytes.
    if (m_fd < 0)
        m_fd = connectTo(m_socket);
    if (m_fd < 0)
        return false;
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    // Width and height go as two qint32 in host byte order; a 256 by 360 picture makes 8 header
    // bytes and 92160 pixel bytes.
    const qint32 header[2] = {grey.width(), grey.height()};
    QByteArray bytes(reinterpret_cast<const char*>(header), sizeof(header));
    // Rows are copied width bytes at a time because QImage pads each scan line to a multiple of 4
    // bytes.
    for (int y = 0; y < grey.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(grey.constScanLine(y)), grey.width());
    // The reader reads while the program's events are handled: never block on a full socket.
    qsizetype sent = 0;
    bool broken = false;
    // Each pass sends what the socket takes without blocking; EAGAIN waits for the next pass, and
    // sent carries over between passes.
    const bool done = processEventsUntil([&] {
        const ssize_t n = ::send(m_fd, bytes.constData() + sent, size_t(bytes.size() - sent),
                                 MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0)
            sent += n;
        else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            broken = true;
        return broken || sent >= bytes.size();
    });
    return done && !broken;
}

QImage syntheticFingerprint(quint32 finger)
{
    const int width = 256;
    const int height = 360;
    struct Minutia {
        double x;
        double y;
        double turn;
    };
    // Seeding with finger makes the same number yield the same 40 minutiae, hence the same
    // picture.
    QRandomGenerator random(finger);
    std::vector<Minutia> minutiae;
    // x falls in 20 to 236 and y in 20 to 340, at least 20 pixels inside the picture; turns
    // alternate, 20 of +1 and 20 of -1.
    for (int i = 0; i < 40; ++i)
        minutiae.push_back(
            {20 + random.bounded(216.0), 20 + random.bounded(320.0), i % 2 ? 1.0 : -1.0});
    QImage picture(width, height, QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y) {
        uchar* line = picture.scanLine(y);
        for (int x = 0; x < width; ++x) {
            // Ridges about 9 pixels apart, slightly wavy; each minutia turns the phase around
            // its place once, which starts or ends a ridge there.
            double phase = 2 * std::numbers::pi * (y / 9.0 + 0.15 * std::sin(x / 40.0));
            for (const Minutia& m : minutiae)
                phase += m.turn * std::atan2(y - m.y, x - m.x);
            // Grey values stay within 18 to 238, that is 128 plus or minus 110.
            line[x] = uchar(128 + 110 * std::cos(phase));
        }
    }
    return picture;
}

NoFingerprintReader::NoFingerprintReader()
{
    qunsetenv(kDeviceVariable);
    qunsetenv(kImageVariable);
}

} // namespace platform::devices::tests
