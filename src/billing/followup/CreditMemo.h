#pragma once

#include <db/Connection.h>

#include <QList>
#include <QString>

#include <optional>

namespace billing::followup {

// One exam of a receipt marked for the credit memo, as the exam list gives it.
struct CreditMemoLine {
    QString chargeSlip;
    QString itemId;
    QString description;
    QString revenueId;
    double amount = 0;
    int quantity = 0;
};

struct CreditMemoIssue {
    QString orNumber;    // the receipt, blanks trimmed
    QString patientName; // "Last, First Middle"
    QString userCode;    // the issuing user's employee code
    QList<CreditMemoLine> marked;
};

struct CreditMemoOutcome {
    enum Kind {
        Issued,
        NothingMarked, // no exam was marked
        AlreadyIssued, // `item` of the receipt has a credit advice already
        NoCounter,     // the cashier's counter row is missing: no memo number can be drawn
    };
    Kind kind = Issued;
    QString item;       // AlreadyIssued: the item found credited
    QString memoNumber; // Issued: the memo number of the last line (department code + number)
};

// The unit price sent with a credit advice: the amount of one unit.
double creditMemoUnitPrice(const CreditMemoLine& line);

// Issues the memo in one transaction: every marked item is checked against the receipt's
// advices, then the memo number is drawn from the cashier's counter, and for each marked exam
// the advice is written, the exam cancelled and the memo form's work row stored (the receipt's
// and the user's earlier work rows removed first). A refusal writes nothing and draws no
// number; a failing statement throws platform::Error and leaves nothing written.
CreditMemoOutcome issueCreditMemo(db::Connection& conn, const CreditMemoIssue& issue);

// The memo number of the receipt's earlier memo ("" when its advice has no number); nullopt when
// the receipt has no memo form on record. `orNumber` is matched as typed.
std::optional<QString> earlierCreditMemo(db::Connection& conn, const QString& orNumber);

// The cancelled exams of the receipt `orNumber` that a credit memo may take.
db::Recordset cancelledExamsOfReceipt(db::Connection& conn, const QString& orNumber);

} // namespace billing::followup
