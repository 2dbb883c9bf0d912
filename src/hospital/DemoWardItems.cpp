// What the ward item requests find: the dosages of a medicine request, and the medicines and
// supplies kept at the pharmacy's and central supply's stock locations; and the ward's package
// request whose request form waits to be recognised.
#include "DemoData.h"

#include <db/Connection.h>

#include <QDateTime>

namespace hospital {

void writeDemoWardItems(db::Connection& conn)
{
    const struct {
        const char *code, *name, *frequency;
    } dosages[] = {
        {"OD", "ONCE A DAY", "1"},         {"BID", "TWICE A DAY", "2"},
        {"TID", "THREE TIMES A DAY", "3"}, {"QID", "FOUR TIMES A DAY", "4"},
        {"PRN", "AS NEEDED", ""},
    };
    for (const auto& d : dosages)
        insertRow(conn, QStringLiteral("BUILD_FILE..tbCoDosage"),
                  {{"DosageID", d.code}, {"Dosage", d.name}, {"Frequency", d.frequency}});

    // Medicines at the pharmacy (20) and supplies at central supply (21); the first two
    // medicines and the supplies are already on the item master.
    const struct {
        const char *item, *name, *location;
        double onHand, price;
        bool newItem;
    } items[] = {
        {"20001", "LIDOCAINE 2% 5 ML", "20", 120, 65, false},
        {"20002", "IODINATED CONTRAST 50 ML", "20", 40, 980, false},
        {"20003", "PARACETAMOL 500 MG TABLET", "20", 500, 2.5, true},
        {"20004", "DIPHENHYDRAMINE 50 MG/ML AMPULE", "20", 0, 45, true},
        {"10001", "GAUZE PAD 4X4 STERILE", "21", 800, 8, false},
        {"10002", "IV CANNULA G22", "21", 250, 35, false},
        {"10003", "ECG ELECTRODE", "21", 0, 6, false},
    };
    for (const auto& it : items) {
        if (it.newItem)
            insertRow(conn, QStringLiteral("INVENTORY..tbInvMaster"),
                      {{"ItemID", it.item}, {"ItemName", it.name}});
        insertRow(conn, QStringLiteral("INVENTORY..tbinvent"),
                  {{"ItemID", it.item},
                   {"LocationID", it.location},
                   {"OnHand", it.onHand},
                   {"Unrestricted", "1"},
                   {"SellingPriceIn", it.price * 1.1},
                   {"SellingPriceOut", it.price}});
        for (const char* roomClass : {"A", "B", "C", "D"})
            insertRow(conn, QStringLiteral("INVENTORY..tbInvSocialize"),
                      {{"LocationID", it.location},
                       {"ItemID", it.item},
                       {"RoomClassID", roomClass},
                       {"SellingPriceIn", it.price * 1.1},
                       {"SellingPriceOut", it.price}});
    }
}

void writeDemoPackageRequest(db::Connection& conn)
{
    // Dela Cruz's CT of today was asked for under the executive check-up package.
    insertRow(conn, QStringLiteral("BUILD_FILE..tbcoAdmPackage"),
              {{"PackageId", "PKG01"}, {"Package", "EXECUTIVE CHECK-UP"}});
    insertRow(conn, QStringLiteral("STATION..tbNurseLogBook"),
              {{"HospNum", demo::DelaCruzHospNum},
               {"IDNum", demo::DelaCruzVisit},
               {"ItemID", "CT001"},
               {"Description", "CT SCAN BRAIN PLAIN"},
               {"ReferenceNum", "C1S"},
               {"RequestDate", QDateTime(conn.serverDate(), QTime(7, 30))},
               {"PackageID", "PKG01"},
               {"Revenueid", "CT"},
               {"PatientType", "I"}});
    // Castro's whole-abdomen CT was paid ahead under the same package; its request form is
    // not printed yet.
    insertRow(conn, QStringLiteral("PREPAID..tbPrepaidCharges"),
              {{"ChargeSlip", "P200"},
               {"RevenueId", "CT"},
               {"HospNum", demo::CastroHospNum},
               {"IdNum", demo::CastroVisit},
               {"ItemID", "CT002"},
               {"PackageID", "PKG01"},
               {"PrintStatus", 0}});
}

} // namespace hospital
