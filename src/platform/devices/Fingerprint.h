#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace platform::devices {

// What one sample of an enrolment came to. Good is the only quality that counts; the others
// tell the person why the sample was refused.
enum class SampleQuality {
    Good = 0,
    NoQualityInfo = 1,
    NotEnoughFeatures = 6,
    NoCentralRegion = 7,
};

// The events of an enrolment, delivered on the thread that runs the windows. Any may be empty.
struct EnrolmentEvents {
    // A sample was taken; the picture is null when the reader gives none.
    std::function<void(const QImage& picture)> sampleReady;
    std::function<void(SampleQuality quality)> sampleQuality;
    // Enough good samples were taken: the template's bytes (what is stored) and a short text
    // that names this template.
    std::function<void(const QByteArray& templateBytes, const QString& templateId)> done;
    // The enrolment ended without a template (the reader refused or was unplugged).
    std::function<void(const QString& problem)> failed;
};

// What one scan of a verification came to.
struct VerificationOutcome {
    // The position of the first template the finger matched, or -1.
    int match = -1;
    // How many templates, from the first, were compared: a template whose bytes do not read ends
    // the list there, so tried may be less than the number given.
    int tried = 0;
};

// The events of a verification, delivered on the thread that runs the windows.
struct VerificationEvents {
    std::function<void(const QImage& picture)> sampleReady;
    std::function<void(const VerificationOutcome& outcome)> compared;
    // The scan could not be used (a poor sample, a finger taken away too soon) or the reader
    // failed; a new verification may be started.
    std::function<void(const QString& problem)> failed;
};

// One fingerprint reader of the workstation. One operation runs at a time: starting one stops
// the one running. Events of a stopped operation never arrive. The object belongs to the thread
// that runs the windows; the reader waits for the finger without blocking that thread.
class FingerprintReader {
public:
    virtual ~FingerprintReader() = default;

    virtual QString name() const = 0;
    // How many good samples an enrolment takes on this reader.
    virtual int enrolmentStages() const = 0;

    // Takes the samples of one finger until the template is complete.
    virtual void startEnrolment(EnrolmentEvents events) = 0;
    // Waits for a finger and compares it with the templates, first to last. Answers false, and
    // starts nothing, when the reader cannot take a finger without a template to compare it with
    // and none of the templates can be read.
    virtual bool startVerification(const QList<QByteArray>& templates,
                                   VerificationEvents events) = 0;
    // Stops the running operation, if any.
    virtual void stop() = 0;
    virtual bool running() const = 0;
};

// Opens the first reader attached to the workstation; nullptr when none is attached. Throws
// platform::Error (errnum::FingerprintReader) when the readers cannot be listed or the reader
// cannot be opened.
std::unique_ptr<FingerprintReader> openFingerprintReader();

// Whether the bytes read as a template of this program's readers.
bool isFingerprintTemplate(const QByteArray& bytes);

} // namespace platform::devices
