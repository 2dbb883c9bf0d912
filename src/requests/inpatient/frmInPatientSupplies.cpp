// Supplies and films of the in-patient window: a stocked item of another department on an exam
// grid row, its stock check, and the default supplies of the exam rows.

#include "frmInPatient.h"

#include <components/StockCardComponent.h>
#include <db/Connection.h>
#include <films/LineFilms.h>
#include <department/DepartmentContext.h>
#include <department/ExamFees.h>
#include <department/ExamListing.h>
#include <department/PatientClass.h>
#include <department/RadioSetup.h>
#include <department/SupplyPicker.h>
#include <platform/runtime/Constants.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Strings.h>
#include <platform/ui/Host.h>
#include <shared/CommonLookups.h>
#include <shared/HospitalComponents.h>
#include <shared/Program.h>
#include <shared/StockCard.h>

namespace requests::inpatient {
namespace {

namespace rt = platform::runtime;

} // namespace

// Counts films for the current grid row from colFirstFilm onward. It moves on only while the
// window is still loaded after the count.
void frmInPatient::cmdFilm_Click()
{
    films::countLineFilms(grdTable, grdTable.Row(), colFirstFilm, this);
    if (isLoaded())
        advance();
}

// Puts a stocked item on the current row. An empty location, a cancelled pick, an unloaded window,
// an item not found or an item with no stock returns false and leaves the row unchanged. On
// success it writes the code, name and price and unlocks the quantity column.
bool frmInPatient::EnterSupplyItem(const QString& typed, const QString& location,
                                   bool reportNotFound)
{
    if (location.isEmpty())
        return false;
    db::Connection& db = shared::prog().db();
    components::StockCardComponent* stock = shared::hospitalComponents().StockCardComponent.get();
    const department::RadioSetup& setup = department::radioSetup();
    const int row = grdTable.Row();
    QString item = typed;
    // Typed text that is not numeric goes to the picker, with the row's exam name in proper case
    // as its heading.
    if (!rt::IsNumeric(item)) {
        const std::optional<QString> chosen = department::pickSupplyItem(
            rt::StrConv(grdTable.TextMatrix(row, colExam), rt::vbProperCase), typed, location);
        if (!chosen || !isLoaded())
            return false;
        item = *chosen;
    }
    const bool inventoryOn = shared::commonState().InventorySwitchOn;
    // A successful search leaves the item in stock->Drug, which the lines below read.
    if (!shared::SearchDrug(stock, item, location, IdNum, inventoryOn)) {
        if (reportNotFound)
            ui::MsgBox(QStringLiteral("Supply not found on file."), ui::vbInformation);
        return false;
    }
    if (setup.SetupAllowZeroOnHand) {
        LastDrugName = stock->Drug.DrugName;
        // Nothing on hand: the item is refused once, and the row stays as it was.
        if (stock->Drug.Invent.StockOnHand <= 0 &&
            rt::Val(grdTable.TextMatrix(row, colLocation)) > 0) {
            ui::MsgBox(LastDrugName + QStringLiteral(" has no stocks left. The system can't "
                                                     "process the specified item."),
                       ui::vbOKOnly);
            return false;
        }
    }
    grdTable.setTextMatrix(row, colCode, item);
    grdTable.setTextMatrix(row, colExam, stock->Drug.DrugName);
    double price = 0;
    const QString admission = txtAdmNo.Text();
    // With inventory on, an ER patient is priced under IdNum with "I", and any other patient under
    // the admission's room class. With inventory off, the stock card's selling price is used.
    if (inventoryOn) {
        if (department::IsERPatient(db, admission))
            price = rt::CDbl(
                shared::GetSocializedPrice(db, item, location, IdNum, QStringLiteral("I")));
        else
            price = rt::CDbl(shared::GetSocializedPrice(
                db, item, location, admission,
                department::GetRoomClass(db, admission,
                                         department::featureSwitches().FeatureRateByStation)));
    } else {
        price = rt::Val(stock->Drug.Invent.SellingPriceIn);
    }
    grdTable.setTextMatrix(row, colPrice,
                           pricing::formatAmount(setup.SetupSupplyNoPrice ? 0 : price));
    m_editor.setColumnLocked(colQuantity, false);
    return true;
}

// Only warns; the quantity is left as entered. It is checked only for a coded row whose location
// is greater than 0. For example, 5 on hand with a quantity of 7 warns, and so does 0 on hand with
// any quantity.
void frmInPatient::warnStockOnHand()
{
    const int row = grdTable.Row();
    const QString location = grdTable.TextMatrix(row, colLocation).trimmed();
    const QString code = grdTable.TextMatrix(row, colCode).trimmed();
    if (location.isEmpty() || code.isEmpty() || !(rt::Val(location) > 0))
        return;
    const double onHand = department::GetOnHand(shared::prog().db(), code, location);
    if (onHand <= 0 || rt::Val(grdTable.TextMatrix(row, colQuantity)) > onHand)
        ui::MsgBox(QStringLiteral("Available stockOnhand for this item is : (") + rt::CStr(onHand) +
                       QStringLiteral(") \n Please enter quantity not greater than the stock "
                                      "onhand"),
                   ui::vbOKOnly);
}

void frmInPatient::LoadDefaultSupplies()
{
    db::Connection& db = shared::prog().db();
    // Starts at row 1 because row 0 is the grid's header. Each row is made current before its
    // supplies are added, and each coded row's supplies are keyed by its row number as text.
    for (int row = 1; row < grdTable.Rows(); ++row) {
        grdTable.setRow(row);
        const QString code = grdTable.TextMatrix(row, colCode).trimmed();
        if (!code.isEmpty())
            m_supplies.add(db, code, grdTable.TextMatrix(row, colDepartment), QString::number(row));
    }
}

} // namespace requests::inpatient
