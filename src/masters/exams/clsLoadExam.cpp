/*
 * Holds one exam of the current department as read from the exam entry procedure, and answers two
 * narrower questions about an exam. LoadExam replaces every read field at once, or clears them
 * when nothing is found. LoadExam_OtherDEtails sets only ResultCode. reset leaves ResultCode
 * untouched, so ResultCode keeps its last value across loads.
 */
#include "clsLoadExam.h"

#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/ExamListing.h>
#include <hospital/names/Databases.h>

namespace masters::exams {

clsLoadExam::clsLoadExam(db::Connection& connection) : m_connection(connection) {}

void clsLoadExam::reset()
{
    m_examid.clear();
    m_exam.clear();
    m_sectionId.clear();
    m_section.clear();
    // Rates go back to 0 so none of the previous exam's amounts remain.
    m_rates.fill(0);
    m_status.clear();
    m_reportGroup.clear();
    m_reportGroupName.clear();
    m_classification.clear();
}

double clsLoadExam::Rate(QChar letter) const
{
    // For example, 'C' gives index 2. Letters outside A to N, lower case included, give 0.
    const int i = letter.unicode() - u'A';
    return i >= 0 && i < int(m_rates.size()) ? m_rates[size_t(i)] : 0;
}

void clsLoadExam::LoadExam(const QString& examid)
{
    const QString revenueId = department::departmentContext().CurrentRevenueID;
    const db::Recordset rs =
        m_connection.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_LoadExamEntry"),
                          {revenueId, examid});
    m_found = !rs.Eof();
    if (!m_found) {
        // Nothing of an exam read before stays to be taken for this one.
        reset();
        m_fixRate = true;
        return;
    }
    m_examid = rs.text(u"examid");
    m_exam = rs.text(u"Exam");
    m_sectionId = rs.text(u"SectionID");
    m_section = rs.text(u"Section");
    m_rates.fill(0);
    for (int i = 0; i < 8; ++i)
        m_rates[size_t(i)] = rs.number(QStringLiteral("Rate") + QChar(u'A' + i));
    m_status = rs.text(u"Status");
    // A Null classification is taken as "A".
    m_classification =
        rs.isNull(u"Classification") ? QStringLiteral("A") : rs.text(u"Classification");
    // The fixed-rate answer comes from a separate department::IsFixedRate query, not from the
    // loaded row.
    m_fixRate = department::IsFixedRate(m_connection, revenueId, examid);
    m_reportGroupName = rs.text(u"ReportGroupName");
    m_reportGroup = rs.text(u"ReportGroup");
}

void clsLoadExam::LoadExam_OtherDEtails(const QString& examid, const QString& RevenueID)
{
    const db::Recordset rs =
        m_connection
            .cached(DB_HERE, QStringLiteral("SELECT FORMTYPE FROM DEDUVUROZ..tbBillExamListing "
                                            "WHERE RevenueID = ? AND ItemID = ?"))
            .bindAll({RevenueID, examid})
            .query();
    if (!rs.Eof())
        m_resultCode = rs.text(0);
}

bool clsLoadExam::ISExamFixRate(const QString& strExamRevenueID, const QString& strExamItemID)
{
    return department::IsFixedRate(m_connection, strExamRevenueID, strExamItemID);
}

} // namespace masters::exams
