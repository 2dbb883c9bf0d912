/*
 * Holds the header routines the request windows share. They choose, check, propose and save a
 * patient's file number for the current department, fill and pick from the RadTech list, and build
 * and check the request doctor's name. The file-number routines go through the lookup component
 * and the department's file-number functions, and return at once when no lookup component exists.
 * Errors while proposing or saving a number are logged and shown rather than thrown.
 */
#include "RequestHeaderParts.h"

#include <components/LookupComponent.h>
#include <components/MasterFilePicker.h>
#include <db/Connection.h>
#include <db/Errors.h>
#include <db/Values.h>
#include <department/DepartmentContext.h>
#include <department/FileNumbers.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Form.h>
#include <platform/ui/Host.h>
#include <shared/CommonLookups.h>
#include <shared/HospitalComponents.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>

#include <memory>
#include <optional>

namespace requests::common {

namespace ui = platform::ui;

namespace {

components::LookupComponent* lookupComponent()
{
    // May be null; each caller returns at once when it is.
    return shared::hospitalComponents().LookupComponent.get();
}

} // namespace

void chooseFileNumber(const FileNumberBoxes& boxes)
{
    components::LookupComponent* lookup = lookupComponent();
    if (!lookup)
        return;
    // Nothing changes when no number is picked; otherwise the box takes the number and the focus.
    if (const std::optional<QString> picked = department::pickFileNumber(
            *lookup, department::departmentContext().CurrentRevenueID, boxes.lastName.Text())) {
        boxes.number.setText(*picked);
        boxes.number.SetFocus();
    }
}

void checkFileNumberBox(const FileNumberBoxes& boxes)
{
    components::LookupComponent* lookup = lookupComponent();
    if (!lookup)
        return;
    const std::optional<department::FileNumberClash> clash =
        department::checkTypedFileNumber(*lookup, boxes.number.Text(), boxes.hospNo.Text());
    if (!clash)
        return;
    // No empties the box; Yes puts in the number the clash generated.
    if (ui::MsgBox(clash->Question, ui::vbQuestion | ui::vbYesNo) == ui::vbNo)
        boxes.number.setText(QString());
    else
        boxes.number.setText(clash->GeneratedNumber);
}

void proposeNewFileNumber(const FileNumberBoxes& boxes, const std::function<QString()>& prefix,
                          ui::CommandButton& newButton, ui::CommandButton& saveButton,
                          const QString& title)
{
    db::Connection& db = shared::prog().db();
    // `again` marks a retry after the user agreed to generate a number; it keeps New disabled and
    // sends the focus to the box once a number comes.
    bool again = false;
    try {
        for (;;) {
            // A failed proposal counts as an empty one, which leads to the generate question.
            department::ProposedFileNumber proposal =
                department::proposeFileNumber(db, department::departmentContext().CurrentRevenueID)
                    .value_or(department::ProposedFileNumber{});
            // The prefix goes only before a proposal that is not empty.
            if (!proposal.isEmpty())
                proposal.Text = prefix() + proposal.Text;
            // The proposal is kept with the boxes, so saveFileNumberBox can hand it to the save,
            // which draws it.
            boxes.proposal = proposal;
            boxes.number.setText(proposal.Text);
            // A number made only of blanks counts as none.
            if (!proposal.Text.trimmed().isEmpty()) {
                newButton.setEnabled(!again);
                saveButton.setEnabled(true);
                if (again)
                    boxes.number.SetFocus();
                return;
            }
            // The default button is No; any answer but Yes cancels and enables both buttons.
            if (ui::MsgBox(QStringLiteral("Do you want to generate a new File Number?"),
                           ui::vbQuestion | ui::vbYesNo | ui::vbDefaultButton2,
                           QStringLiteral("Confirmation")) != ui::vbYes) {
                ui::MsgBox(QStringLiteral("User cancelled the transaction!"), ui::vbOKOnly);
                newButton.setEnabled(true);
                saveButton.setEnabled(true);
                return;
            }
            // The loop proposes again; it ends only with a number, a refusal or an error.
            again = true;
        }
    } catch (const platform::Error& e) {
        // The error is logged and shown under the window's title; the buttons keep whatever state
        // they had.
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbExclamation, title);
    }
}

void saveFileNumberBox(const FileNumberBoxes& boxes)
{
    // A blank box is refused before any database work.
    if (boxes.number.Text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("No file number found!"), ui::vbOKOnly);
        return;
    }
    try {
        // The hospital number and the three name boxes go with the save, and the box then shows
        // the number the save returned.
        const QString saved = department::saveFileNumber(
            shared::prog().db(), department::departmentContext().CurrentRevenueID,
            boxes.number.Text(), boxes.proposal,
            {boxes.hospNo.Text(), boxes.lastName.Text(), boxes.firstName.Text(),
             boxes.middleName.Text()});
        // A proposed number was drawn at the save: the box shows the one given.
        boxes.proposal = {};
        boxes.number.setText(saved);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // The text comes from db::saveFailureText; returning here skips the success message and
        // leaves the proposal in place.
        ui::MsgBox(db::saveFailureText(e), ui::vbExclamation);

        return;
    }
    ui::MsgBox(QStringLiteral("File Number Saved!"), ui::vbOKOnly);
}

void fillRadTechList(const RadTechList& list)
{
    // The name box's text is the procedure's argument, and the recordset is moved into the table
    // the grid shows.
    db::Recordset rs = shared::prog().db().call(
        hospital::Database::Deduvuroz, QStringLiteral("spRadio_SelectRadTech"), {list.name.Text()});
    list.grid.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rs)));
    initRadTechGrid(list);
}

void initRadTechGrid(const RadTechList& list)
{
    list.caption.setCaption(QStringLiteral("RadTech"));
    // Column 0 stays narrow; column 1 holds the id and column 2 the name, as pickRadTech reads
    // them.
    list.grid.setColWidth(0, 200);
    list.grid.setColWidth(1, 1000);
    list.grid.setColWidth(2, 3000);
}

void pickRadTech(const RadTechList& list)
{
    const int row = list.grid.Row();
    // Row 0 is the heading row, so nothing is picked from it.
    if (row < 1)
        return;
    list.id.setText(list.grid.TextMatrix(row, 1));
    list.name.setText(list.grid.TextMatrix(row, 2));
    closeRadTechList(list);
}

void closeRadTechList(const RadTechList& list)
{
    // Hidden with the keyboard in it, the list would hand the keyboard on to whatever control
    // comes next in the window.
    const ui::Form* window = list.grid.Parent();
    // The focus moves only when the grid holds it and the name box can take it; the parent window
    // may be null.
    if (window && window->ActiveControl() == &list.grid && list.name.isReachable())
        list.name.SetFocus();
    list.frame.setVisible(false);
}

QString doctorBoxName(const components::DoctorRecord& doctor)
{
    // Built as "Last, First Middle", the same form the database overload gives, so both sources
    // fill the box alike.
    return doctor.LastName() + QStringLiteral(", ") + doctor.FirstName() + QStringLiteral(" ") +
           doctor.MiddleName();
}

QString doctorBoxName(db::Connection& db, const QString& code)
{
    // The code is trimmed before the lookup; an unknown code yields an empty name.
    const db::Recordset rs =
        db.cached(DB_HERE, "SELECT LastName, FirstName, MiddleName FROM BUILD_FILE..tbCoDoctor "
                           "WHERE DoctorID = ?")
            .bind(1, code.trimmed())
            .query();
    if (rs.Eof())
        return {};
    // Stored names are converted back with db::fromStored before they are joined.
    return db::fromStored(rs.text(u"LastName")) + QStringLiteral(", ") +
           db::fromStored(rs.text(u"FirstName")) + QStringLiteral(" ") +
           db::fromStored(rs.text(u"MiddleName"));
}

bool requestDoctorAccepted(db::Connection& db, ui::TextBox& doctorId, ui::TextBox& doctorName,
                           bool checkCode, const QString& codeTitle)
{
    // A doctor code of "0" skips the existence check, and the code is checked only when checkCode
    // is set.
    if (checkCode && doctorId.Text() != QLatin1String("0") &&
        !shared::DoctorExists(db, doctorId.Text())) {
        ui::MsgBox(QStringLiteral("Pls verify the doctor code."), ui::vbInformation | ui::vbOKOnly,
                   codeTitle);
        doctorId.SetFocus();
        return false;
    }
    // The name is required in every case, even when the code is "0" or not checked; either refusal
    // sends the focus back to the code box.
    if (doctorName.Text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Pls verify the doctor name."), ui::vbInformation | ui::vbOKOnly,
                   QStringLiteral("Message"));
        doctorId.SetFocus();
        return false;
    }
    return true;
}

} // namespace requests::common
