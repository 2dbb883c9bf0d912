/*
 * Removes the capabilities that override file permissions from the calling thread's effective set
 * and later restores the saved effective words, through raw capget and capset calls with the
 * version 3 header, which carries two 32-bit words.
 */
#include "FilePermissions.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace db::tests {

namespace {

struct Capabilities {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};

    bool read() { return ::syscall(SYS_capget, &header, data) == 0; }
    bool write() { return ::syscall(SYS_capset, &header, data) == 0; }
};

constexpr unsigned int kOverrides =
    (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

} // namespace

HeldToFilePermissions::HeldToFilePermissions()
{
    Capabilities caps;
    if (!caps.read())
        return;
    m_effective[0] = caps.data[0].effective;
    m_effective[1] = caps.data[1].effective;
    // All three bits lie in the first word; when none is effective nothing is written, and the
    // destructor leaves the set alone.
    if ((caps.data[0].effective & kOverrides) == 0)
        return;
    caps.data[0].effective &= ~kOverrides;
    m_changed = caps.write();
}

HeldToFilePermissions::~HeldToFilePermissions()
{
    if (!m_changed)
        return;
    Capabilities caps;
    if (!caps.read())
        return;
    caps.data[0].effective = m_effective[0];
    caps.data[1].effective = m_effective[1];
    caps.write();
}

} // namespace db::tests
