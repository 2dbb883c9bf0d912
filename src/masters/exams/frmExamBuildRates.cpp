// The rate panel of the exam master window: the fourteen boxes of the build type chosen, the
// reader fees as a percentage of the exam rates, and the build-type options.

#include "frmExamBuild.h"

#include "ExamMasterReads.h"

#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/Site.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <shared/Program.h>

#include <utility>

namespace masters::exams {
namespace {

namespace rt = platform::runtime;

// A stored amount as its box shows it: "0" for none, else its plain decimal text (150.00 shows
// as 150).
QString rateText(const QVariant& amount)
{
    if (rt::IsNull(amount))
        return QStringLiteral("0");
    return rt::CStr(db::Recordset::toNumber(amount));
}

bool atQiro()
{
    return department::atSite(department::Site::QIRO);
}

} // namespace

int frmExamBuild::SelectedBuildType() const
{
    for (int type : {0, 2, 3}) {
        if (optClass(type).Value())
            return type;
    }
    return 1;
}

void frmExamBuild::ShowRatePanel(bool shown)
{
    // The panel is hidden while its boxes are written; the control that had the focus (the
    // percentage button, a box) gets it back when the panel shows again.
    if (!shown) {
        if (!m_focusBeforeRates)
            m_focusBeforeRates = ActiveControl();
        fraRates.setVisible(false);
        return;
    }
    fraRates.setVisible(true);
    if (ui::Control* back = std::exchange(m_focusBeforeRates, nullptr);
        back && back->Visible() && back->Enabled())
        back->SetFocus();
}

bool frmExamBuild::loadRates()
{
    ShowRatePanel(false);
    for (int i = 0; i < 14; ++i)
        rateBox(i).setText(QStringLiteral("0"));
    std::optional<RateSets> sets;
    try {
        sets = readRateSets(shared::prog().db(), department::departmentContext().CurrentRevenueID,
                            txtExamID.Text());
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(QStringLiteral("There was a problem loading LIST. (") + e.Description() +
                       QStringLiteral("\\RIS_TB_EXAMLISTING)"),
                   ui::vbCritical | ui::vbOKOnly);
        return false;
    }
    ui::DoEvents();
    if (sets) {
        const int type = SelectedBuildType();
        // Site QIRO keeps exam rates A to H and reader fees A to I only.
        const int shown = !atQiro() ? 14 : type == 0 ? 8 : type == 1 ? 9 : 0;
        for (int i = 0; i < shown; ++i)
            rateBox(i).setText(rateText((*sets)[size_t(type)][size_t(i)]));
    }
    ShowRatePanel(true);
    return true;
}

bool frmExamBuild::loadRFRates()
{
    ShowRatePanel(false);
    for (int i = 0; i < 14; ++i)
        rateBox(i).setText(QStringLiteral("0"));
    if (!rt::IsNumeric(RFratepercentage.Text())) {
        ui::MsgBox(QStringLiteral("Please enter a valid numeric percentage."), ui::vbOKOnly);
        ShowRatePanel(true);
        return false;
    }
    const double share = rt::CDbl(RFratepercentage.Text()) / 100;
    std::optional<RateSets> sets;
    try {
        sets = readRateSets(shared::prog().db(), department::departmentContext().CurrentRevenueID,
                            txtExamID.Text());
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(QStringLiteral("There was a problem loading PFRates. (") + e.Description() +
                       QStringLiteral("\\RIS_TB_EXAMLISTING_FLD_RATES_A-I)"),
                   ui::vbCritical | ui::vbOKOnly);
        return false;
    }
    ui::DoEvents();
    if (sets) {
        // Every letter gets its fee, so that saving the reader fees never puts 0 in place of
        // stored ones.
        for (int i = 0; i < 14; ++i) {
            const QVariant& rate = (*sets)[0][size_t(i)];
            rateBox(i).setText(rt::IsNull(rate) ? QStringLiteral("0")
                                                : rt::CStr(db::Recordset::toNumber(rate) * share));
        }
    }
    ShowRatePanel(true);
    return true;
}

void frmExamBuild::optClass_Click(int Index)
{
    loadRates();
    const bool readerFee = Index == 1;
    RFratepercentage.setVisible(readerFee);
    setRFpercentage.setVisible(readerFee);
}

void frmExamBuild::optClass_DblClick(int Index)
{
    optClass(Index).setCaption(ui::InputBox(QStringLiteral("Caption"), QStringLiteral("97")));
}

void frmExamBuild::RFratepercentage_KeyPress(int& KeyAscii)
{
    const bool digit = KeyAscii >= '0' && KeyAscii <= '9';
    const bool control =
        KeyAscii == ui::vbKeyBack || KeyAscii == ui::vbKeyReturn || KeyAscii == 127;
    if (KeyAscii == '.') {
        if (RFratepercentage.Text().contains(QLatin1Char('.')))
            KeyAscii = 0;
        return;
    }
    if (!digit && !control)
        KeyAscii = 0;
}

} // namespace masters::exams
