#pragma once

// The writer of the demo installation (createDemoData), shared by the files of its areas: the
// tables several areas read, and the writer whose members each area defines.

#include "DemoData.h"

#include <db/Connection.h>

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <initializer_list>

namespace hospital::demodata {

using Row = QList<std::pair<QString, QVariant>>;

struct Department {
    const char* revenueId;
    const char* form;
    int gtype;
    const char* sectionName;
    const char* suffix;
    const char* requestTable;
    const char* resultTable;
    const char* historyTable;
};

// The seven section forms and one department of another form (PET), which keeps its requests
// and results in the common objects for other departments.
inline const Department kDepartments[] = {
    {"CT", "CTSCAN", 1, "C.T. SCAN SECTION", "S", "tbCTRequest", "tbCTResult", "tbCTResultHistory"},
    {"XR", "XRAY", 2, "X-RAY SECTION", "X", "tbXRRequest", "tbXRResult", "tbXrResultHistory"},
    {"US", "ULTRA", 3, "ULTRASOUND SECTION", "U", "tbULRequest", "tbULResult",
     "tbUltraResultHistory"},
    {"RI", "MRI", 4, "MRI SECTION", "N", "tbMRIRequest", "tbMRIResult", "tbMRIResultHistory"},
    {"MM", "MAMMO", 5, "MAMMOGRAPHY SECTION", "M", "tbMammoMaster", "tbMammoResult",
     "tbMAMMOResultHistory"},
    {"WH", "OBULTRA", 6, "OB ULTRASOUND SECTION", "W", "tbOBULRequest", "tbOBULResult",
     "tbOBResultHistory"},
    {"NU", "NUCLEAR", 7, "NUCLEAR SECTION", "K", "tbNucMaster", "tbNucLogBook",
     "tbNUCResultHistory"},
    {"P4", "PET", 8, "PET-CT SECTION", "P", "tbRequestMaster", "tbResultMaster",
     "tbRadioResultHistory"},
};

// The section (DEDUVUROZ..tbRadioSection) of a department's exams: the one numbered by the
// department's group type.
inline QString sectionOf(const char* revenueId)
{
    for (const Department& d : kDepartments) {
        if (qstrcmp(d.revenueId, revenueId) == 0)
            return QString::number(d.gtype);
    }
    return {};
}

struct Exam {
    const char* revenueId;
    const char* code;
    const char* name;
    double rate;
};

inline const Exam kExams[] = {
    {"CT", "CT001", "CT SCAN BRAIN PLAIN", 3500},
    {"CT", "CT002", "CT SCAN WHOLE ABDOMEN", 6500},
    {"XR", "XR001", "CHEST PA", 350},
    {"XR", "XR002", "CHEST PA-LATERAL", 500},
    {"XR", "XR003", "SKULL APL", 450},
    {"US", "US001", "WHOLE ABDOMEN ULTRASOUND", 1500},
    {"US", "US002", "KUB ULTRASOUND", 900},
    {"RI", "MR001", "MRI BRAIN PLAIN", 9000},
    {"MM", "MM001", "BILATERAL MAMMOGRAPHY", 2000},
    {"WH", "OB001", "PELVIC ULTRASOUND", 1000},
    {"WH", "OB002", "BIOPHYSICAL PROFILE", 1200},
    {"NU", "NU001", "THYROID SCAN", 4000},
    {"P4", "PT001", "PET-CT WHOLE BODY", 45000},
};

inline const char* const kRtfNormalChest =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 CHEST PA:\\par The lungs are clear. "
    "The heart is not enlarged. The costophrenic sulci are sharp.\\par IMPRESSION: Normal chest."
    "\\par}";

inline const char* const kRtfNormalBrain =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 CT SCAN OF THE BRAIN, PLAIN:\\par "
    "No intracranial haemorrhage, mass or midline shift. The ventricles and sulci are normal for "
    "age.\\par IMPRESSION: Normal plain CT of the brain.\\par}";

class DemoWriter {
public:
    explicit DemoWriter(db::Connection& conn) : m_conn(conn), m_today(conn.serverDate()) {}

    void write();

private:
    // DemoSite.cpp
    void site();
    void departments();
    void settings();
    void employees();
    // Who reads cardiology, vascular and nuclear-medicine exams, who reads ultrasound, and who
    // runs the nuclear-medicine cameras.
    void staffRoles();
    // Hospital revenue codes that no imaging department uses yet: what a new department is
    // built on. They charge nothing in the imaging department.
    void revenueCodesWithoutDepartment();
    void doctorsAndRooms();
    // The main window's background picture of the site.
    void backgroundPicture();

    // DemoPatients.cpp
    // A patient whose only visit is closed (discharged and billed), and the counters of the
    // out-patient registration, which stand at the last numbers above.
    void registrations();
    void patients();
    // More walk-ins, up to the counter's W3.
    // Receipts the cashier has taken for X-ray exams, waiting at the counter to be charged: the
    // walk-in Torres paid two exams under one receipt.
    void cashRequests();
    void walkIns();
    int completedYears(const QDate& birth) const;

    // DemoRequests.cpp
    // What the out-patient counter finds: the supplies a chest X-ray in two views uses up and
    // the chief complaint of a visit.
    void requestEntry();
    // A few coded interpretations per department, and the departments' result form formats
    // and nuclear reference values.
    void interpretationTemplates();
    void requests();
    // Patient H000006's results of earlier visits (an X-ray two months ago, an ultrasound half a
    // year ago), both verified and released, and two saved versions of each of today's released
    // X-ray and CT results, which were edited twice.
    void earlierResults();
    void notices();

    // DemoBilling.cpp
    // An other-revenue item's rate of every class letter, as the price list has them.
    static Row classRates(double rate);
    void exams();

    // DemoFilms.cpp
    void suppliesAndFilms();
    // What the film windows show of the X-ray and CT sections' verified requests: the films used
    // and spoiled with their causes, the release of one, the folder of one lent five days ago and
    // not back, an earlier loan returned; the CT section's film file numbers; and the
    // consignment items of the inventory reports.
    void filmsOfRequests();
    void filmsOfRequests(const QString& revenueId);
    void consignmentItems();

    // DemoReports.cpp
    // What the management reports read beyond the requests: the films more X-ray exams of the
    // month used, beside those the film windows show (a cancelled exam's film was wasted), a
    // turnaround target the skull exam met (the chest target of two hours is missed by a result
    // verified after two and a half), and a paid and an unpaid cashier's assessment of two
    // out-patients' X-ray and CT exams.
    void reportData();
    // The staff's job titles, and earlier log-ins with what each user did, for the user logs.
    void positionsAndLogIns();

    void add(const char* table, const Row& row)
    {
        insertRow(m_conn, QString::fromLatin1(table), row);
    }
    QDateTime at(int daysAgo, int hour, int minute = 0) const
    {
        return QDateTime(m_today.addDays(-daysAgo), QTime(hour, minute));
    }

    struct RequestLine {
        const char *requestNum, *revenueId, *itemId, *hospNum, *idNum, *room;
        int daysAgo;
        const char* status; // X pending, Y draft, V verified
        const char* swfin;  // C cancelled
        const char* released;
        bool examUnderWay;
        const char* ongoingBy;
    };
    db::Connection& m_conn;
    QDate m_today;
};

} // namespace hospital::demodata
