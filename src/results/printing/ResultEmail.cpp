/*
 * Sends a verified result by e-mail. It looks up the patient, the result and its interpretation,
 * and collects the patient's stored addresses. It then writes the result into the print buffer
 * under a fixed e-mail user and exports the RadioResultx1 report as a PDF. Finally it hands the
 * PDF to the mail component along with an update that marks the request released. Every failure
 * returns false before any later step, so the buffer is written only for a patient with an
 * address, and the mail is attempted only after the PDF is exported.
 */
#include "ResultEmail.h"

#include "PrintBuffer.h"

#include <components/UserComponent.h>
#include <components/VantorComponent.h>
#include <db/Connection.h>
#include <db/SqlText.h>
#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/SiteRecord.h>
#include <hospital/names/Databases.h>
#include <platform/report/Report.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/system/ProgramFolder.h>
#include <platform/ui/Host.h>
#include <shared/CommonLookups.h>
#include <shared/Program.h>
#include <shared/ReportLauncher.h>
#include <shared/clsPatientInfo.h>

#include <QDir>

namespace results::printing {

namespace ui = platform::ui;

namespace {

constexpr char kTitle[] = "Raraderizi Vozevuv Uderav";
// The buffer row and the report both use this user code, so e-mails share one buffer slot per
// admission, separate from each user's own prints.
constexpr char kEmailUser[] = "AdminEmail";

const QString kCrLf = QStringLiteral("\r\n");

// Maps the stored civil status digit to its word: "2" gives Married, while a non-number or a value
// outside 0 to 5 gives an empty text.
QString civilStatusWord(const QString& code)
{
    static const char* const words[] = {"Child",    "Single",    "Married",
                                        "Widow/er", "Separated", "Divorced"};
    bool ok = false;
    const int n = code.trimmed().toInt(&ok);
    return ok && n >= 0 && n < 6 ? QString::fromLatin1(words[n]) : QString();
}

// Town and province are added only when a zip code is present; with none, the text ends in the ",
// " of the last part added.
QString addressOf(const shared::clsPatientInfo& p)
{
    QString a;
    if (!p.HouseStreet().isEmpty())
        a += p.HouseStreet() + QStringLiteral(", ");
    if (!p.Barangay().isEmpty())
        a += p.Barangay() + QStringLiteral(", ");
    if (!p.ZipCode().isEmpty())
        a += p.Town() + QStringLiteral(", ") + p.Province();
    return a;
}

// Joins first, middle and last name with single spaces; a blank code or an unknown doctor gives an
// empty name.
QString doctorName(db::Connection& conn, const QString& code)
{
    if (code.trimmed().isEmpty())
        return QString();
    db::Recordset rs = conn.query(QStringLiteral("SELECT FirstName, Middlename, LastName FROM "
                                                 "BUILD_FILE..tbCoDoctor WHERE DoctorID = ?"),
                                  {code.trimmed()});
    if (rs.Eof())
        return QString();
    return rs.text(0) + QStringLiteral(" ") + rs.text(1) + QStringLiteral(" ") + rs.text(2);
}

void fail(const QString& text)
{
    ui::MsgBox(text, ui::vbCritical, QString::fromLatin1(kTitle));
}

} // namespace

// For example, hospital number " 123 ", revenue XR and request 45 give <program
// folder>/Results_PDF/123_XR45.pdf. The revenue and request are joined with no separator.
QString resultPdfPath(const QString& hospNum, const QString& revenueId, const QString& requestNum)
{
    return QDir(platform::system::programFolder()).filePath(QStringLiteral("Results_PDF/")) +
           hospNum.trimmed() + QStringLiteral("_") + revenueId + requestNum.trimmed() +
           QStringLiteral(".pdf");
}

bool EmailResult(const QString& gtype, const QString& hospNum, const QString& requestNum,
                 const QString& idNum, bool emailCharge)
{
    db::Connection& conn = shared::prog().db();
    const department::DepartmentContext& dept = department::departmentContext();
    const QString title = QString::fromLatin1(kTitle);
    shared::clsPatientInfo patient;
    if (!patient.Search(conn, hospNum.trimmed())) {
        fail(QStringLiteral("Patient information not Found. (Ref : spRadio_PatientInfo)"));
        return false;
    }
    db::Recordset result = conn.call(hospital::Database::Deduvuroz,
                                     QStringLiteral("spRadio_InquiryResult"), {gtype, requestNum});
    if (result.Eof()) {
        fail(QStringLiteral("Patient Result information not Found. (Ref : spRadio_InquiryResult)"));
        return false;
    }
    db::Recordset interpret =
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_InquiryInterpret"),
                  {gtype, requestNum, hospNum.trimmed()});
    // Stored texts carry grave accents in place of apostrophes, and they are turned back here.
    // When there is no interpretation row, an empty result is sent.
    const QString resultText = interpret.Eof()
                                   ? QString()
                                   : interpret.text(0).replace(QLatin1Char('`'), QLatin1Char('\''));

    QString recipients;
    db::Recordset addresses =
        conn.query(QStringLiteral("SELECT EmailAddress FROM Deduvuroz..tbRISPatientEmailAddresses "
                                  "WHERE HospNum = ? ORDER BY SortOrder"),
                   {hospNum.trimmed()});
    // Blank addresses are skipped, and each kept one ends with a semicolon, so two addresses give
    // "a@x;b@y;".
    for (; !addresses.Eof(); addresses.MoveNext())
        if (!addresses.text(0).trimmed().isEmpty())
            recipients += addresses.text(0).trimmed() + QStringLiteral(";");
    // Nothing is sent, and so nothing is marked, without an address to send to.
    if (recipients.isEmpty()) {
        ui::MsgBox(QStringLiteral("Patient email address not found."), ui::vbInformation, title);
        return false;
    }

    const QString patientName = patient.LastName() + QStringLiteral(", ") + patient.FirstName() +
                                QStringLiteral(" ") + patient.MiddleName();
    const QString exam = result.text(u"Examination");
    const QDateTime resultDate = result.dateTime(u"ResultDate");
    const QString pdf = resultPdfPath(hospNum, dept.CurrentRevenueID, requestNum);
    try {
        PrintBufferEntry e;
        e.patientName = patientName;
        e.hospNum = hospNum.trimmed();
        // When DoctorID is "0" the DoctorName column is sent; otherwise the Doctor column is.
        e.requestingDoctor = result.text(u"DoctorID") != QLatin1String("0")
                                 ? result.text(u"Doctor")
                                 : result.text(u"DoctorName");
        e.exam = exam;
        e.civilStatus = civilStatusWord(patient.CivilStatus());
        e.age = patient.Age();
        // Any sex code other than M is sent as FEMALE.
        e.sex =
            patient.Sex() == QLatin1String("M") ? QStringLiteral("MALE") : QStringLiteral("FEMALE");
        e.idNum = idNum;
        e.requestNum = requestNum;
        e.room = result.text(u"RoomID");
        e.examDate = result.dateTime(u"ExamDate");
        e.resultRtf = resultText;
        e.radiologist = result.text(u"Radiologist");
        e.address = addressOf(patient);
        e.telephone = patient.TelNum();
        e.controlNum = result.text(u"ControlNum");
        // File number, version, request date and equipment stay empty; the e-mail writer sends 26
        // values, and equipment is not among them.
        e.userCode = QString::fromLatin1(kEmailUser);
        e.reader2 = doctorName(conn, result.text(u"CoRadiologistID"));
        e.verifierCode = result.text(u"RadiologistID");
        e.reader3 = doctorName(conn, result.text(u"CoRadiologistID3"));
        e.reader4 = doctorName(conn, result.text(u"CoRadiologistID4"));
        e.revenueId = dept.CurrentRevenueID;
        // The older rows of the same user and admission go first: only this result is sent.
        writePrintBuffer(conn, e, BufferWriter::Email);
        const department::SiteRecord& site = department::siteRecord();
        // The report receives the section, the site's company and address, the e-mail user, the
        // admission number and the birth date. The user and admission number are the same ones the
        // buffer row was just written under.
        const shared::OpenedReport report = shared::OpenReportWithParameters(
            platform::system::programFolder() + QStringLiteral("/Reports/RadioResultx1"),
            hospital::Database::Deduvuroz,
            {dept.CurrentSectionName, site.SiteCompany, site.SiteAddress,
             QString::fromLatin1(kEmailUser), idNum, patient.BirthDate()});
        // When the report cannot be opened, the function returns false without a message of its
        // own.
        if (!report)
            return false;
        // Creates the Results_PDF folder when it is missing, so the export has somewhere to write.
        QDir().mkpath(QFileInfo(pdf).absolutePath());
        report->exportPdf(pdf);
    } catch (const platform::Error& ex) {
        RIS_LOG_CAUGHT(ex);
        fail(QStringLiteral("EXPORT ERROR : ") + kCrLf + QStringLiteral("Report Export Error. ") +
             ex.Description() + QStringLiteral("."));
        return false;
    }

    const department::FeatureSwitches& f = department::featureSwitches();
    const QString sender = f.ResultEmailFrom;
    const QString subject = QStringLiteral("Email Result of ") + patientName +
                            QStringLiteral(" - [") + exam + QStringLiteral("] ");
    // The verification date uses the system locale's short format and is empty when the result
    // date is invalid; the configured footer closes the body.
    const QString body =
        QStringLiteral("Patient Name: ") + patientName + kCrLf + kCrLf +
        QStringLiteral("Verification Date: ") +
        (resultDate.isValid() ? QLocale().toString(resultDate.date(), QLocale::ShortFormat)
                              : QString()) +
        kCrLf + QStringLiteral("Department: ") + dept.CurrentSectionName + kCrLf +
        QStringLiteral("Procedure Name: ") + exam + kCrLf + kCrLf + kCrLf + f.ResultEmailFooter;
    // An empty sender only shows a notice; the send is still attempted, and any failure is caught
    // below.
    if (sender.isEmpty())
        ui::MsgBox(QStringLiteral("Please contact IT System Administrator for "
                                  "Sender/Subject/Body Message Defaults."),
                   ui::vbInformation, title);
    try {
        components::VantorComponent mail;
        mail.VANTORUser = &shared::prog().UserComponent();
        // The remark is a pipe-separated list of field tags, followed by the request number,
        // admission number, the hospital number as given, and the revenue code.
        mail.Remarks = QStringLiteral("|REQ,ID,HN,DE,UID|") + requestNum + QStringLiteral("|") +
                       idNum + QStringLiteral("|") + hospNum + QStringLiteral("|") +
                       dept.CurrentRevenueID;
        // A table name cannot be a bound parameter, so the result table's name is checked as an
        // identifier before it is joined into the statement; the three values are bound.
        mail.QueryAfterEmailSent = QStringLiteral("UPDATE DEDUVUROZ..") +
                                   db::checkedIdentifier(dept.CurrentResultTable) +
                                   QStringLiteral(" SET isReleased = ? WHERE RequestNum = ? "
                                                  "AND HospNum = ?");
        // isReleased is set to 1 for a request flagged for e-mail and to 2 otherwise; the
        // component runs this update after sending.
        mail.QueryAfterEmailSentParameters = {
            emailCharge ? QStringLiteral("1") : QStringLiteral("2"), requestNum, hospNum.trimmed()};
        mail.AddAttachement(pdf);
        mail.EMAIL(sender, recipients, subject, body);
    } catch (const platform::Error& ex) {
        RIS_LOG_CAUGHT(ex);
        fail(ex.Description() + QStringLiteral(". (Object Reference VantorClass_DLL)"));
        return false;
    }
    return true;
}

} // namespace results::printing
