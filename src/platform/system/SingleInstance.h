#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace platform::system {

// The name under which one copy of `app` runs per user and display, usable as a file name.
QString instanceName(const QString& app);

// Claims `name` for this process at construction and keeps it until destruction. When another
// running process holds the name, PrevInstance() is true and nothing of the other process is
// touched. A holder that died without releasing the name does not count.
class InstanceLock {
public:
    explicit InstanceLock(const QString& name);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    bool PrevInstance() const { return m_prevInstance; }
    // The lock file, in a folder only the user may write in: his runtime folder, else a private
    // folder among his cached files. Empty when he has neither; no other copy is then seen.
    QString fileName() const { return m_fileName; }

private:
    QString m_fileName;
    std::unique_ptr<QLockFile> m_lock;
    bool m_prevInstance = false;
};

} // namespace platform::system
