#pragma once

#include "WardRequests.h"

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace ward {

// Which request window takes a ward request: an admission (a number ending in a digit) goes to
// the in-patient window, any other visit to the out-patient window.
enum class RequestWindow { InPatient, OutPatient };

// Everything the hand-over writes into the request window, gathered from the chosen row of the
// pending list and the look-ups. Members are named after what they fill: the window's opening
// properties (IdNum ... CashRequest) and its controls. NursingRequest is always set True.
struct HandOver {
    RequestWindow window = RequestWindow::OutPatient;
    // The department of the request: the first two characters of its number (program-wide
    // HandoverRevenueID once the window is filled).
    QString HandoverRevenueID;
    // The station's reason for the line, as the checks read it (apostrophes as grave accents).
    QString Reason;

    // Opening properties.
    QString IdNum;
    QString ItemID;
    QString RequestingNurse;
    QString NursingRemarks; // the station's remarks
    QString RoomClassID;    // in-patient: the class of the row's room, empty when unknown
    QString HospNum;        // out-patient
    QString Account;        // out-patient: always empty
    bool CashRequest = false;

    // Controls, as texts. txtAdmNo is the out-patient window's txtOPDNo.
    QString txtHospNo, txtAdmNo, txtSname, txtFname, txtMname, txtRoomNo;
    QString txtAdmDate; // in-patient, "mm/dd/yyyy"
    QString txtBirth;   // "mm/dd/yyyy"
    QString txtAge, txtHouse, txtBarangay, txtTown;
    QString txtCivil; // the name of the civil status code; empty for an unknown code
    int optSex = 1;   // 0 male (Sex exactly "M"), 1 female
    QString txtGender;
    QString txtAccountName; // "account - company"
    QString txtAccountNum;  // out-patient
    QString txtAccount;     // out-patient, also the caption of lblAccountName
    QString txtPhilhealth;  // not kept by this system: empty
    QString lblItemID;      // in-patient: the caption of lblItemID
    QString txtDoctorID;    // out-patient: the requesting doctor, else the attending doctor
    QString txtDoctor;
    QString txtAgeSex;  // out-patient: age "/" gender
    QString txtAddress; // out-patient: house, barangay and town
    QString txtPReason; // the station's remarks

    // "Send for Payment": shown (true) or hidden (false); nullopt leaves it as the window set it.
    std::optional<bool> sendPaymentVisible;
    // In-patient pricing: whether the window validates the first loaded line (ValidateExams)
    // and with which item code; without validation "&Save" and "Save&&Print" are enabled.
    bool validateExam = true;
    QString validationItemID;
};

// What the hand-over reads of the program's state.
struct HandOverSettings {
    QString currentRevenueId;
    QString currentGtype;
    bool requireChiefComplaint = false; // a usable reason is required
    bool hmoSendPayment = false;        // "Send for Payment" unless the patient's class is "P"
    QString cashBasisCheck;             // "1": an admission's section key is checked
    QString ignoreRequestPrice;         // read as a number: 1 hands over without validating
};
HandOverSettings currentHandOverSettings();

// The checks and the gathering of a hand-over, in the order the list runs them.
struct PreparedHandOver {
    enum Outcome {
        Ready,     // handOver is filled
        NoReason,  // a reason is required and the line has none of two characters or more
        CashBasis, // an admission whose section key is off and whose item is restricted
    };
    Outcome outcome = Ready;
    HandOver handOver;
};

// Checks the chosen row (whose request number is not empty) and gathers the values of its
// request window. Writes nothing. Database failures throw platform::Error.
PreparedHandOver prepareHandOver(db::Connection& conn, const RequestRow& row,
                                 const HandOverSettings& settings);

} // namespace ward
