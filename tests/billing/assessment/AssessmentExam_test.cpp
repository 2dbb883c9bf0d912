/*
 * Tests of priceAssessedExam on a schema fixture holding a few listing, revenue and visit rows.
 * Each pricing case starts from exam(), changes one or two fields, and checks the chosen rate, the
 * portable rate at 1.5 times the rate, and the reader's fee. A separate test checks how the
 * current department's listing sets the quantity lock. The callback passed to priceAssessedExam
 * reports whether the item is already on another line; true stops the pricing.
 */
#include <billing/assessment/AssessmentExam.h>

#include <support/hospital/HospitalFixture.h>

#include <gtest/gtest.h>

using namespace billing::assessment;

namespace {

// Exam 12 of X-ray: rates A 100, G 80, F 70 and I 150 of its own, a class-C listing rate of
// 125, reader's fees of 50 (A), 70 (C) and 90 (I) and a quantity the clerk may type; exam 12 of
// ultrasound locks the quantity, and supply 55 of the central supply has a class-C rate of 33.
// Visit ER1 is an emergency visit, OPD1 is not.
class AssessmentExamTest : public hospital::tests::SchemaFixture {
protected:
    void SetUp() override
    {
        SchemaFixture::SetUp();
        conn.execute("INSERT INTO DEDUVUROZ..tbBillExamListing (RevenueID, ItemID, RateC, "
                     "ReaderFeeA, ReaderFeeC, ReaderFeeI, OpenQuantity) "
                     "VALUES ('XR', '12', 125, 50, 70, 90, '2')");
        conn.execute("INSERT INTO DEDUVUROZ..tbBillExamListing (RevenueID, ItemID, OpenQuantity) "
                     "VALUES ('US', '12', '0')");
        // OpenQuantity 'x' is not a number, and the lock test expects it to lock like zero.
        conn.execute("INSERT INTO DEDUVUROZ..tbBillExamListing (RevenueID, ItemID, OpenQuantity) "
                     "VALUES ('CT', '12', 'x')");
        conn.execute("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherSectionID, OtherRevenueID, "
                     "RateC) VALUES ('CS', '55', 33)");
        conn.execute("INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, ERNum) VALUES "
                     "('ER1', 'E1'), ('OPD1', NULL)");
    }

    // The baseline is an X-ray exam 12 for the non-emergency visit OPD1, with room and fee class C
    // and an evaluated cash basis. The first case shows it prices at 125 with fee 70.
    static AssessedExam exam()
    {
        AssessedExam e;
        e.code = "12";
        e.lineDepartment = e.currentRevenueId = "XR";
        e.idNum = "OPD1";
        e.roomClass = "C";
        e.readerFeeClass = "C";
        e.facts.RateA = 100;
        e.facts.RateG = 80;
        e.facts.RateF = 70;
        e.facts.RateI = 150;
        e.facts.Evaluate = true;
        e.facts.CashBasis = "3";
        return e;
    }
};

TEST_F(AssessmentExamTest, PricesTheExamByClassStationFundAndEmergency)
{
    const struct {
        const char* name;
        void (*change)(AssessedExam&);
        double rate, readerFee;
    } cases[] = {
        {"the class's listing rate and reader's fee", [](AssessedExam&) {}, 125, 70},
        {"a class letter in lower case", [](AssessedExam& e) { e.roomClass = "c"; }, 125, 70},
        {"cash basis not evaluated: rate A", [](AssessedExam& e) { e.facts.Evaluate = false; }, 100,
         70},
        {"class P has no listing rate: rate A",
         [](AssessedExam& e) { e.roomClass = e.readerFeeClass = "P"; }, 100, 50},
        {"a fee class without a fee: none", [](AssessedExam& e) { e.readerFeeClass = "B"; }, 125,
         0},
        {"no fee class: class A", [](AssessedExam& e) { e.readerFeeClass.clear(); }, 125, 50},
        {"no fee class, emergency visit: rate I and fee class I",
         [](AssessedExam& e) {
             e.idNum = "ER1";
             e.readerFeeClass.clear();
         },
         150, 90},
        {"the ICU station's class G: rate G",
         [](AssessedExam& e) {
             e.rateByStation = true;
             e.roomClass = "G";
         },
         80, 70},
        {"class G without the station rule: no listing rate G, rate A",
         [](AssessedExam& e) { e.roomClass = "G"; }, 100, 70},
        {"a fund patient: rate F", [](AssessedExam& e) { e.fundPatient = true; }, 70, 70},
        {"the exam typed with leading zeros: its fee by number, no class rate",
         [](AssessedExam& e) { e.code = "012"; }, 100, 70},
        {"another department's supply: its revenue master's class rate, no fee",
         [](AssessedExam& e) {
             e.code = "55";
             e.lineDepartment = "CS";
             e.otherRevenueMaster = true;
         },
         33, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AssessedExam e = exam();
        c.change(e);
        // The callback returns false, so no other line holds the item.
        const AssessedExamPrice price = priceAssessedExam(conn, e, [] { return false; });
        EXPECT_EQ(price.outcome, AssessedExamOutcome::Priced);
        EXPECT_DOUBLE_EQ(price.rate, c.rate);
        // In every case the portable rate is 1.5 times the rate, for example 125 gives 187.5.
        EXPECT_DOUBLE_EQ(price.portable, c.rate * 1.5);
        EXPECT_DOUBLE_EQ(price.readerFee, c.readerFee);
    }
}

TEST_F(AssessmentExamTest, TheCurrentDepartmentsListingOpensOrLocksTheQuantity)
{
    const struct {
        const char* department;
        const char* code;
        const char* openQuantity;
        std::optional<bool> locked;
    } cases[] = {
        {"XR", "12", "1", false},        // a non-zero open quantity
        {"US", "12", "0", true},         // zero
        {"CT", "12", "0", true},         // not a number
        {"MR", "12", "0", std::nullopt}, // no listing row: the lock stays as it was
        {"XR", "", "0", std::nullopt},   // nothing found
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.department, c.code).toStdString());
        AssessedExam e = exam();
        e.currentRevenueId = c.department;
        e.code = c.code;
        const AssessedExamPrice price = priceAssessedExam(conn, e, [] { return false; });
        EXPECT_EQ(price.openQuantity, c.openQuantity);
        EXPECT_EQ(price.lockQuantity, c.locked);
    }
}

TEST_F(AssessmentExamTest, AnItemOnAnotherLineIsNotPriced)
{
    // The callback returns true, so the result is Duplicate with rate and fee left at 0.
    const AssessedExamPrice price = priceAssessedExam(conn, exam(), [] { return true; });
    EXPECT_EQ(price.outcome, AssessedExamOutcome::Duplicate);
    EXPECT_DOUBLE_EQ(price.rate, 0);
    EXPECT_DOUBLE_EQ(price.readerFee, 0);
}

} // namespace
