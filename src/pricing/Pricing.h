#pragma once

// The pricing of the request windows' exam rows: one mechanism for the out-patient and the
// in-patient window. How a window calls it:
//
//   Opening (EvaluateMarkUps):
//       settings = GetMarkUps(db, CurrentRevenueID).value_or(settings);  // keep on nullopt
//       copySetupFlags(settings, department::radioSetup());
//       enable the four boxes from boxesEnabled(settings);
//       const OpeningMarkUps open = evaluateOpening(settings,
//           readOpeningFacts(db, LoadedRequestNum, SiteCode, CurrentRevenueForm), kind);
//       tick chkHoliday when open.TickHoliday; set chkStat from open.Stat; when
//       open.RunStatClick run chkStat_Click; BeyondRegHrsActive = open.BeyondRegHrsActive;
//       when open.SetupError: MsgBox it (information), disable grdTable, cmdSave, cmdPrint;
//       then InitMarkUps.
//   Grid cell entry: GetMarkUps again (the settings follow the current department).
//   InitMarkUps (a box click, a price or quantity entry, the row-type cell):
//       const RepriceOutcome r = repriceRows(grdTable, ExamGridColumns::OutPatient(), settings,
//           {chkStat ticked, chkERPatient ticked, chkHoliday ticked, chkPortable ticked,
//            BeyondRegHrsActive}, RequestWindow::OutPatient, 1, grdTable.Rows() - 1);
//       MsgBox(MarkUpOperatorMessage) r.UnknownOperators times; then ComputeTotals.
//       The in-patient window passes ExamGridColumns::InPatient(), RequestWindow::InPatient and
//       its one row (row, row), then its ComputeTotal.
//   ComputeTotals: const RequestTotals t = ComputeTotals(grdTable, columns); txtTotal,
//       txtDiscount, txtNetAmount = formatAmount(t.Total / t.Discount / t.NetAmount).
//   ComputeEnteredRowsTotal: txtTotal = formatAmount(ComputeEnteredRowsTotal(grdTable, columns)).
//   Code cell of the current department (AddExamCharge):
//       ExamCharge c = AddExamCharge(db, *components.MasterFilePicker, code,
//           {row's Department, txtOPDNo.Text(), row's Quantity, NursingRequest},
//           [&](const QString& found) { return IsExamSelected(grdTable, columns, row, found,
//                                                             row's Department); });
//       writeExamCharge(grdTable, row, columns, c); show c.DepartmentNotice (information),
//       c.CurrentChargesWarning ("WARNING!", information), ZeroAmountText (critical) or
//       ExamSelectedText (exclamation), the last two titled PricingTitle;
//       ColumnLocked(Price) = c.LockPrice; ColumnLocked(Quantity) = *c.LockQuantity when set;
//       True when c.Outcome == ExamChargeOutcome::Priced. Catch platform::Error and show it.
//   Code cell of "RD", "MD", "SN", "RS": AddProfessionalFee(picker, grdTable, columns, text).
//   Reader and PF cells: SetRowReader / SetRowPFDoctor(grdTable, columns, text).
//   Row-type cell set to "Stat": LoadMarkUpOptions(db, CurrentRevenueID) gives the option's
//       Markup and Operator.
//   GetBusinessClass(db, number): the window's business-class look-up.
//   Loaded ward or scheduled request: InitSpecializedRates(db, grdTable, columns, IdNum,
//       radioSetup().SetupCompanyRates, CurrentRevenueID).
//
// The rules themselves are pure functions over plain values (InitMarkUps of one ExamRowCells,
// choosePrice, evaluateOpening, IsBeyondRegularHours), so both windows and the tests share them.

#include "ChargeRows.h"
#include "ExamGrid.h"
#include "ExamPricing.h"
#include "InPatientPricing.h"
#include "MarkUpAmounts.h"
#include "MarkUpSettings.h"
#include "ReceivableRates.h"
