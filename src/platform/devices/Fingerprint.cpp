#include "Fingerprint.h"

#include <platform/runtime/Error.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QTimer>

#include <utility>
#include <vector>

// GLib's headers name members "signals" and "slots", which Qt defines as keywords.
#undef signals
#undef slots
#include <fprint.h>

namespace platform::devices {

namespace {

QString describe(const GError* error)
{
    return error ? QString::fromUtf8(error->message) : QString();
}

[[noreturn]] void fail(const QString& what, GError* error)
{
    const QString text = what + QStringLiteral(": ") + describe(error);
    g_clear_error(&error);
    throw Error(errnum::FingerprintReader, text, QStringLiteral("libfprint"));
}

QImage pictureOf(FpImage* image)
{
    if (!image)
        return {};
    gsize length = 0;
    const guchar* data = fp_image_get_data(image, &length);
    const int width = int(fp_image_get_width(image));
    const int height = int(fp_image_get_height(image));
    if (!data || width <= 0 || height <= 0 || length < gsize(width) * gsize(height))
        return {};
    return QImage(data, width, height, width, QImage::Format_Grayscale8).copy();
}

QImage pictureOf(FpPrint* print)
{
    return print ? pictureOf(fp_print_get_image(print)) : QImage();
}

QByteArray serialized(FpPrint* print)
{
    guchar* data = nullptr;
    gsize length = 0;
    GError* error = nullptr;
    if (!fp_print_serialize(print, &data, &length, &error))
        fail(QStringLiteral("The fingerprint template cannot be written"), error);
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(length));
    g_free(data);
    return bytes;
}

FpPrint* deserialized(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return nullptr;
    GError* error = nullptr;
    FpPrint* print = fp_print_deserialize(reinterpret_cast<const guchar*>(bytes.constData()),
                                          gsize(bytes.size()), &error);
    g_clear_error(&error);
    return print;
}

SampleQuality qualityOf(const GError* retry)
{
    if (!retry)
        return SampleQuality::Good;
    switch (retry->code) {
    case FP_DEVICE_RETRY_TOO_SHORT:
        return SampleQuality::NotEnoughFeatures;
    case FP_DEVICE_RETRY_CENTER_FINGER:
        return SampleQuality::NoCentralRegion;
    default:
        return SampleQuality::NoQualityInfo;
    }
}

// libfprint answers through GLib's default main context. Where Qt's event loop runs on GLib
// (the usual build on Linux) the answers arrive with the window events; otherwise a timer
// turns the context over while a reader is open.
class ContextPump {
public:
    ContextPump()
    {
        const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        const bool onGlib =
            dispatcher && QByteArray(dispatcher->metaObject()->className()).contains("Glib");
        if (!onGlib) {
            m_timer.setInterval(20);
            QObject::connect(&m_timer, &QTimer::timeout,
                             [] { g_main_context_iteration(nullptr, FALSE); });
            m_timer.start();
        }
    }

private:
    QTimer m_timer;
};

// Turns GLib's default context over until done() holds; the answers of libfprint and the
// window events meanwhile are handled as they come.
template <class Done> void waitUntil(Done done)
{
    while (!done())
        g_main_context_iteration(nullptr, TRUE);
}

// Templates read back from their bytes, shared by the operation that compares with them.
struct Gallery {
    std::vector<FpPrint*> prints;
    Gallery() = default;
    Gallery(const Gallery&) = delete;
    Gallery& operator=(const Gallery&) = delete;
    ~Gallery()
    {
        for (FpPrint* print : prints)
            g_object_unref(print);
    }
};

struct Operation;

// The opened device and what runs on it. The reader owns it; an operation in progress keeps it
// too, so that a reader let go of in the middle of one of its own events (a window closing on
// the answer it got) closes the device only once the operation has given its last answer.
struct Device {
    ContextPump pump;
    FpContext* context;
    FpDevice* device;
    Operation* current = nullptr;
    int pending = 0;
    // Events of an operation being delivered to the reader's owner.
    int delivering = 0;
    // The reader is gone: close once nothing runs.
    bool released = false;
    std::function<void()> queued;

    Device(FpContext* c, FpDevice* d) : context(c), device(d) { g_object_ref(device); }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device()
    {
        g_object_unref(device);
        g_object_unref(context);
    }
};

// One operation on the device. It lives until libfprint's last answer for it; once abandoned,
// its answers reach nobody.
struct Operation {
    std::shared_ptr<Device> device;
    GCancellable* cancellable = g_cancellable_new();
    bool abandoned = false;
    EnrolmentEvents enrolment;
    VerificationEvents verification;
    std::shared_ptr<Gallery> templates;
    GPtrArray* identifying = nullptr;

    explicit Operation(std::shared_ptr<Device> d) : device(std::move(d)) {}
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;
    ~Operation()
    {
        if (identifying)
            g_ptr_array_unref(identifying);
        g_object_unref(cancellable);
    }

    const std::vector<FpPrint*>& gallery() const { return templates->prints; }

    // Runs one of the owner's events; the owner may let the reader go inside it, and then hears
    // nothing more.
    template <class Event> void deliver(Event event)
    {
        if (device->released)
            return;
        ++device->delivering;
        event();
        --device->delivering;
    }
};

void stopCurrent(Device& d)
{
    if (d.current) {
        d.current->abandoned = true;
        g_cancellable_cancel(d.current->cancellable);
        d.current = nullptr;
    }
}

// Closes the device without waiting; `keep` holds it until libfprint has answered.
void closeLater(std::shared_ptr<Device> keep)
{
    if (!fp_device_is_open(keep->device))
        return;
    FpDevice* device = keep->device;
    fp_device_close(
        device, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            fp_device_close_finish(FP_DEVICE(source), result, nullptr);
            delete static_cast<std::shared_ptr<Device>*>(data);
        },
        new std::shared_ptr<Device>(std::move(keep)));
}

// The last answer of an operation: forgets it and starts what waited for the device, or closes
// the device of a reader let go of.
void finish(Operation* op)
{
    std::shared_ptr<Device> d = op->device;
    if (d->current == op)
        d->current = nullptr;
    delete op;
    --d->pending;
    if (d->pending > 0)
        return;
    if (d->released) {
        closeLater(d);
    } else if (d->queued) {
        auto begin = std::move(d->queued);
        d->queued = nullptr;
        begin();
    }
}

class LibfprintReader final : public FingerprintReader {
public:
    LibfprintReader(FpContext* context, FpDevice* device)
        : m_device(std::make_shared<Device>(context, device))
    {
    }

    ~LibfprintReader() override
    {
        Device& d = *m_device;
        d.queued = nullptr;
        stopCurrent(d);
        d.released = true;
        if (d.delivering > 0) {
            // Inside one of the device's own answers: the operation's end closes the device.
            return;
        }
        waitUntil([&d] { return d.pending == 0; });
        if (fp_device_is_open(d.device)) {
            bool closed = false;
            fp_device_close(
                d.device, nullptr,
                [](GObject* source, GAsyncResult* result, gpointer flag) {
                    fp_device_close_finish(FP_DEVICE(source), result, nullptr);
                    *static_cast<bool*>(flag) = true;
                },
                &closed);
            waitUntil([&closed] { return closed; });
        }
    }

    // Opens the device; throws when it cannot be opened.
    void open()
    {
        struct Opening {
            bool finished = false;
            GError* error = nullptr;
        } opening;
        fp_device_open(
            m_device->device, nullptr,
            [](GObject* source, GAsyncResult* result, gpointer data) {
                auto* o = static_cast<Opening*>(data);
                fp_device_open_finish(FP_DEVICE(source), result, &o->error);
                o->finished = true;
            },
            &opening);
        waitUntil([&opening] { return opening.finished; });
        if (opening.error)
            fail(QStringLiteral("The fingerprint reader cannot be opened"), opening.error);
    }

    QString name() const override
    {
        return QString::fromUtf8(fp_device_get_name(m_device->device));
    }

    int enrolmentStages() const override
    {
        return fp_device_get_nr_enroll_stages(m_device->device);
    }

    void startEnrolment(EnrolmentEvents events) override
    {
        run([this, events = std::move(events)] { beginEnrolment(events); });
    }

    bool startVerification(const QList<QByteArray>& templates, VerificationEvents events) override
    {
        // The templates that read, up to the first that does not.
        auto prints = std::make_shared<Gallery>();
        for (const QByteArray& bytes : templates) {
            FpPrint* print = deserialized(bytes);
            if (!print)
                break;
            prints->prints.push_back(print);
        }
        if (prints->prints.empty() &&
            !fp_device_has_feature(m_device->device, FP_DEVICE_FEATURE_CAPTURE))
            return false;
        run([this, prints, events = std::move(events)] { beginVerification(prints, events); });
        return true;
    }

    void stop() override { stopCurrent(*m_device); }

    bool running() const override
    {
        return m_device->current != nullptr || m_device->queued != nullptr;
    }

private:
    // Starts now, or once the stopped operation has given its last answer: the device runs one
    // operation at a time.
    void run(std::function<void()> begin)
    {
        stop();
        if (m_device->pending > 0)
            m_device->queued = std::move(begin);
        else
            begin();
    }

    Operation* newOperation()
    {
        auto* op = new Operation(m_device);
        m_device->current = op;
        ++m_device->pending;
        return op;
    }

    void beginEnrolment(const EnrolmentEvents& events)
    {
        Operation* op = newOperation();
        op->enrolment = events;
        FpDevice* device = m_device->device;
        fp_device_enroll(device, fp_print_new(device), op->cancellable, &enrolProgress, op, nullptr,
                         &enrolFinished, op);
    }

    static void enrolProgress(FpDevice*, gint, FpPrint* print, gpointer data, GError* error)
    {
        auto* op = static_cast<Operation*>(data);
        const EnrolmentEvents e = op->enrolment;
        if (!op->abandoned && e.sampleReady)
            op->deliver([&] { e.sampleReady(error ? QImage() : pictureOf(print)); });
        if (!op->abandoned && e.sampleQuality)
            op->deliver([&] { e.sampleQuality(qualityOf(error)); });
    }

    static void enrolFinished(GObject* source, GAsyncResult* result, gpointer data)
    {
        auto* op = static_cast<Operation*>(data);
        GError* error = nullptr;
        FpPrint* print = fp_device_enroll_finish(FP_DEVICE(source), result, &error);
        if (!op->abandoned) {
            const EnrolmentEvents e = op->enrolment;
            op->abandoned = true;
            QByteArray bytes;
            QString problem = print ? QString() : describe(error);
            if (print) {
                try {
                    bytes = serialized(print);
                } catch (const Error& x) {
                    problem = x.Description();
                }
            }
            if (problem.isEmpty() && e.done) {
                const QString id =
                    QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1)
                                            .toHex()
                                            .left(8)
                                            .toUpper());
                op->deliver([&] { e.done(bytes, id); });
            } else if (!problem.isEmpty() && e.failed) {
                op->deliver([&] { e.failed(problem); });
            }
        }
        if (print)
            g_object_unref(print);
        g_clear_error(&error);
        finish(op);
    }

    void beginVerification(const std::shared_ptr<Gallery>& templates,
                           const VerificationEvents& events)
    {
        Operation* op = newOperation();
        op->verification = events;
        op->templates = templates;
        FpDevice* device = m_device->device;
        const std::vector<FpPrint*>& prints = templates->prints;
        if (prints.empty()) {
            // Nothing to compare with: the finger is only taken.
            fp_device_capture(device, TRUE, op->cancellable, &captured, op);
        } else if (fp_device_has_feature(device, FP_DEVICE_FEATURE_IDENTIFY)) {
            op->identifying = g_ptr_array_new();
            for (FpPrint* print : prints)
                g_ptr_array_add(op->identifying, print);
            fp_device_identify(device, op->identifying, op->cancellable, nullptr, nullptr, nullptr,
                               &identified, op);
        } else {
            // A reader that matches on its own compares the finger with one template; the scan
            // it reports then stands for the finger against the others.
            fp_device_verify(device, prints.front(), op->cancellable, nullptr, nullptr, nullptr,
                             &verified, op);
        }
    }

    static void answer(Operation* op, const QImage& picture, const VerificationOutcome& outcome,
                       GError* error)
    {
        if (op->abandoned)
            return;
        const VerificationEvents e = op->verification;
        op->abandoned = true;
        if (error) {
            if (e.failed)
                op->deliver([&] { e.failed(describe(error)); });
            return;
        }
        if (e.sampleReady)
            op->deliver([&] { e.sampleReady(picture); });
        if (e.compared)
            op->deliver([&] { e.compared(outcome); });
    }

    static void captured(GObject* source, GAsyncResult* result, gpointer data)
    {
        auto* op = static_cast<Operation*>(data);
        GError* error = nullptr;
        FpImage* image = fp_device_capture_finish(FP_DEVICE(source), result, &error);
        answer(op, pictureOf(image), {-1, 0}, error);
        if (image)
            g_object_unref(image);
        g_clear_error(&error);
        finish(op);
    }

    static void identified(GObject* source, GAsyncResult* result, gpointer data)
    {
        auto* op = static_cast<Operation*>(data);
        GError* error = nullptr;
        FpPrint* match = nullptr;
        FpPrint* scan = nullptr;
        fp_device_identify_finish(FP_DEVICE(source), result, &match, &scan, &error);
        VerificationOutcome outcome{-1, int(op->gallery().size())};
        for (std::size_t i = 0; match && i < op->gallery().size(); ++i) {
            if (op->gallery()[i] == match) {
                outcome.match = int(i);
                break;
            }
        }
        answer(op, pictureOf(scan), outcome, error);
        if (match)
            g_object_unref(match);
        if (scan)
            g_object_unref(scan);
        g_clear_error(&error);
        finish(op);
    }

    static void verified(GObject* source, GAsyncResult* result, gpointer data)
    {
        auto* op = static_cast<Operation*>(data);
        GError* error = nullptr;
        gboolean match = FALSE;
        FpPrint* scan = nullptr;
        fp_device_verify_finish(FP_DEVICE(source), result, &match, &scan, &error);
        VerificationOutcome outcome{-1, 1};
        if (match) {
            outcome.match = 0;
        } else if (scan) {
            outcome.tried = int(op->gallery().size());
            for (std::size_t i = 1; i < op->gallery().size(); ++i) {
                if (fp_print_equal(op->gallery()[i], scan)) {
                    outcome.match = int(i);
                    break;
                }
            }
        }
        answer(op, pictureOf(scan), outcome, error);
        if (scan)
            g_object_unref(scan);
        g_clear_error(&error);
        finish(op);
    }

    std::shared_ptr<Device> m_device;
};

} // namespace

std::unique_ptr<FingerprintReader> openFingerprintReader()
{
    FpContext* context = fp_context_new();
    GPtrArray* devices = fp_context_get_devices(context);
    if (!devices || devices->len == 0) {
        g_object_unref(context);
        return nullptr;
    }
    auto reader =
        std::make_unique<LibfprintReader>(context, FP_DEVICE(g_ptr_array_index(devices, 0)));
    reader->open();
    return reader;
}

bool isFingerprintTemplate(const QByteArray& bytes)
{
    FpPrint* print = deserialized(bytes);
    if (!print)
        return false;
    g_object_unref(print);
    return true;
}

} // namespace platform::devices
