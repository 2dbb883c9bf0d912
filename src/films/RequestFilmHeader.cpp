/*
 * Builds and fills the header shared by the film windows. The constructor places each frame and
 * label on the given window, with captions that stand in until fill replaces them from a request
 * row. The names and the exam description pass through db::fromStored on the way in. The numbers
 * and the exam code are shown as they are read.
 */
#include "RequestFilmHeader.h"

#include <db/Recordset.h>
#include <db/Values.h>

namespace films {

// Positions are relative to each control's parent. The patient labels sit on fraPatient and the
// file labels on fraFile. The exam line sits on the window itself, below both frames: its top is
// 2040, past fraFile's bottom of 600 + 1335 = 1935.
RequestFilmHeader::RequestFilmHeader(ui::Form* window)
    : fraPatient(window, "Patient Info", {120, 600, 3615, 1095}),
      lblLastNameCaption(&fraPatient, "Last Name", {120, 240, 1095, 255}),
      lblLastName(&fraPatient, "LAST NAME", {1260, 240, 2235, 255}),
      lblFirstNameCaption(&fraPatient, "First Name", {120, 510, 1095, 255}),
      lblFirstName(&fraPatient, "FIRST NAME", {1260, 510, 2235, 255}),
      lblMiddleNameCaption(&fraPatient, "Middle Name", {120, 780, 1095, 255}),
      lblMiddleName(&fraPatient, "MIDDLE NAME", {1260, 780, 2235, 255}),
      fraFile(window, "File Info", {3840, 600, 3615, 1335}),
      lblRequestCaption(&fraFile, "Request #", {120, 240, 1095, 255}),
      lblRequest(&fraFile, "99999", {1260, 240, 2235, 255}),
      lblHospitalCaption(&fraFile, "Hospital #", {120, 510, 1095, 255}),
      lblHospital(&fraFile, "99999", {1260, 510, 2235, 255}),
      lblAdmissionCaption(&fraFile, "Admission #", {120, 780, 1095, 255}),
      lblAdmission(&fraFile, "99999", {1260, 780, 2235, 255}),
      lblChargeslipCaption(&fraFile, "Reference #", {120, 1050, 1095, 255}),
      lblChargeslip(&fraFile, "99999", {1260, 1050, 2235, 255}),
      lblExamCaption(window, "Exam:", {120, 2040, 615, 255}),
      lblExamID(window, "99999", {780, 2040, 1095, 255}),
      lblExam(window, "EXAM DESCRIPTION", {1920, 2040, 5535, 255})
{
}

void RequestFilmHeader::fill(const db::Recordset& row, const QString& requestNum)
{
    lblHospital.setCaption(row.text(u"HospNum"));
    lblChargeslip.setCaption(row.text(u"RefNum"));
    lblAdmission.setCaption(row.text(u"IdNum"));
    lblLastName.setCaption(db::fromStored(row.text(u"LastName")));
    lblFirstName.setCaption(db::fromStored(row.text(u"FirstName")));
    lblMiddleName.setCaption(db::fromStored(row.text(u"MiddleName")));
    lblExamID.setCaption(row.text(u"Code"));
    lblExam.setCaption(db::fromStored(row.text(u"Description")));
    lblRequest.setCaption(requestNum);
}

} // namespace films
