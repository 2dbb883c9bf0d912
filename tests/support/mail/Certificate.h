#pragma once

#include <QString>

#include <optional>

namespace platform::mail::tests {

struct Certificate {
    QString certificateFile; // PEM, self-signed, also usable as its own CA file
    QString keyFile;         // PEM
};

// A self-signed certificate for 127.0.0.1 made with the openssl tool in `folder` under the file
// names `name`.crt and `name`.key; nothing when the tool is missing or fails.
std::optional<Certificate> makeLoopbackCertificate(const QString& folder, const QString& name);

} // namespace platform::mail::tests
