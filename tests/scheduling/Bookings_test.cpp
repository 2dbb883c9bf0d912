#include <scheduling/Bookings.h>

#include <db/Connection.h>
#include <support/program/ProgramBackendTest.h>

using namespace scheduling;

namespace {

// The bookings of the demo's CT section on each backend: Miguel Castro (OP000203B) booked for
// CT001, Grace Navarro (OP000202B) for CT002 today and CT001 next week.
class BookingsOnBothBackends : public shared::tests::ProgramBackendTest {
protected:
    QString sequenceOf(const char* idNum, const char* itemId)
    {
        return conn()
            .query("SELECT sequencenum FROM DEDUVUROZ..tbRadioSchedule "
                   "WHERE IDNum = ? AND ItemID = ?",
                   {idNum, itemId})
            .text(0);
    }
    QString statusOf(const QString& sequenceNum)
    {
        return conn()
            .query("SELECT COALESCE(status, '') FROM DEDUVUROZ..tbRadioSchedule "
                   "WHERE sequencenum = ?",
                   {sequenceNum.toLongLong()})
            .text(0);
    }
};

TEST_P(BookingsOnBothBackends, OnlyABookingStillOpenIsCancelled)
{
    const QString processed = sequenceOf("OP000203B", "CT001");
    const QString open = sequenceOf("OP000202B", "CT001");
    ASSERT_FALSE(processed.isEmpty());
    ASSERT_FALSE(open.isEmpty());
    // Another workstation turned Castro's booking into a request.
    conn().execute("UPDATE DEDUVUROZ..tbRadioSchedule SET status = 'X' WHERE sequencenum = ?",
                   {processed.toLongLong()});
    cancelBooking(conn(), processed, "CT");
    EXPECT_EQ(statusOf(processed), "X");
    // Another department's booking of that number is no booking of this one.
    cancelBooking(conn(), open, "XR");
    EXPECT_EQ(statusOf(open), "");
    cancelBooking(conn(), " " + open + " ", "CT");
    EXPECT_EQ(statusOf(open), "C");
}

RIS_DB_INSTANTIATE_BACKENDS(BookingsOnBothBackends);

} // namespace
