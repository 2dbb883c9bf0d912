#pragma once

#include "Component.h"

#include <db/Recordset.h>

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace components {

class LookupHost;

// One record object of the picker: the entry a search found. Reading a member while the record
// holds no entry throws platform::Error 3021 ("No current record."), as the component does.
class PickerRecord {
public:
    bool HoldsEntry() const { return !m_row.Eof(); }
    QString ResultCode() const;
    void fill(const db::Recordset& row) { m_row = row; }
    void clear() { m_row = db::Recordset(); }

protected:
    QString text(const char* column) const;
    double number(const char* column) const;

private:
    db::Recordset m_row;
};

// An address (mode 0): a town and its province; ResultCode is the address code.
class AddressRecord : public PickerRecord {
public:
    QString Town() const { return text("Town"); }
    QString Province() const { return text("Province"); }
};

// A doctor (mode 1).
class DoctorRecord : public PickerRecord {
public:
    QString LastName() const { return text("LastName"); }
    QString FirstName() const { return text("FirstName"); }
    QString MiddleName() const { return text("MiddleName"); }
};

// A company account (mode 3).
class CompanyRecord : public PickerRecord {
public:
    QString CompanyName() const { return text("CompanyName"); }
};

// A dosage of a medicine request (mode 16): ResultCode is the dosage code, Frequency the
// quantity it usually asks for.
class DosageRecord : public PickerRecord {
public:
    QString Frequency() const { return text("Frequency"); }
};

// An exam or item with its rates by rate letter, its classification and its fixed-rate mark
// ("N" = open price).
class RatedRecord : public PickerRecord {
public:
    QString Classification() const { return text("Classification"); }
    QString FixRate() const { return text("FixRate"); }
    // The rate of letter "A" to "O"; 0 for an empty rate.
    double Rate(QChar letter) const;
    double RateA() const { return Rate(u'A'); }
    double RateB() const { return Rate(u'B'); }
    double RateF() const { return Rate(u'F'); }
    double RateG() const { return Rate(u'G'); }
    double RateH() const { return Rate(u'H'); }
    double RateI() const { return Rate(u'I'); }
    // The rate of letter "A" to "O" as stored: empty when the entry has none.
    QString RateText(QChar letter) const;
    // The description, whatever the record calls it.
    QString Name() const { return text("Name"); }
};

class CTExamRecord : public RatedRecord {
public:
    QString CTExam() const { return Name(); }
};
class XRayExamRecord : public RatedRecord {
public:
    QString XRAYExam() const { return Name(); }
};
class UltraSoundRecord : public RatedRecord {
public:
    QString ULTRAExam() const { return Name(); }
};
class NuclearExamRecord : public RatedRecord {
public:
    QString NuclearExam() const { return Name(); }
};
class OtherRevenueRecord : public RatedRecord {
public:
    QString otherrevenue() const { return Name(); }
};

// The master-file picker of the hospital system: addresses, doctors, companies, dosages, the exams
// of the four section masters and the other-revenue items of a section. The start-up gives it its
// connection and the host that shows its pick list.
class MasterFilePicker : public Component {
public:
    static QString classId();
    static QString libraryName();

    // The application server (always empty here), the search mode and the hospital's name.
    QString MTS_Server;
    bool SearchMode = false;
    QString CompanyName;

    // Makes the record objects ready; the start-up calls it before setting Connection.
    void Initialize_Classes();
    bool classesInitialized() const { return m_classesInitialized; }

    // The connection the searches read. Throws platform::Error when the record objects are not
    // ready yet, or the connection is closed or lacks a master file the picker reads; the
    // picker then keeps no connection.
    void setConnection(db::Connection& connection);
    db::Connection* Connection() const { return m_connection; }

    // The window that lists the entries when a text is not one code.
    void setHost(LookupHost* host) { m_host = host; }

    // Modes of SearchListing.
    enum Mode : long {
        Addresses = 0,
        Doctors = 1,
        Companies = 3,
        CTExams = 14,
        Dosages = 16,
        NuclearExams = 20,
        OtherRevenues = 21, // of the section in OtherSectionID
        UltraSoundExams = 27,
        XRayExams = 29,
    };
    // The section (revenue ID) whose other-revenue items mode 21 searches.
    QString OtherSectionID;

    // Looks `text` up in the master file of `mode`: a text that is exactly one entry's code is
    // that entry; otherwise the pick list opens on the entries whose code or name begins with the
    // text (the text its first search text). True, with the mode's record holding the entry, when
    // one was found or chosen; false when none matches, the list was closed, or the mode is not
    // one of the above. `text` is left as typed. Database failures throw platform::Error.
    bool SearchListing(QString& text, long mode);

    components::AddressRecord AddressRecord;
    components::DoctorRecord DoctorRecord;
    components::CompanyRecord CompanyRecord;
    components::DosageRecord DosageRecord;
    components::CTExamRecord CTExamRecord;
    components::XRayExamRecord XRayExamRecord;
    components::UltraSoundRecord UltraSoundRecord;
    components::NuclearExamRecord NuclearExamRecord;
    components::OtherRevenueRecord OtherRevenueRecord;

private:
    PickerRecord* recordOf(long mode);

    bool m_classesInitialized = false;
    db::Connection* m_connection = nullptr;
    LookupHost* m_host = nullptr;
};

} // namespace components
