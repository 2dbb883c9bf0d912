#pragma once

#include <db/Connection.h>
#include <department/SchedulingSlots.h>
#include <scheduling/SchedulingWindows.h>
#include <support/requests/RequestWindowFixture.h>

#include <QDate>

namespace scheduling::tests {

// The counter clerk in the demo's CT section, with the scheduling windows installed. The demo
// books Grace Navarro (OP000202B) for CT002 today and CT001 next week, Miguel Castro (OP000203B)
// for CT001 in eight days and the admitted Andres Bautista (2026000104) for CT002 in nine.
class SchedulingFixture : public shared::tests::RequestWindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        setUpRequestWindow(QStringLiteral("CT"));
        installSchedulingWindows();
        today = conn().serverDate();
    }

    // The patient of the out-patient window's "Schedule Exam", with its first exam.
    static department::ScheduleEntry
    castro(const QString& examId = QStringLiteral("CT002"),
           const QString& exam = QStringLiteral("CT SCAN WHOLE ABDOMEN"))
    {
        department::ScheduleEntry e;
        e.LastName = QStringLiteral("Castro");
        e.FirstName = QStringLiteral("Miguel");
        e.MiddleName = QStringLiteral("Ong");
        e.HospNum = QStringLiteral("H000005");
        e.IDNum = QStringLiteral("OP000203B");
        e.Age = QStringLiteral("25");
        e.DoctorID = QStringLiteral("D003");
        e.Address = QStringLiteral("12 Mabini Street, San Roque, Demo City");
        e.ExamID = examId;
        e.Exam = exam;
        return e;
    }

    // The patient's open bookings, by status: "" open, "X" processed, "C" cancelled.
    int bookings(const QString& idNum, const QString& status = QString())
    {
        return count(QStringLiteral("DEDUVUROZ..tbRadioSchedule"),
                     QStringLiteral("IDNum = ? AND COALESCE(status, '') = ?"), {idNum, status});
    }

    QDate today;
};

} // namespace scheduling::tests
