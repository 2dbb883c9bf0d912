#pragma once

#include "Component.h"

#include <QString>

#include <map>

namespace db {
class Connection;
}

namespace components {

class LookupHost;

// The record of an exam or other-revenue item found by SearchListing: its code and name (the
// mode's name member: CTExam, NuclearExam, otherrevenue, ULTRAExam or XRAYExam).
struct MasterExamRecord {
    QString ResultCode;
    QString Name;
};

// The master-file picker of the hospital system (doctors, exams, other revenues, companies,
// addresses, dosages). This holds what the start-up gives it; the searches come with the
// windows that use them.
class MasterFilePicker : public Component {
public:
    static QString classId();
    static QString libraryName();

    // The application server (always empty here), the search mode and the hospital's name.
    QString MTS_Server;
    bool SearchMode = false;
    QString CompanyName;

    // Search modes of the exam master files.
    enum Mode : int {
        CTExamMode = 14,
        NuclearExamMode = 20,
        OtherRevenueMode = 21, // the other revenue items of OtherSectionID
        UltraSoundMode = 27,
        XRayExamMode = 29,
    };
    // The department whose items mode 21 lists.
    QString OtherSectionID;

    // Makes the record objects ready; the start-up calls it before setting Connection.
    void Initialize_Classes();
    bool classesInitialized() const { return m_classesInitialized; }

    // The connection the searches read. Throws platform::Error when the record objects are not
    // ready yet, or the connection is closed or lacks a master file the picker reads; the
    // picker then keeps no connection.
    void setConnection(db::Connection& connection);
    db::Connection* Connection() const { return m_connection; }

    // The pick list the searches open (the program's, installed at start).
    void setHost(LookupHost* host) { m_host = host; }

    // Looks the text up in the mode's master file: a text that is exactly one code is found at
    // once; otherwise, when any item's code or name starts with it (an empty text: any item),
    // the person picks one from the pick list. True when an item was found or picked; the
    // mode's record then holds it. False leaves the record as it was. A mode without an exam
    // master file, or a failing read, throws platform::Error.
    bool SearchListing(const QString& SearchText, int mode);

    const MasterExamRecord& CTExamRecord() const { return record(CTExamMode); }
    const MasterExamRecord& NuclearExamRecord() const { return record(NuclearExamMode); }
    const MasterExamRecord& OtherRevenueRecord() const { return record(OtherRevenueMode); }
    const MasterExamRecord& UltraSoundRecord() const { return record(UltraSoundMode); }
    const MasterExamRecord& XRayExamRecord() const { return record(XRayExamMode); }

private:
    const MasterExamRecord& record(int mode) const;

    std::map<int, MasterExamRecord> m_records;
    LookupHost* m_host = nullptr;
    bool m_classesInitialized = false;
    db::Connection* m_connection = nullptr;
};

} // namespace components
