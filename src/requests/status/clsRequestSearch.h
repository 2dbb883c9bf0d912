#pragma once

#include "RequestSearchProcedure.h"

#include <db/Recordset.h>

#include <QString>

namespace requests::status {

// Finds the request of one department that a number designates. A caller makes one instance per
// search, sets RevenueID (and CancelMode when cancelling), calls a look-up with the number and,
// when it answers true, reads the found request's fields. When the number finds nothing the
// person searches and ticks requests in the pick list (frmSearchRequest); the look-up answers
// false when the pick list is closed without a choice. Database errors go to the caller.
//
// Validate takes the first row found; the other three gather every row: RequestNum, examid and
// Exam then hold all rows' values joined by "|", " | " and " / ", the other fields the first
// row's.
class clsRequestSearch {
public:
    QString RevenueID;
    bool CancelMode = false;

    bool Validate(const QString& requestNum);
    bool ValidateORNum(const QString& orNum);
    bool ValidateFileNumOR(const QString& fileNum);
    bool ValidateFileNum(const QString& fileNum);

    const QString& RequestNum() const { return m_requestNum; }
    const QString& RefNum() const { return m_refNum; }
    const QString& HospNum() const { return m_hospNum; }
    const QString& IdNum() const { return m_idNum; }
    const QString& examid() const { return m_examId; }
    const QString& Exam() const { return m_exam; }
    const QString& SectionID() const { return m_sectionId; }
    const QString& DoctorID() const { return m_doctorId; }
    const QString& Status() const { return m_status; }
    const QString& TransDate() const { return m_transDate; } // "MM/dd/yyyy"
    const QString& TransTime() const { return m_transTime; } // "hh:mm AM"

private:
    struct LookUp {
        RequestSearchProcedure procedure; // of the first call and of the pick list
        QString mode;                     // of the first call
        QString modeAfterPick;
        QString title;
        bool gather = false;
        bool pickedDepartment = false; // the call after a pick names the pick list's department
    };
    LookUp lookUp(const QString& normalProcedure, const QString& mode, const QString& afterPick,
                  const char* cancelTitle, const char* normalTitle, bool gather) const;
    bool run(const LookUp& how, const QString& number);
    void readRows(db::Recordset rows, bool gather);

    QString m_requestNum;
    QString m_refNum;
    QString m_hospNum;
    QString m_idNum;
    QString m_examId;
    QString m_exam;
    QString m_sectionId;
    QString m_doctorId;
    QString m_status;
    QString m_transDate;
    QString m_transTime;
};

} // namespace requests::status
