#pragma once

namespace db::tests {

// While one lives, the calling thread is held to files' permissions even when the tests run as
// root: it leaves the capabilities that override them (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH,
// CAP_FOWNER) out of its effective set, and takes them back when it goes. A read-only file or
// folder is then read-only to the code under test, as on a workstation.
class HeldToFilePermissions {
public:
    HeldToFilePermissions();
    ~HeldToFilePermissions();
    HeldToFilePermissions(const HeldToFilePermissions&) = delete;
    HeldToFilePermissions& operator=(const HeldToFilePermissions&) = delete;

private:
    unsigned int m_effective[2] = {0, 0};
    bool m_changed = false;
};

} // namespace db::tests
