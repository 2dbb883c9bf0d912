#pragma once

#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>

#include <QString>

namespace db {
class Recordset;
}

namespace films {

namespace ui = platform::ui;

// The patient and file frames that head the films used and films wasted windows: the names,
// and the request, hospital, admission and reference numbers, with their placeholders until a
// request is read.
struct RequestFilmHeader {
    explicit RequestFilmHeader(ui::Form* window);

    ui::Frame fraPatient;
    ui::Label lblLastNameCaption, lblLastName;
    ui::Label lblFirstNameCaption, lblFirstName;
    ui::Label lblMiddleNameCaption, lblMiddleName;
    ui::Frame fraFile;
    ui::Label lblRequestCaption, lblRequest;
    ui::Label lblHospitalCaption, lblHospital;
    ui::Label lblAdmissionCaption, lblAdmission;
    ui::Label lblChargeslipCaption, lblChargeslip;
    ui::Label lblExamCaption, lblExamID, lblExam;

    // Fills the fields from a request row (HospNum, RefNum, IdNum, the names, Code,
    // Description); the request number is the one asked for.
    void fill(const db::Recordset& row, const QString& requestNum);
};

} // namespace films
