#pragma once

#include <QString>

#include <array>

namespace db {
class Connection;
}

namespace masters::exams {

// One exam of the current department's exam master, read back (DEDUVUROZ..spRadio_LoadExamEntry),
// and two narrower questions about an exam: its result form type in the price list and whether
// it is billed at a fixed rate. It writes nothing; database errors go to the caller.
class clsLoadExam {
public:
    explicit clsLoadExam(db::Connection& connection);

    // The exam of the current department (whatever RevenueID says) with the code. Found tells
    // whether there is one; when there is none every member is as on a new record, except
    // FixRate, which is true: an exam nobody can look up has a price nobody may change.
    void LoadExam(const QString& examid);
    // The exam's result form type in the price list of `RevenueID` into ResultCode; an exam
    // without a price-list row there leaves ResultCode as it was.
    void LoadExam_OtherDEtails(const QString& examid, const QString& RevenueID);
    // Whether the exam is billed at a fixed rate in the department: the one answer the program
    // gives (department::IsFixedRate).
    bool ISExamFixRate(const QString& strExamRevenueID, const QString& strExamItemID);

    // Kept only; the loads always read the current department.
    void setRevenueID(const QString& revenueId) { m_revenueId = revenueId; }

    const QString& ResultCode() const { return m_resultCode; }
    const QString& examid() const { return m_examid; }
    const QString& Exam() const { return m_exam; }
    const QString& SectionID() const { return m_sectionId; }
    const QString& Section() const { return m_section; }
    // The rate of class letter A to N; the load fills A to H, I to N read 0.
    double Rate(QChar letter) const;
    double RateA() const { return Rate(u'A'); }
    double RateB() const { return Rate(u'B'); }
    double RateC() const { return Rate(u'C'); }
    double RateD() const { return Rate(u'D'); }
    double RateE() const { return Rate(u'E'); }
    double RateF() const { return Rate(u'F'); }
    double RateG() const { return Rate(u'G'); }
    double RateH() const { return Rate(u'H'); }
    double RateI() const { return Rate(u'I'); }
    double RateJ() const { return Rate(u'J'); }
    double RateK() const { return Rate(u'K'); }
    double RateL() const { return Rate(u'L'); }
    double RateM() const { return Rate(u'M'); }
    double RateN() const { return Rate(u'N'); }
    const QString& Status() const { return m_status; }
    const QString& ReportGroup() const { return m_reportGroup; }
    const QString& ReportGroupName() const { return m_reportGroupName; }
    bool Found() const { return m_found; }
    const QString& Classification() const { return m_classification; }
    bool FixRate() const { return m_fixRate; }

private:
    void reset();

    db::Connection& m_connection;
    QString m_revenueId;
    QString m_resultCode;
    QString m_examid;
    QString m_exam;
    QString m_sectionId;
    QString m_section;
    std::array<double, 14> m_rates{};
    QString m_status;
    QString m_reportGroup;
    QString m_reportGroupName;
    bool m_found = false;
    QString m_classification;
    bool m_fixRate = false;
};

} // namespace masters::exams
