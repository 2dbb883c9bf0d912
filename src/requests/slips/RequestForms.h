#pragma once

#include <department/PostingDepartment.h>

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace shared {
struct OpenedReport;
}

namespace requests::slips {

// What the papers of an out-patient request read of its window: the patient and visit boxes as
// typed, and the window values that PrintChargeSlip rewrites (Account becomes the account text,
// RequestingNurse the nurse's name).
struct SlipWindowValues {
    QString OPDNo;  // txtOPDNo
    QString HospNo; // txtHospNo
    QString Sname;  // txtSname
    QString Fname;  // txtFname
    QString Mname;  // txtMname
    QString Age;    // txtAge
    QString RoomNo; // txtRoomNo
    QString Doctor; // txtDoctor
    QString Account;
    QString RequestingNurse;
    bool NursingRequest = false;
};

// The charge slip and request form printed or shown after an out-patient request is saved or
// sent to the cashier, each for one reference number (charge slip, receipt or assessment number).
// The templates are Reports/ChargeSlip_NewFormat.rpt, RadioConsultationCharged.rpt,
// RadioConsultation_Version2.rpt and ChargeSlip.rpt beside the program; whether they print at
// once or are shown first follows the department's set-up. A report that cannot be opened or
// printed is told and ends the procedure; what was saved stays saved.
class RequestForms {
public:
    // The papers of the current department's lines: its revenue ID goes to the templates and its
    // set-up decides what prints and whether at once, as they stand when each paper prints.
    explicit RequestForms(SlipWindowValues& values) : m_values(values) {}
    // The papers of `lines`'s lines, whatever department is current.
    RequestForms(SlipWindowValues& values, department::PostingDepartment lines)
        : m_values(values), m_lines(std::move(lines))
    {
    }

    // The papers of a saved request: the client forms when the set-up asks for them, else the
    // charge slip and request form of the first number and, when reader fees have slips of their
    // own, the charge slip of the second number.
    void PrintSavedRequest(const QString& firstReference, const QString& secondReference);

    // Charge slip, then (with the right and the set-up's request form) the request form; the
    // department "MD" prints its slip only when forms print at once, and never a request form.
    void PrintChargeSlipAndRequest(const QString& reference);
    // The charge slip alone.
    void PrintChargeSlipNewFormat(const QString& reference);
    // Site LOMBIX only: the cost-center slip, then the second version of the request form.
    void PrintRequestFormV2(const QString& reference);
    // The cost-center slip with its named values, shown in a viewer window.
    void PrintChargeSlip(const QString& reference);
    // The papers of an in-patient request (OPDNo holds the admission number): the request form
    // (with the patient's photo when that feature is on) when `requestForm`, then the charge
    // slip, each printed at once or shown as the department's set-up says. A template that
    // cannot be opened is told and the next paper still comes.
    void PrintInPatientForms(const QString& reference, bool requestForm);

    // The papers of a company receivable's charges: the charge slip, then, when the set-up
    // uses the request form, the request form (with the patient's photo when that feature is
    // on); each printed at once or shown as the set-up says. A template that cannot be opened is
    // told and the next paper still comes.
    void PrintReceivableForms(const QString& reference);

    // The values of the templates' parameter fields, in order.
    QVariantList chargeSlipParameters(const QString& reference) const;
    QVariantList requestFormParameters(const QString& reference, bool nameInCapitals) const;
    // The cost-center slip's values by parameter name (upper case, no "@"), and one of them; an
    // unknown name gives an invalid value (the field is left unset).
    QHash<QString, QVariant> costCenterValues(const QString& reference) const;
    QVariant costCenterValue(const QString& name, const QString& reference) const;

private:
    void printOrShowChargeSlip(const QString& reference);
    void printRequestForm(const QString& reference);
    void openPatientPhoto(const shared::OpenedReport& form);
    void resolveNurseAndAccount();

    department::PostingDepartment lines() const;
    bool isDoctorsFees() const;

    SlipWindowValues& m_values;
    std::optional<department::PostingDepartment> m_lines;
};

} // namespace requests::slips
