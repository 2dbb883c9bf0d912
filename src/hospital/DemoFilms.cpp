// The demo installation's supplies and films with stock, the films of the requests and the
// consignment items.

#include "DemoWriter.h"

namespace hospital::demodata {

// Two stock revenue codes, central supply (CS) at location 117 and pharmacy (PH) at 22, each with
// a matching inventory location. Then ten items with stock and prices, four film sizes, and the
// default film of the XR001 exam.
void DemoWriter::suppliesAndFilms()
{
    // CS is switched on for both the X-ray and CT sections, while PH below has XRActive only. Both
    // point to department XR.
    add("BUILD_FILE..tbCoRevenueCode", {{"RevenueID", "CS"},
                                        {"ItemName", "CENTRAL SUPPLY"},
                                        {"LocationID", "117"},
                                        {"RecordStatus", "A"},
                                        {"DepartmentCode", "XR"},
                                        {"risactive", "1"},
                                        {"XRActive", "Y"},
                                        {"CTActive", "Y"},
                                        {"StockCardRevenueID", "CS"},
                                        {"WithItems", "1"},
                                        {"SearchInventory", 1},
                                        {"CashCommunication", 0},
                                        {"InvCode", "CS"}});
    add("BUILD_FILE..tbCoRevenueCode", {{"RevenueID", "PH"},
                                        {"ItemName", "PHARMACY"},
                                        {"LocationID", "22"},
                                        {"RecordStatus", "A"},
                                        {"DepartmentCode", "XR"},
                                        {"risactive", "1"},
                                        {"XRActive", "Y"},
                                        {"StockCardRevenueID", "PH"},
                                        {"WithItems", "1"},
                                        {"SearchInventory", 1},
                                        {"CashCommunication", 0},
                                        {"InvCode", "PH"}});
    // These location IDs are the ones the two revenue codes and the item table below refer to.
    add("INVENTORY..tbInvLocation", {{"LocationID", "117"}, {"InventoryType", "SUPPLIES"}});
    add("INVENTORY..tbInvLocation", {{"LocationID", "22"}, {"InventoryType", "DRUGS"}});
    // price is the out-patient selling price, and the in-patient price is 10% more, e.g. 45
    // becomes 49.5. The ECG electrode has nothing on hand.
    const struct {
        const char *item, *name, *location;
        double onHand, price;
    } items[] = {
        {"FLM0810", "X-RAY FILM 8X10", "117", 500, 45},
        {"FLM1012", "X-RAY FILM 10X12", "117", 400, 55},
        {"FLM1417", "X-RAY FILM 14X17", "117", 300, 75},
        {"SYR010", "SYRINGE 10 ML", "117", 1000, 12},
        {"CON100", "CONTRAST MEDIUM 100 ML", "22", 50, 1850},
        // Numbered items: the stock card finds an item by its number at a location.
        {"10001", "GAUZE PAD 4X4 STERILE", "117", 800, 8},
        {"10002", "IV CANNULA G22", "117", 250, 35},
        {"10003", "ECG ELECTRODE", "117", 0, 6},
        {"20001", "LIDOCAINE 2% 5 ML", "22", 120, 65},
        {"20002", "IODINATED CONTRAST 50 ML", "22", 40, 980},
    };
    // Each item gets a master row, a stock row at its own location, and one price row for each of
    // room classes A to D, all at the same two prices. That makes 10 master, 10 stock and 40
    // room-class rows.
    for (const auto& it : items) {
        add("INVENTORY..tbInvMaster", {{"ItemID", it.item}, {"ItemName", it.name}});
        add("INVENTORY..tbinvent", {{"ItemID", it.item},
                                    {"LocationID", it.location},
                                    {"OnHand", it.onHand},
                                    {"Unrestricted", "1"},
                                    {"SellingPriceIn", it.price * 1.1},
                                    {"SellingPriceOut", it.price}});
        for (const char* roomClass : {"A", "B", "C", "D"})
            add("INVENTORY..tbInvSocialize", {{"LocationID", it.location},
                                              {"ItemID", it.item},
                                              {"RoomClassID", roomClass},
                                              {"SellingPriceIn", it.price * 1.1},
                                              {"SellingPriceOut", it.price}});
    }
    // Codes repeat across types (code "1" is used with GType 2 and with GType 1), so a film is
    // told apart only by GType and code together.
    const struct {
        int gtype;
        const char *code, *description;
    } films[] = {
        {2, "1", "8 X 10"},
        {2, "2", "10 X 12"},
        {2, "3", "14 X 17"},
        {1, "1", "14 X 17 CT"},
    };
    for (const auto& f : films)
        add("DEDUVUROZ..tbBuildFilms", {{"GType", f.gtype},
                                        {"Code", f.code},
                                        {"Description", f.description},
                                        {"Active", "1"}});
    // XR001 in the XR department takes FLM1417, the 14X17 film, from central supply's location
    // 117.
    add("DEDUVUROZ..tbInvDefaultFilm", {{"ItemID", "XR001"},
                                        {"DepartmentID", "XR"},
                                        {"RevenueID", "CS"},
                                        {"FilmCode", "FLM1417"},
                                        {"InventoryCode", "CS"},
                                        {"LocationID", "117"}});
}

// What the film windows show of the X-ray and CT sections' verified requests: the films used
// and spoiled with their causes, the release of one, the folder of one lent five days ago and
// not back, an earlier loan returned; the CT section's film file numbers; and the
// consignment items of the inventory reports.
void DemoWriter::filmsOfRequests()
{
    // The same film rows are written once for XR and once for CT, with only RevenueID differing.
    for (const char* revenueId : {"XR", "CT"})
        filmsOfRequests(QString::fromLatin1(revenueId));
    // The one CT file number goes to Castro, H000005, with control number 101.
    const struct {
        const char *fileNum, *hospNum, *last, *first, *middle;
        int control;
    } files[] = {
        {"CT-0101", "H000005", "Castro", "Miguel", "Ong", 101},
    };
    for (const auto& f : files)
        add("DEDUVUROZ..tbRadioFileNumbers", {{"RevenueID", "CT"},
                                              {"FileNum", f.fileNum},
                                              {"HospNum", f.hospNum},
                                              {"LastName", f.last},
                                              {"FirstName", f.first},
                                              {"MiddleName", f.middle},
                                              {"ControlNum", f.control}});
    consignmentItems();
}

// Writes the film counts of requests 0000004 and 0000005 in one section, a spoiled film, one
// release and two folder loans. The requests must already exist, since the counts go in by UPDATE
// and a missing request changes no row.
void DemoWriter::filmsOfRequests(const QString& revenueId)
{
    // used[i] is the count for column Film(i+1). For example, 0000004 used two Film1 and one
    // Film3, and 0000005 used one Film1 and one Film2.
    const struct {
        const char* requestNum;
        int used[8];
    } used[] = {{"0000004", {2, 0, 1, 0, 0, 0, 0, 0}}, {"0000005", {1, 1, 0, 0, 0, 0, 0, 0}}};
    for (const auto& u : used) {
        QVariantList values;
        QString sets;
        // The loop builds "Film1 = ?, Film2 = ?, ... Film8 = ?". Only slot 1 has no leading comma:
        // slot 1 gives "Film1 = ?" and slot 2 gives ", Film2 = ?".
        for (int slot = 1; slot <= 8; ++slot) {
            sets += QStringLiteral("%1Film%2 = ?").arg(slot > 1 ? ", " : "").arg(slot);
            values << u.used[slot - 1];
        }
        // The eight counts come first, then RevenueID and RequestNum, in the order of the SET and
        // WHERE placeholders.
        values << revenueId << u.requestNum;
        m_conn.execute(QStringLiteral("UPDATE DEDUVUROZ..tbDeduvurozRequests SET ") + sets +
                           QStringLiteral(" WHERE RevenueID = ? AND RequestNum = ?"),
                       values);
    }
    // Request 0000004 has one wasted film, with its cause, in location RR.
    add("DEDUVUROZ..tbRadioRequestFilms", {{"RevenueID", revenueId},
                                           {"RequestNum", "0000004"},
                                           {"FilmWaste1", 1},
                                           {"WastageCause", "Patient moved during exposure"},
                                           {"Location", "RR"},
                                           {"RadTechCode", demo::TechnologistCode},
                                           {"FilmsUserCode", demo::TechnologistCode},
                                           {"DateDone", at(0, 9, 40)},
                                           {"EncodedBy", demo::TechnologistCode}});
    // Request 0000005's films were released, with film and result together (FilmResult 1, neither
    // FilmOnly nor ResultOnly).
    add("DEDUVUROZ..tbRadioRequestFilms", {{"RevenueID", revenueId},
                                           {"RequestNum", "0000005"},
                                           {"Location", "F"},
                                           {"RadTechCode", demo::TechnologistCode},
                                           {"DateDone", at(0, 10, 5)},
                                           {"EncodedBy", demo::TechnologistCode},
                                           {"FilmsReleased", at(0, 15, 30)},
                                           {"FilmsUserCode", demo::TechnologistCode},
                                           {"FilmsReceivedBy", "Maria O`Brien (mother)"},
                                           {"FilmResult", "1"},
                                           {"FilmOnly", "0"},
                                           {"ResultOnly", "0"}});
    // 0000004's folder was lent 5 days ago with returned false. 0000005's was lent 9 days ago and
    // returned, and its return is written with daysAgo minus 2, that is 7.
    const struct {
        const char* requestNum;
        const char* hospNum;
        const char* borrower;
        const char* borrowerCode;
        const char* location;
        int daysAgo;
        bool returned;
    } loans[] = {
        {"0000004", "H000005", "DR. Mendoza, Ramon", "D003", "WARD 3", 5, false},
        {"0000005", "H000006", "Reyes, Ana", "", "OPD", 9, true},
    };
    // For a loan that is not returned, the three return columns are null rather than empty
    // strings.
    for (const auto& l : loans) {
        add("DEDUVUROZ..tbRadioBorrowedFilms",
            {{"RevenueID", revenueId},
             {"RequestNum", l.requestNum},
             {"HospNum", l.hospNum},
             {"BorrowedBy", l.borrower},
             {"BorrowerCode", l.borrowerCode},
             {"Location", l.location},
             {"BorrowedDate", at(l.daysAgo, 14, 10)},
             {"BorrowedUser", demo::TechnologistCode},
             {"ByFolder", "0"},
             {"ReturnedBy", l.returned ? QVariant("Reyes, Ana") : QVariant()},
             {"ReturnedDate", l.returned ? QVariant(at(l.daysAgo - 2, 11, 0)) : QVariant()},
             {"ReturnedUser", l.returned ? QVariant(demo::TechnologistCode) : QVariant()}});
    }
    // Each loan without a folder loan ID gets its own LoanID. Since this runs once for each
    // section, the CT pass finds only its own new rows still null.
    m_conn.execute(QStringLiteral("UPDATE DEDUVUROZ..tbRadioBorrowedFilms "
                                  "SET FolderLoanID = LoanID WHERE FolderLoanID IS NULL"));
}

// Two items go in the general consignment list and two in the cath lab list. CATH-6F is not among
// the items written in suppliesAndFilms.
void DemoWriter::consignmentItems()
{
    add("DEDUVUROZ..tbInvConsignList",
        {{"ItemCode", "CON100"}, {"Description", "CONTRAST MEDIUM 100 ML (CONSIGNED)"}});
    add("DEDUVUROZ..tbInvConsignList",
        {{"ItemCode", "20002"}, {"Description", "IODINATED CONTRAST 50 ML"}});
    add("DEDUVUROZ..tbInvCathLabConsignList",
        {{"ItemCode", "10002"}, {"Supplier", "MEDSUPPLY INC."}, {"Userid", demo::AdminCode}});
    add("DEDUVUROZ..tbInvCathLabConsignList",
        {{"ItemCode", "CATH-6F"}, {"Supplier", "CARDIO DEVICES CO."}, {"Userid", demo::AdminCode}});
}

} // namespace hospital::demodata
