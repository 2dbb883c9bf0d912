#pragma once

#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <functional>

namespace platform::devices::tests {

// libfprint's virtual reader for the test that makes one: while the object lives, the reader the
// program opens is a virtual device listening on a socket of the test's own, and each command
// puts a finger on it ("SCAN <finger>": the finger named, as one person's one finger). Commands
// reach the reader only once the program has opened it. Without the object no reader is
// attached (as long as the machine has no real one).
class VirtualFingerprintReader {
public:
    VirtualFingerprintReader();
    ~VirtualFingerprintReader();
    VirtualFingerprintReader(const VirtualFingerprintReader&) = delete;
    VirtualFingerprintReader& operator=(const VirtualFingerprintReader&) = delete;

    // Sends one command and returns once the reader has taken it (the program's events are
    // handled meanwhile); false when no reader is listening.
    bool send(const QString& command);
    // Puts the finger named `finger` on the reader.
    bool scan(const QString& finger) { return send(QStringLiteral("SCAN ") + finger); }

private:
    QTemporaryDir m_dir;
    QString m_socket;
};

// libfprint's virtual image reader for the test that makes one: the reader the program opens
// takes the fingerprint pictures the test puts on it, and compares them as a real image reader
// does (minutiae found in the picture, matched against the stored ones).
class VirtualFingerprintImages {
public:
    VirtualFingerprintImages();
    ~VirtualFingerprintImages();
    VirtualFingerprintImages(const VirtualFingerprintImages&) = delete;
    VirtualFingerprintImages& operator=(const VirtualFingerprintImages&) = delete;

    // Puts a finger showing the grey picture on the reader; false when no reader is listening.
    bool put(const QImage& picture);

private:
    QTemporaryDir m_dir;
    QString m_socket;
    int m_fd = -1;
};

// A made-up fingerprint: parallel ridges bent by ridge endings and forks at places drawn from
// `finger`. The same number gives the same finger; different numbers, fingers that do not match.
QImage syntheticFingerprint(quint32 finger);

// Handles the program's events until `done` holds; false when it never does within a generous
// bound (the answer that was awaited did not come).
bool processEventsUntil(const std::function<bool()>& done);

// Makes sure no virtual reader is attached for the test that holds it.
class NoFingerprintReader {
public:
    NoFingerprintReader();
};

} // namespace platform::devices::tests
