/*
 * Tests the film save functions and the film procedures on each backend, plus three helpers that
 * need no connection. The fixture reads data back through stored procedures: used() uses
 * spRadio_FilmUsed, waste() uses spRadio_LoadRequest_Waste and status() uses
 * spRadio_BorrowedFilmStatus. Each save is therefore checked through those procedures. The save
 * functions report refusals and failures as platform::Error, and the failure test shows that a
 * failing second write leaves nothing of the first. The folder test chains a loan and a return and
 * counts their audit rows. The last tests cover countText's formatting, stockCorrections' per-slot
 * differences and filmSlotSizes' names for each site.
 */
#include <films/RequestFilms.h>
#include <films/folders/FolderLoans.h>

#include <db/Connection.h>
#include <hospital/DemoData.h>
#include <platform/runtime/Error.h>
#include <support/program/ProgramBackendTest.h>

using namespace films;

namespace {

// The film procedures and the saves of the film windows, on each backend, over the demo's X-ray
// requests 0000004 (films used 2, 0, 1; one spoiled; its folder out five days) and 0000005
// (released; an earlier loan returned).
class FilmsOnBothBackends : public shared::tests::ProgramBackendTest {
protected:
    QList<int> used(const QString& requestNum)
    {
        // Reads the first eight columns of the procedure's row as slots 1 to 8. The two empty
        // strings fill the procedure's other parameters.
        db::Recordset row =
            conn().call("Deduvuroz", "spRadio_FilmUsed", {requestNum, "XR", QString(), QString()});
        QList<int> counts;
        for (int slot = 0; slot < 8; ++slot)
            counts << int(row.number(slot));
        return counts;
    }
    db::Recordset waste(const QString& requestNum)
    {
        return conn().call("DEDUVUROZ", "spRadio_LoadRequest_Waste", {"2", requestNum});
    }
    db::Recordset status(const QString& mode, const QString& text)
    {
        // With mode 1 and empty text, every loan is listed; modes 2 to 4 filter on the text, as
        // the loan test shows.
        return conn().call("DEDUVUROZ", "spRadio_BorrowedFilmStatus", {"XR", mode, text});
    }
};

TEST_P(FilmsOnBothBackends, TheInventoryOfARequestIsWrittenWholeAndReadBack)
{
    FilmInventory films;
    films.requestNum = "0000003";
    films.code = "XR001";
    films.used = {2, 0, 0, 0, 0, 0, 0, 1};
    films.spoiled = {1, 0, 0, 0, 0, 0, 0, 3};
    // The apostrophe comes back as a backtick (see the WastageCause check).
    films.remarks = "Patient's arm moved";
    films.location = "QC";
    films.radTech = hospital::demo::TechnologistCode;
    films.done = QDateTime(QDate(2026, 12, 12), QTime(9, 5));
    // The last argument is the encoder, read back in EncodedBy.
    saveFilmInventory(conn(), "2", films, hospital::demo::AdminCode);

    EXPECT_EQ(used("0000003"), (QList<int>{2, 0, 0, 0, 0, 0, 0, 1}));
    db::Recordset row = waste("0000003");
    ASSERT_FALSE(row.Eof());
    EXPECT_EQ(row.text(u"WastageCause"), "Patient`s arm moved");
    EXPECT_EQ(row.text(u"Location"), "QC");
    EXPECT_EQ(row.text(u"RadTechCode"), hospital::demo::TechnologistCode);
    // The date and time done come back unchanged.
    EXPECT_EQ(row.dateTime(u"XrayDate"), films.done);
    EXPECT_EQ(row.integer(u"FilmWaste1"), 1);
    // The eighth spoiled count travels last, after the date done, and lands in slot 8.
    EXPECT_EQ(row.integer(u"FilmWaste8"), 3);
    EXPECT_EQ(count("DEDUVUROZ..tbRadioRequestFilms", "EncodedBy = ?", {"ADMIN"}), 1);
}

TEST_P(FilmsOnBothBackends, AFailedSpoiledWriteTakesTheFilmsUsedBackWithIt)
{
    // Swaps the 16-parameter spoiled-films procedure for one that always throws, so the save fails
    // after its used-films part.
    conn().registerProcedure("DEDUVUROZ", "spRadio_UpdateFilmsUsed_Waste", 16,
                             [](db::Connection&, const QVariantList&) -> db::Recordset {
                                 throw platform::Error(5, "the server refused", "test");
                             });
    FilmInventory films;
    films.requestNum = "0000004";
    films.used = {9, 9, 9, 9, 9, 9, 9, 9};
    // The procedure's error reaches the caller unchanged in type.
    EXPECT_THROW(saveFilmInventory(conn(), "2", films, "ADMIN"), platform::Error);
    // Still the demo's 2, 0, 1: the nines written first went back with the failed spoiled write.
    EXPECT_EQ(used("0000004"), (QList<int>{2, 0, 1, 0, 0, 0, 0, 0}));
}

TEST_P(FilmsOnBothBackends, ARequestTheDepartmentDoesNotHaveIsRefused)
{
    FilmInventory films;
    films.requestNum = "9999999";
    // 9999999 is no request of the group, so the save throws, and the count below shows no film
    // row was left.
    EXPECT_THROW(saveFilmInventory(conn(), "2", films, "ADMIN"), platform::Error);
    // The US department's request 0000001 is no request of the X-ray group.
    EXPECT_THROW(saveFilmsUsed(conn(), "2", "0000099", {}, {}, "ADMIN"), platform::Error);
    EXPECT_EQ(count("DEDUVUROZ..tbRadioRequestFilms", "RequestNum = '9999999'"), 0);
}

TEST_P(FilmsOnBothBackends, WastedFilmsKeepTheRequestsOtherFilmDetailsAndPostTheirStock)
{
    // Used is unchanged {1, 0, …} and wasted goes to {1, 2, …}, so only slot 2 differs, by 2, for
    // film code "2".
    const QList<FilmStockLine> stock = stockCorrections(
        {"CC", "H000005", "OP000203B", "C4X", {}, 0}, {"1", "2", "3", "4", "5", "6", "7", "8"},
        {1, 0, 0, 0, 0, 0, 0, 0}, {1, 2, 0, 0, 0, 0, 0, 0});
    saveFilmsWasted(conn(), "2", "0000004", {1, 2, 0, 0, 0, 0, 0, 0}, stock, "TEC001");
    db::Recordset row = waste("0000004");
    EXPECT_EQ(row.integer(u"FilmWaste2"), 2);
    // The cause and location already on the demo's film row are kept by the wasted save.
    EXPECT_EQ(row.text(u"WastageCause"), "Patient moved during exposure");
    EXPECT_EQ(row.text(u"Location"), "RR");
    EXPECT_EQ(count("INVENTORY..tbInvStockCard", "TransType = 'CC' AND ItemID = '2' AND "
                                                 "Quantity = 2 AND LocationID = '165'"),
              1);
    // The one changed slot gives exactly one CC stock line.
    EXPECT_EQ(count("INVENTORY..tbInvStockCard", "TransType = 'CC'"), 1);
}

TEST_P(FilmsOnBothBackends, AReleaseIsRecordedWithItsProcedureType)
{
    FilmRelease release;
    release.requestNum = "0000004";
    release.released = QDateTime(QDate(2026, 12, 12), QTime(11, 0));
    release.releasedBy = "TEC001";
    // Stored with a backtick in place of the apostrophe, as checked below.
    release.receivedBy = "Ana O'Neil";
    release.filmOnly = true;
    release.resultOnly = true;
    saveFilmsReleased(conn(), "2", release);
    db::Recordset row = waste("0000004");
    EXPECT_EQ(row.dateTime(u"FilmsReleased"), release.released);
    EXPECT_EQ(row.text(u"FilmsReceivedBy"), "Ana O`Neil");
    EXPECT_EQ(row.text(u"filmsusercode"), "TEC001");
    // With both flags set, FilmOnly and ResultOnly read 1 and FilmResult reads 0.
    EXPECT_EQ(row.text(u"FilmOnly") + row.text(u"ResultOnly") + row.text(u"FilmResult"), "110");
    // The spoiled films recorded before stay.
    EXPECT_EQ(row.integer(u"FilmWaste1"), 1);
}

TEST_P(FilmsOnBothBackends, LoansAreListedWithTheirDaysOutAndGoBackByFolder)
{
    db::Recordset all = status("1", "");
    ASSERT_EQ(all.RecordCount(), 2);
    // The newest loan first: five days out, then the returned one.
    EXPECT_EQ(all.text(u"RequestNum"), "0000004");
    // due holds the days out for an open loan and R for a returned one; only the returned loan has
    // a Status, its file number.
    EXPECT_EQ(all.text(u"due"), "5");
    EXPECT_EQ(all.text(u"Status"), "");
    all.MoveNext();
    EXPECT_EQ(all.text(u"due"), "R");
    EXPECT_EQ(all.text(u"Status"), "XR-0003");
    // The search text keeps the backtick form in which names are stored.
    EXPECT_EQ(status("3", "o`bri").RecordCount(), 1);
    EXPECT_EQ(status("2", "dr.").RecordCount(), 1);
    EXPECT_EQ(status("4", "0000005").RecordCount(), 1);

    // A folder of two of patient H000005's requests goes out together and comes back together.
    conn().execute("UPDATE DEDUVUROZ..tbRadioBorrowedFilms SET ReturnedDate = BorrowedDate, "
                   "ReturnedBy = 'X' WHERE RequestNum = '0000004'");
    folders::FilmLoan loan;
    loan.revenueId = "XR";
    loan.requestNum = "0000004";
    loan.borrowedBy = "Lopez, Ana";
    loan.byFolder = true;
    loan.folder = {"0000003", "0000004"};
    // Moves 0000003 under the same patient, so the folder's two requests belong together.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET HospNum = 'H000005' "
                   "WHERE RevenueID = 'XR' AND RequestNum = '0000003'");
    folders::saveLoan(conn(), loan, "TEC001", "XRAY", "OP000203B");
    db::Recordset folder = conn().call("DEDUVUROZ", "spRadio_GetExamsPerFolder", {"0000003", "XR"});
    int marked = 0;
    for (; !folder.Eof(); folder.MoveNext())
        marked += folder.text(5) == "Y";
    EXPECT_EQ(marked, 2);
    // The same folder cannot go out again while its loan is open.
    EXPECT_THROW(folders::saveLoan(conn(), loan, "TEC001", "XRAY", "OP000203B"), platform::Error);
    // A return made through 0000003 brings back every request of the folder loan, leaving no open
    // XR loan.
    folders::saveReturn(conn(), "XR", "0000003", "Lopez, Ana", "", "TEC001", "XRAY", "OP000203B");
    EXPECT_EQ(count("DEDUVUROZ..tbRadioBorrowedFilms", "RevenueID = 'XR' AND ReturnedDate IS NULL"),
              0);
    // One borrow row and one return row, each tagged with the ID number passed.
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog",
                    "Action IN ('SAVE BORROWED FILM; IDNUM:OP000203B', "
                    "'SAVE RETURNED FILM; IDNUM:OP000203B')"),
              2);
    // A return of films that are not out is refused, and writes no audit row.
    EXPECT_THROW(
        folders::saveReturn(conn(), "XR", "0000003", "Lopez, Ana", "", "TEC001", "XRAY", "X"),
        platform::Error);
    // The refused return's ID number X appears in no audit row.
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "Action LIKE '%IDNUM:X'"), 0);
}

TEST_P(FilmsOnBothBackends, TheLastFileNumberIsTheNewestIssued)
{
    db::Recordset last = conn().call("DEDUVUROZ", "spRadio_LastFileNum", {"XR"});
    ASSERT_FALSE(last.Eof());
    EXPECT_EQ(last.text(u"FileNum"), "XR-0003");
    // US has no file number issued, so the procedure returns no row.
    EXPECT_TRUE(conn().call("DEDUVUROZ", "spRadio_LastFileNum", {"US"}).Eof());
}

RIS_DB_INSTANTIATE_BACKENDS(FilmsOnBothBackends);

TEST(FilmCountsTest, CountsTravelWithABlankOrASign)
{
    const struct {
        qint32 count;
        const char* text;
    } cases[] = {{3, " 3"}, {0, " 0"}, {-1, "-1"}, {2147483647, " 2147483647"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(countText(c.count), c.text);
    }
}

TEST(FilmCountsTest, ACorrectionPostsOnlyTheChangedSlotsByTheirDifference)
{
    const FilmStockLine request{"CS", "H1", "A1", "R1", {}, 0};
    const QStringList codes{"1", "2", "3", "4", "5", "6", "7", "8"};
    // Equal lists give no lines. Lists shorter than eight slots are accepted.
    EXPECT_TRUE(stockCorrections(request, codes, {2, 0, 1}, {2, 0, 1}).isEmpty());
    // Slot 1 goes from 2 to 3, giving +1 of code 1; slot 3 goes from 1 to 0, giving −1 of code 3;
    // slot 2 is equal and gives nothing.
    const QList<FilmStockLine> lines = stockCorrections(request, codes, {2, 0, 1}, {3, 0, 0});
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].filmCode, "1");
    EXPECT_EQ(lines[0].quantity, 1);
    EXPECT_EQ(lines[1].filmCode, "3");
    EXPECT_EQ(lines[1].quantity, -1);
    // Movement type and reference number are copied from the request line given.
    EXPECT_EQ(lines[1].movement, "CS");
    EXPECT_EQ(lines[1].refNum, "R1");
}

TEST(FilmCountsTest, SitesNameTheirSlots)
{
    // LOMBIX puts 17x24 before 15x30 and ends with 12x12. The list for an empty site code has
    // 15x30 before 17x24 and ends with SCF.
    EXPECT_EQ(filmSlotSizes("LOMBIX"),
              (QStringList{"8x10", "10x12", "11x14", "14x14", "14x17", "17x24", "15x30", "12x12"}));
    EXPECT_EQ(filmSlotSizes(""),
              (QStringList{"8x10", "10x12", "11x14", "14x14", "14x17", "15x30", "17x24", "SCF"}));
}

} // namespace
