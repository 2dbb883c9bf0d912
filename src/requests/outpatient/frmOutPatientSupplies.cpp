// Supplies of the out-patient window: a supply line of the exam grid, its stock check, and the
// default supplies of the exam lines in the supplies grid.

#include "frmOutPatient.h"

#include <components/LookupHost.h>
#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/ExamFees.h>
#include <department/ExamListing.h>
#include <department/FeatureSwitches.h>
#include <department/LookupWindows.h>
#include <department/SupplyPicker.h>
#include <department/PatientClass.h>
#include <department/RadioSetup.h>
#include <platform/runtime/Constants.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Strings.h>
#include <platform/runtime/Format.h>
#include <platform/ui/Host.h>
#include <pricing/MarkUpAmounts.h>
#include <shared/CommonLookups.h>
#include <shared/HospitalComponents.h>
#include <shared/Program.h>
#include <shared/StockCard.h>

namespace requests::outpatient {
namespace {

namespace rt = platform::runtime;

} // namespace

bool frmOutPatient::AddSupplyItem(const QString& typed, const QString& location)
{
    db::Connection& db = shared::prog().db();
    components::StockCardComponent* stock = shared::hospitalComponents().StockCardComponent.get();
    const department::RadioSetup& setup = department::radioSetup();
    const int row = grdTable.Row();
    // Cleared first, so a failed pick never leaves an earlier row's flag set.
    m_lastStockNegative = false;
    QString code = typed;
    // A code that is not numeric is treated as search text. The clerk picks the supply from a list
    // titled with the row's exam name in proper case.
    if (!rt::IsNumeric(code)) {
        const std::optional<QString> chosen = department::pickSupplyItem(
            rt::StrConv(grdTable.TextMatrix(row, colExam), platform::runtime::vbProperCase), code,
            location);
        // A cancelled pick, or a window closed while the list was open, adds nothing.
        if (!chosen || !isLoaded())
            return false;
        code = *chosen;
    }
    const bool inventoryOn = shared::commonState().InventorySwitchOn;
    if (!shared::SearchDrug(stock, code, location, IdNum, inventoryOn)) {
        ui::MsgBox(QStringLiteral("Supply not found on file."), ui::vbInformation);
        return false;
    }
    const double onHand = stock->Drug.Invent.StockOnHand;
    // Set only for negative stock at a location above zero. For example, on hand -2 at location
    // "3" gives true, but at location "0" gives false.
    m_lastStockNegative = onHand < 0 && rt::Val(location) > 0;
    // The zero-stock check runs only with the allow-zero-on-hand switch on. The on-hand figure is
    // remembered as text.
    if (setup.SetupAllowZeroOnHand) {
        LastStockOnHand = rt::CStr(onHand);
        if (onHand <= 0 && rt::Val(grdTable.TextMatrix(row, colLocation)) > 0) {
            ui::MsgBox(stock->Drug.DrugName +
                           QStringLiteral(" has no stocks left. The system can't process the "
                                          "specified item."),
                       ui::vbOKOnly);
            return false;
        }
    }
    grdTable.setTextMatrix(row, colCode, code);
    grdTable.setTextMatrix(row, colExam, stock->Drug.DrugName);
    double price = 0;
    if (inventoryOn) {
        // Room class "A" is the default; an ER patient gets "I". Otherwise a non-empty OPD number
        // takes the patient's room class. The ER test comes first.
        QString roomClass = QStringLiteral("A");
        if (department::IsERPatient(db, txtOPDNo.Text()))
            roomClass = QStringLiteral("I");
        else if (!txtOPDNo.Text().trimmed().isEmpty())
            roomClass = department::GetRoomClass(db, IdNum, false);
        price = rt::CDbl(shared::GetSocializedPrice(db, code, location, IdNum, roomClass));
    } else if (department::featureSwitches().FeatureSellingPriceIn) {
        price = rt::Val(stock->Drug.Invent.SellingPriceIn);
    } else {
        price = rt::Val(stock->Drug.Invent.SellingPriceOut);
    }
    grdTable.setTextMatrix(row, colPrice, pricing::formatAmount(price));
    grdTable.setTextMatrix(row, colLocation, location);
    // The no-price setting overwrites the looked-up price with zero, so the amount below is zero
    // too.
    if (setup.SetupSupplyNoPrice)
        grdTable.setTextMatrix(row, colPrice, pricing::formatAmount(0));
    grdTable.setTextMatrix(row, colQuantity, QStringLiteral("1"));
    // The amount is read back from the price cell for a quantity of 1. For example, a price of 150
    // gives 150.00, or 0.00 under the no-price setting.
    grdTable.setTextMatrix(row, colAmount,
                           pricing::formatAmount(rt::Val(grdTable.TextMatrix(row, colPrice))));
    return true;
}

bool frmOutPatient::SupplyQuantityAccepted()
{
    const int row = grdTable.Row();
    const QString quantity = grdTable.TextMatrix(row, colQuantity).trimmed();
    const QString location = grdTable.TextMatrix(row, colLocation).trimmed();
    // The check applies only when the allow-zero-on-hand switch is on and the row has both a
    // quantity and a location. Every other case is accepted.
    if (!department::radioSetup().SetupAllowZeroOnHand || quantity.isEmpty() || location.isEmpty())
        return true;
    const double onHand =
        department::GetOnHand(shared::prog().db(), grdTable.TextMatrix(row, colCode), location);
    // A location of zero or less is never refused here.
    if (rt::Val(txtEntry.Text()) > onHand && rt::Val(location) > 0) {
        ui::MsgBox(QStringLiteral("Available stockOnhand for this item is : (") + rt::CStr(onHand) +
                       QStringLiteral(") \n Please enter quantity not greater than the stock "
                                      "onhand"),
                   ui::vbInformation);
        // A refused quantity is cleared from the entry box and the caller gets false.
        txtEntry.setText(QString());
        return false;
    }
    return true;
}

void frmOutPatient::cmdSupplies_Click()
{
    // Each click toggles the supplies frame. When shown, it is brought to the front.
    fraSupplies.setVisible(!fraSupplies.Visible());
    if (fraSupplies.Visible())
        fraSupplies.ZOrder(0);
}

} // namespace requests::outpatient
