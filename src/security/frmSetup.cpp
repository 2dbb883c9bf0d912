/*
 * Edits the setup of the department picked on optDepartment. That setup is one database record per
 * department, read through readSetupRecord and written through saveRadioSetup, plus preferences
 * kept with platform::settings under kStore. Loading runs LoadSettings, then LoadRecord when the
 * record exists, then LoadPreferences. Four static tables tie boxes to record columns, linked
 * boxes, allowed keys and setting keys. SaveSettings alone writes record changes; it checks first
 * and copies the switches into radioSetup() only after the save succeeds. A preference box marked
 * written saves itself on each click.
 */
#include "frmSetup.h"

#include "ActingUser.h"
#include "UserRights.h"
#include "frmRevenueSetting.h"

#include <components/UserComponent.h>
#include <db/Connection.h>
#include <db/Errors.h>
#include <db/Values.h>
#include <department/DepartmentButtons.h>
#include <department/SetupRecordReads.h>
#include <department/SetupSwitchTable.h>
#include <department/ResultHistorySlots.h>
#include <department/DepartmentContext.h>
#include <department/DepartmentQueries.h>
#include <platform/runtime/Constants.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/settings/Settings.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <shared/HospitalComponents.h>
#include <shared/KeyFilters.h>
#include <shared/Program.h>

namespace security {

RIS_WINDOW_CLASS(frmSetup);

namespace {

namespace rt = platform::runtime;
using shared::prog;

// Title of the message boxes this window shows.
const QString kTitle = QStringLiteral("Raraderizi Vozevuv Uderav");
// First argument of every platform::settings read and write in this window, ahead of section and
// key.
const QString kStore = QStringLiteral("VANTORDEDUVUROZ");

bool ticked(const ui::CheckBox& box)
{
    return box.Value() == ui::vbChecked;
}

int checkValue(bool on)
{
    return on ? ui::vbChecked : ui::vbUnchecked;
}

// A true/false column as its text: "True" or "False", empty for Null.
QString bitText(const QVariant& v)
{
    if (v.isNull())
        return {};
    const QString text = v.toString().trimmed();
    if (text.isEmpty())
        return {};
    // A value rt::CBool cannot convert comes back as its trimmed text, so callers comparing with
    // "True" treat it as off.
    try {
        return rt::CBool(v) ? QStringLiteral("True") : QStringLiteral("False");
    } catch (const platform::Error&) {
        return text;
    }
}

// A stored preference read as a ticked box in the key's form.
bool preferenceOn(const PreferenceBox& p, const QString& stored)
{
    // A TrueFalse key is on for "True" in any case or for "1"; a OneZero key only for "1", so a
    // "True" stored under a OneZero key reads as off.
    if (p.form == PreferenceForm::TrueFalse)
        return stored.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
               stored == QLatin1String("1");
    return stored == QLatin1String("1");
}

// Writes in the key's own form, the form preferenceOn reads back.
QString preferenceText(const PreferenceBox& p, bool on)
{
    if (p.form == PreferenceForm::TrueFalse)
        return on ? QStringLiteral("True") : QStringLiteral("False");
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Defaults the constructor places in the sender and message boxes.
const QString kDefaultSender = QStringLiteral("radiology.results@hospital.local");
const QString kDefaultMessage = QStringLiteral(
    "Please find attached the result of your examination. The result is a PDF file: to open it "
    "you need a PDF reader, which you may download at https://www.pdfreaders.org/ if you have "
    "none.\r\n\r\nThis e-mail was sent by the hospital's automatic e-mailing software; please do "
    "not reply to it. Because of your provider's spam filter it may have landed in your bulk or "
    "spam mail folder.");

} // namespace

// The check box of each on/off switch of the record, by the switch's column, in the order the
// window ticks them when it loads a record.
struct frmSetup::SwitchBox {
    // Record column name, also the key given to department::setupFlagOf.
    const char* column;
    // Member pointer to the box; null for the three cash-base entries.
    ui::CheckBox frmSetup::*box;
    int cashBaseElement = -1; // of ChkCashBaseByPxType when `box` is null
};

// Every column here must be known to setupFlagOf, since LoadRecord and SaveSettings use its result
// without a null check. Three entries have no member box and name ChkCashBaseByPxType elements 0
// to 2 instead.
const std::vector<frmSetup::SwitchBox>& frmSetup::switchBoxes()
{
    static const std::vector<SwitchBox> boxes = {
        {"Bonzi", &frmSetup::chkBonzi},
        {"Merlin", &frmSetup::chkMerlin},
        {"Dictation", &frmSetup::chkDictation},
        {"ResultDLL", &frmSetup::chkResultDLL},
        {"ResultFormatted", &frmSetup::chkNarrative},
        {"Signature", &frmSetup::chkSignature},
        {"ImagingReason", &frmSetup::chkReason},
        {"VerifyByFingerPrint", &frmSetup::chkThumbPrint},
        {"VerifyByPassword", &frmSetup::chkPassword},
        {"AddNurseRequests", &frmSetup::chkAddNurseRequests},
        {"CompanyRates", &frmSetup::chkCompanyRates},
        {"OPDRequestForm", &frmSetup::chkOPDRequestForm},
        {"CashRequestForm", &frmSetup::chkCashRequestForm},
        {"UnifiedSections", &frmSetup::chkUnifiedSection},
        {"AdmRequestForm", &frmSetup::chkIPDRequestForm},
        {"AutoPrintForms", &frmSetup::chkAutoPrintForms},
        {"MultipleFormat", &frmSetup::chkFormatted},
        {"SelectFormat", &frmSetup::chkSelectFormat},
        {"Film", &frmSetup::chkFilm},
        {"FilmStockCard", &frmSetup::chkFilmStockCard},
        {"VelqoraIn", &frmSetup::chkVelqoraIn},
        {"VelqoraOut", &frmSetup::chkVelqoraOut},
        {"VelqoraCash", &frmSetup::chkVelqoraCash},
        {"ERIn", &frmSetup::chkERIn},
        {"EROut", &frmSetup::chkEROut},
        {"ERCash", &frmSetup::chkERCash},
        {"OutsideDoctors", &frmSetup::chkOutsideDoctors},
        {"SupplyNoPrice", &frmSetup::chkSupplyNoPrice},
        {"ColorScheme", &frmSetup::chkColorScheme},
        {"ClientForm", &frmSetup::chkClientForm},
        {"LoginID", &frmSetup::chkLoginID},
        {"ExStat", &frmSetup::chkExStat},
        {"ExPortable", &frmSetup::chkExPortable},
        {"ExBeyond", &frmSetup::chkExBeyond},
        {"ExER", &frmSetup::chkExER},
        {"ExHoliday", &frmSetup::chkExHoliday},
        {"BGImage", &frmSetup::chkBGImage},
        {"ZeroSupply", &frmSetup::chkSuppliesZero},
        {"ItemPF", &frmSetup::chkItemPF},
        {"ItemReader", &frmSetup::chkItemReaderFee},
        {"ReasonEdit", &frmSetup::chkReasonEdit},
        {"ResultUpdateOnlyByRadiologist", &frmSetup::chkResultsUpdateByRad},
        {"EditResultSameUser", &frmSetup::chkEditSameUser},
        {"DraftBySameUser", &frmSetup::chkDraftBySameUser},
        {"WalkIn", &frmSetup::chkWalkIn},
        {"cancelRequestby", &frmSetup::chkCancelRequestBy},
        {"AllowZeroOnHand", &frmSetup::chkAllowZeroOnHand},
        {"SeparateRFCS", &frmSetup::ChkSeparateCSforRF},
        {"SchedPerExam", &frmSetup::ChkSchedPerExam},
        {"EvaluCashBaseWalkIn", nullptr, 0},
        {"EvaluCashBaseOPD", nullptr, 1},
        {"EvaluCashBaseIPD", nullptr, 2},
        {"AllowOPDRequest", &frmSetup::chkOPDRequesting},
        {"AllowPrepaidRequest", &frmSetup::chkPrepaidRequests},
        {"Pacs", &frmSetup::chkEnablePACS},
    };
    return boxes;
}

// For the cash-base entries, returns the element created in the constructor: 0 WALKIN, 1 OPD, 2
// IPD.
ui::CheckBox& frmSetup::switchBox(const SwitchBox& b)
{
    return b.box ? this->*b.box : ChkCashBaseByPxType(b.cashBaseElement);
}

// Each rule names a box, the boxes cleared when it is ticked, a control enabled only while it is
// ticked, and a box cleared when it is unticked. Ticking Formatted clears Narrative and Select
// Format, and ticking either of those clears the other two, so clicks leave at most one ticked.
// Password and ThumbPrint pair the same way, as do ByDepartment and UnifiedSection. Unticking Film
// disables and clears Film Stock Card.
const std::vector<SetupOptionRule>& frmSetup::optionRules()
{
    static const std::vector<SetupOptionRule> rules = {
        {&frmSetup::chkByDepartment,
         {&frmSetup::chkUnifiedSection},
         [](frmSetup& w) -> ui::Control& { return w.fraByDepartment; }},
        {&frmSetup::chkUnifiedSection, {&frmSetup::chkByDepartment}, {}},
        {&frmSetup::chkFilm,
         {},
         [](frmSetup& w) -> ui::Control& { return w.chkFilmStockCard; },
         &frmSetup::chkFilmStockCard},
        {&frmSetup::chkFormatted, {&frmSetup::chkNarrative, &frmSetup::chkSelectFormat}, {}},
        {&frmSetup::chkNarrative, {&frmSetup::chkFormatted, &frmSetup::chkSelectFormat}, {}},
        {&frmSetup::chkSelectFormat, {&frmSetup::chkFormatted, &frmSetup::chkNarrative}, {}},
        {&frmSetup::chkPassword, {&frmSetup::chkThumbPrint}, {}},
        {&frmSetup::chkThumbPrint, {&frmSetup::chkPassword}, {}},
        {&frmSetup::chkBGImage, {}, [](frmSetup& w) -> ui::Control& { return w.cmdAddPicture; }},
    };
    return rules;
}

// Operator boxes take only + - / * and rate boxes only digits and a dot. The filter works key by
// key, so text such as "1.2.3" still gets through; SaveSettings checks the rates with
// rt::IsNumeric.
const std::vector<SetupKeyFilter>& frmSetup::keyFilters()
{
    static const std::vector<SetupKeyFilter> filters = {
        {&frmSetup::txtStatOperator, "+-/*"},         {&frmSetup::txtOperator, "+-/*"},
        {&frmSetup::txtBRegHrsOperator, "+-/*"},      {&frmSetup::txtEROperator, "+-/*"},
        {&frmSetup::txtHolidayOperator, "+-/*"},      {&frmSetup::txtMarkUpLimitOperator, "+-/*"},
        {&frmSetup::txtMarkupRate, "1234567890."},    {&frmSetup::txtMrkupRate, "1234567890."},
        {&frmSetup::txtBRegHrsRate, "1234567890."},   {&frmSetup::txtERPatient, "1234567890."},
        {&frmSetup::txtHoliday, "1234567890."},       {&frmSetup::txtMarkUpLimit, "1234567890."},
        {&frmSetup::txtCompanyMarkup, "1234567890."}, {&frmSetup::txtFileNo, "1234567890."},
    };
    return filters;
}

// Each entry gives the box, the settings section and key, the stored form and the default used
// when nothing is stored. The callbacks copy a clicked value into shared::mainState(); auto-close
// is kept there as "1" or "0" text.
const std::vector<PreferenceBox>& frmSetup::preferenceBoxes()
{
    using F = PreferenceForm;
    static const std::vector<PreferenceBox> boxes = {
        {&frmSetup::chkAutoPacs, "VANTORSETUP", "AUTOSHOWPACS", F::OneZero, "", true, false},
        {&frmSetup::chkDisAbleNotice, "DISABLENOTICEMERLINBONZI", "ISENABLED", F::OneZero, "0"},
        {&frmSetup::chkEditProcPrice, "UPDATEPROCPRICE", "ISENABLED", F::OneZero, "0"},
        {&frmSetup::chkRequestStatus, "ENABLEALLDATESEARCHREQUEST", "ISENABLED", F::OneZero, "0"},
        {&frmSetup::chkExcludeTaggedSupply, "FRMSTATUSPATIENTLIST", "EXCLUDETAGGEDSUPPLY",
         F::OneZero, "0"},
        {&frmSetup::chkLineBreak, "RESULTENTRY", "LINEBREAK", F::TrueFalse, "False"},
        {&frmSetup::chkResultDirectPrint, "RESULTENTRY", "DIRECTRESULTPRINTING", F::OneZero, "0"},
        {&frmSetup::chkServer, "MAINFORM", "SHOWSERVERNAME", F::OneZero, "0"},
        {&frmSetup::chkPendingRequest, "PENDINGNURSEREQUEST", "AUTOLOADPENDINGREQUEST", F::OneZero,
         "1", true, true, [](bool on) { shared::mainState().PendingRequestAutoLoad = on; }},
        {&frmSetup::chkAutoClose, "FRMRESULTENTRY", "AUTOCLOSEPACS", F::OneZero, "0", true, true,
         [](bool on) {
             shared::mainState().PacsViewerAutoClose =
                 on ? QStringLiteral("1") : QStringLiteral("0");
         }},
        {&frmSetup::chkAllDateSearchRequest, "FRMSTATUSPATIENTLIST", "SEARCHALLDATE", F::OneZero,
         "", false, true, [](bool on) { shared::mainState().WorklistAllDates = on; }},
        {&frmSetup::chkPatientList, "REPORTING", "EXPORTENABLE", F::TrueFalse, "", false},
    };
    return boxes;
}

frmSetup::frmSetup()
{
    setCaption(QStringLiteral("Settings"));
    setBorderStyle(ui::vbFixedDialog);
    // Escape acts like Command2, which unloads without saving.
    setClosesOnEscape(true, &Command2);
    Move(0, 0, 11640, 8355);

    SSTab2.setTabCaption(0, QStringLiteral("by Department"));
    SSTab2.setTabCaption(1, QStringLiteral("Unit Accessibility / Registery"));
    SSTab2.setTabCaption(2, QStringLiteral("Others"));
    const char* const recordTabs[] = {"General", "Markups",       "Requests",
                                      "Result",  "PACS Settings", "Reports Enablities"};
    for (int i = 0; i < 6; ++i)
        SSTab1.setTabCaption(i, QString::fromLatin1(recordTabs[i]));
    const char* const preferenceTabs[] = {
        "Main Form",  "Result Entry Form", "Pending Requests",        "For Result Patient List",
        "Build File", "Request Status",    "Emailing Server Settings"};
    for (int i = 0; i < 7; ++i)
        SSTab3.setTabCaption(i, QString::fromLatin1(preferenceTabs[i]));

    department::createDepartmentButtons(optDepartment, &fraDepartment,
                                        {120, 240, 1000, 255, 1080, 10, 300, false});
    department::createDepartmentButtons(optByDepartment, &fraByDepartment,
                                        {120, 240, 735, 255, 810, 4, 540, false});
    // These three are the boxes switchBoxes reaches by index 0, 1 and 2 for the EvaluCashBase
    // columns.
    ChkCashBaseByPxType.add(0, &fraEvaluate, QStringLiteral("WALKIN"), {120, 330, 1035, 255});
    ChkCashBaseByPxType.add(1, &fraEvaluate, QStringLiteral("OPD"), {1215, 330, 975, 255});
    ChkCashBaseByPxType.add(2, &fraEvaluate, QStringLiteral("IPD"), {2235, 330, 915, 255});

    // Record tabs and save controls stay hidden until optDepartment_Click loads a department.
    SSTab1.setVisible(false);
    Command1.setVisible(false);
    imgSave.setVisible(false);
    imgSave.setStretch(true);
    imgSave.setPicture(ui::themePicture(QStringLiteral("document-save"), 32));
    imgSave.setToolTipText(QStringLiteral("Save Settings"));
    // The result cancellation comes with its own window.
    cmdDeleteResult.setEnabled(false);
    cmdDeleteResult.Click = [this] { cmdDeleteResult_Click(); };
    cmdAddPicture.setEnabled(false);
    fraByDepartment.setEnabled(false);
    chkFilmStockCard.setEnabled(false);
    for (ui::DTPicker* picker : {&dtRegFrom, &dtRegTo}) {
        picker->setFormat(ui::dtpCustom);
        picker->setCustomFormat(QStringLiteral("hh:mm:ss tt"));
    }
    // Starting values. LoadPreferences uses the print-copies text as its fallback, so "1" stays
    // when nothing is stored; the line-break count has its own "43" fallback there.
    txtTotalLineBreaks.setText(QStringLiteral("43"));
    txtPrintCopies.setText(QStringLiteral("1"));
    txtSender.setText(kDefaultSender);
    txtDefaultMessage.setText(kDefaultMessage);

    // The lambda keeps a reference to the rule in the static table, which outlives the form.
    for (const SetupOptionRule& rule : optionRules())
        (this->*rule.box).Click = [this, &rule] { ApplyRule(rule); };
    // Each filter's allowed keys are copied into its handler; FilterKeyAscii decides what each key
    // becomes.
    for (const SetupKeyFilter& filter : keyFilters()) {
        const QString allowed = QString::fromLatin1(filter.allowed);
        (this->*filter.box).KeyPress = [allowed](int& KeyAscii) {
            KeyAscii = shared::FilterKeyAscii(KeyAscii, allowed, true);
        };
    }
    // Only entries marked written save on click. The box's new state goes to kStore under the
    // entry's section and key, in the key's own form, then the entry's follow callback, if any,
    // gets the same state.
    for (const PreferenceBox& p : preferenceBoxes()) {
        if (!p.written)
            continue;
        (this->*p.box).Click = [this, &p] {
            const bool on = ticked(this->*p.box);
            platform::settings::SaveSetting(kStore, QString::fromLatin1(p.section),
                                            QString::fromLatin1(p.key), preferenceText(p, on));
            if (p.follow)
                p.follow(on);
        };
    }
    optDepartment.Click = [this](int Index) { optDepartment_Click(Index); };
    Command1.Click = [this] { Command1_Click(); };
    // The save picture runs the same save as Command1.
    imgSave.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    chkAddRevenue.Click = [this] { chkAddRevenue_Click(); };
    cmdAddPicture.Click = [this] { picturePreview.cmdAddPicture_Click(SSTab2); };
    // The picture's save says itself what it refused or what failed.
    picturePreview.Image1.Click = [this] { static_cast<void>(SavePhoto()); };
    txtTotalLineBreaks.KeyPress.bind(this, &frmSetup::txtTotalLineBreaks_KeyPress);
    txtPrintCopies.KeyPress.bind(this, &frmSetup::txtPrintCopies_KeyPress);
    cmdSMSEmailUpdate.Click = [this] { cmdSMSEmailUpdate_Click(); };
}

// The cancel-result button is enabled only when a showCancelResult hook is set.
void frmSetup::Form_Load()
{
    cmdDeleteResult.setEnabled(bool(department::resultHistorySlots().showCancelResult));
    picturePreview.clearPicturePath();
    picturePreview.pctPreview.setVisible(false);
    LoadSettings();
    tabOthers.LoadAccess();
    tabOthers.LoadFeatureGrid();
}

bool frmSetup::SavePhoto()
{
    return picturePreview.SavePhoto(prog().UserComponent().employeecode);
}

void frmSetup::chkAddRevenue_Click()
{
    ui::form<frmRevenueSetting>().Show(ui::vbModal);
}

// Warns first, then calls the hook with an empty text when one is set.
void frmSetup::cmdDeleteResult_Click()
{
    ui::MsgBox(QStringLiteral("You are about to cancel doctor's reading!"),
               ui::vbInformation | ui::vbOKOnly, QStringLiteral("ADMINISTRATOR RIGHT!"));
    if (const auto& show = department::resultHistorySlots().showCancelResult)
        show(QString());
}

// Reads the box's current state. When ticked it clears each clearWhenTicked box; the follower's
// enabled state always tracks the box; when unticked it clears clearWhenUnticked. So with Film
// unticked, Film Stock Card is disabled and then cleared.
void frmSetup::ApplyRule(const SetupOptionRule& rule)
{
    const bool on = ticked(this->*rule.box);
    if (on) {
        for (ui::CheckBox frmSetup::*other : rule.clearWhenTicked)
            (this->*other).setValue(ui::vbUnchecked);
    }
    if (rule.follower)
        rule.follower(*this).setEnabled(on);
    if (!on && rule.clearWhenUnticked)
        (this->*rule.clearWhenUnticked).setValue(ui::vbUnchecked);
}

// Shows the department buttons, then mirrors the shown ones onto optByDepartment with their
// caption and tag and hides the rest; buttons and RevenueList both count from 1. A section name
// ending in DefaultDepartmentMark means the fallback list is in use, which is reported once per
// load. It then reads the current department's record into the boxes and into a Working of values
// applied later in this method, and finishes with the preferences.
void frmSetup::LoadSettings()
{
    department::DepartmentContext& context = department::departmentContext();
    const int shown = department::showDepartments(optDepartment);
    bool fallbackList = false;
    for (int i = 1; i <= shown; ++i) {
        const department::RevenueEntry& entry = context.RevenueList[size_t(i)];
        // Here a department button tells the department's form.
        optDepartment(i).setToolTipText(entry.Form);
        if (entry.SectionName.endsWith(QLatin1String(department::DefaultDepartmentMark)))
            fallbackList = true;
    }
    if (fallbackList)
        ui::MsgBox(QStringLiteral("There is no department added to your account.") + rt::vbCrLf +
                       QStringLiteral("Please Contact IT Department to add department.") +
                       QStringLiteral("[UserManager]") + rt::vbCrLf + rt::vbCrLf +
                       QStringLiteral("Default department activated."),
                   ui::vbInformation, kTitle);
    // The list was read for the buttons above.
    for (int i = 1; i <= department::kDepartmentButtons; ++i) {
        ui::OptionButton& opt = optByDepartment(i);
        opt.setVisible(i <= shown);
        opt.setCaption(i <= shown ? optDepartment(i).Caption() : QString());
        opt.setTag(i <= shown ? optDepartment(i).Tag() : QString());
    }
    SSTab1.setTab(0);

    const db::Recordset rs = department::readSetupRecord(prog().db(), context.CurrentRevenueID);
    Working w;
    // With no record the boxes keep what they held except these. CashBasis "2" later selects
    // rbtnOPDRate, an empty company falls through to rbtnRateH, and an empty FileNoSetup selects
    // OptAll.
    if (rs.Eof()) {
        w.ChargeSlipSetup = QStringLiteral("False");
        w.CashBasis = QStringLiteral("2");
        txtMarkupRate.setText(QStringLiteral("0"));
    } else {
        LoadRecord(rs, w);
    }

    const department::RadioSetup& setup = department::radioSetup();
    chkEnablePACS.setValue(checkValue(w.Pacs == QLatin1String("1")));
    // Schedule per exam is enabled only when Add Nurse Requests is unticked at load.
    ChkSchedPerExam.setEnabled(!ticked(chkAddNurseRequests));
    if (w.FileNoSetup == QLatin1String("True"))
        optPerSection.setValue(true);
    else
        OptAll.setValue(true);
    txtFileNo.setText(w.FileNumber);
    txtCompanyMarkup.setText(w.CompanyMarkUp);
    txtPrefix.setText(db::fromStored(w.FileNoPrefix));
    // These read radioSetup(), which LoadRecord has just refreshed when a record exists; with
    // none, they show whatever it held before.
    txtHMOFileNum.setText(db::fromStored(setup.SetupHMOFileNum));
    txtCashFileNum.setText(db::fromStored(setup.SetupCashFileNum));
    txtVelqoraFileNum.setText(db::fromStored(setup.SetupVelqoraFileNum));
    txtResultEdit.setText(QString::number(setup.SetupResultEdit));
    // Any other CashBasis, empty included, selects none of the three, so the earlier choice stays;
    // company instead falls back to rbtnRateH.
    if (w.CashBasis == QLatin1String("1"))
        rbtnCashRate.setValue(true);
    else if (w.CashBasis == QLatin1String("2"))
        rbtnOPDRate.setValue(true);
    else if (w.CashBasis == QLatin1String("3"))
        rbtnSocRate.setValue(true);
    if (w.company == QLatin1String("1"))
        rbtnCompanyEnabled.setValue(true);
    else if (w.company == QLatin1String("2"))
        rbtnCompanyDisabled.setValue(true);
    else if (w.company == QLatin1String("4"))
        rbtnSocialized.setValue(true);
    else if (w.company == QLatin1String("5"))
        optHmoRates.setValue(true);
    else
        rbtnRateH.setValue(true);

    LoadPreferences();
}

// Text columns come through rs.text and bit columns through bitText, so a bit column reads as
// "True", "False" or empty.
void frmSetup::LoadRecord(const db::Recordset& rs, Working& w)
{
    auto text = [&rs](const char* column) { return rs.text(QString::fromLatin1(column)); };

    w.ChargeSlipSetup = bitText(rs.value(u"ChargeSlipSetup"));
    w.CashBasis = text("CashBasis");
    txtMarkupRate.setText(text("Markup"));
    txtMrkupRate.setText(text("PMarkUp"));
    txtOperator.setText(text("Operator"));
    w.Pacs = text("Pacs");
    w.company = text("company");
    w.CompanyMarkUp = text("CompanyMarkUp");
    w.FileNoSetup = bitText(rs.value(u"FileNoSetup"));
    w.FileNumber = text("FileNumber");
    w.FileNoPrefix = text("FileNoPrefix");
    // setupFlagOf tells whether the column is a bit. A bit column is on only when bitText gives
    // "True"; any other column only for the exact text "1".
    for (const SwitchBox& b : switchBoxes()) {
        const department::SetupFlag* f = department::setupFlagOf(b.column);
        const bool on =
            f->bit ? bitText(rs.value(QString::fromLatin1(b.column))) == QLatin1String("True")
                   : text(b.column) == QLatin1String("1");
        switchBox(b).setValue(checkValue(on));
    }
    txtBRegHrsRate.setText(text("BeyondRegHrsMarkUp"));
    txtBRegHrsOperator.setText(text("BeyondRegHrsMarkUpOperator"));
    txtMarkUpLimit.setText(text("HighestMarkUpLimit"));
    txtMarkUpLimitOperator.setText(text("HMarkUpLimitOperator"));
    // A Null or blank time falls back to department::GetServerDate().
    for (auto [picker, column] :
         {std::pair{&dtRegFrom, "BeyondRegHrsFrom"}, std::pair{&dtRegTo, "BeyondRegHrsTo"}}) {
        const QVariant v = rs.value(QString::fromLatin1(column));
        if (v.isNull() || v.toString().trimmed().isEmpty())
            picker->setValue(department::GetServerDate());
        else
            picker->setValue(v);
    }
    txtStatOperator.setText(text("MarkUpOperator"));
    txtERPatient.setText(text("ERPatientMarkUp"));
    txtEROperator.setText(text("ERPatientOperator"));
    txtHoliday.setText(text("HolidayMarkUp"));
    txtHolidayOperator.setText(text("HolidayOperator"));

    // Loading also writes these into radioSetup(), so picking a department changes the shared
    // setup before any save. A ResultEdit that resultEditCount rejects becomes 0.
    department::RadioSetup& setup = department::radioSetup();
    setup.SetupHMOFileNum = text("HMOFileNum");
    setup.SetupCashFileNum = text("CashFileNum");
    setup.SetupVelqoraFileNum = text("VelqoraFileNum");
    setup.SetupResultEdit = department::resultEditCount(text("ResultEdit")).value_or(0);

    // Only "1" selects Pending and any other value Draft, which SaveSettings stores as "2". Only
    // "VANTOR" selects optVantor, and anything else optSiemens.
    if (text("CancelRequestByStatus") == QLatin1String("1"))
        optCancelStatusPending.setValue(true);
    else
        optCancelStatusDraft.setValue(true);
    if (text("PACSProvider") == QLatin1String("VANTOR"))
        optVantor.setValue(true);
    else
        optSiemens.setValue(true);
}

// Loads the listed boxes in this order from their preferenceBoxes entries, falling back to each
// entry's setupDefault when the key is missing; a box with no entry keeps its value. The two text
// boxes are read in between with their own fallbacks.
void frmSetup::LoadPreferences()
{
    auto load = [this](ui::CheckBox frmSetup::*box) {
        for (const PreferenceBox& p : preferenceBoxes()) {
            if (p.box != box)
                continue;
            const QString stored = platform::settings::GetSetting(
                kStore, QString::fromLatin1(p.section), QString::fromLatin1(p.key),
                QString::fromLatin1(p.setupDefault));
            (this->*box).setValue(checkValue(preferenceOn(p, stored)));
        }
    };
    load(&frmSetup::chkAutoPacs);
    load(&frmSetup::chkDisAbleNotice);
    load(&frmSetup::chkEditProcPrice);
    load(&frmSetup::chkRequestStatus);
    load(&frmSetup::chkExcludeTaggedSupply);
    txtTotalLineBreaks.setText(platform::settings::GetSetting(
        kStore, QStringLiteral("RESULTENTRY"), QStringLiteral("TOTALLINEBREAKSPERPAGE"),
        QStringLiteral("43")));
    load(&frmSetup::chkLineBreak);
    load(&frmSetup::chkResultDirectPrint);
    txtPrintCopies.setText(platform::settings::GetSetting(kStore, QStringLiteral("RESULTENTRY"),
                                                          QStringLiteral("RESULTPRINTCOPIES"),
                                                          txtPrintCopies.Text()));
    load(&frmSetup::chkServer);
    load(&frmSetup::chkPendingRequest);
    load(&frmSetup::chkAutoClose);
}

// SelectRevenue switches the current department, then LoadSettings refills every box from it
// before the record tabs and save controls appear.
void frmSetup::optDepartment_Click(int Index)
{
    department::SelectRevenue(optDepartment(Index).Tag());
    LoadSettings();
    SSTab1.setVisible(true);
    imgSave.setVisible(true);
    Command1.setVisible(true);
}

void frmSetup::Command1_Click()
{
    // The save tells the user what it refused or what failed; nothing here follows it.
    static_cast<void>(SaveSettings());
}

// Refuses before writing on a bad result-edit count, then on any rate that is not a number, then
// on a failed acting-user check. It then builds the switches s and the record texts t from the
// boxes and writes both in one saveRadioSetup call. It returns false on any refusal or failure,
// and true after the success message.
bool frmSetup::SaveSettings()
{
    // Checked before anything is asked or written: a count the record cannot hold stops here.
    const std::optional<int> resultEdits = department::resultEditCount(txtResultEdit.Text());
    if (!resultEdits) {
        ui::MsgBox(department::resultEditRefusedText(), ui::vbExclamation | ui::vbOKOnly);
        txtResultEdit.SetFocus();
        return false;
    }
    // The rates and the limit are stored as numbers: a box that holds no number is named.
    const struct {
        ui::TextBox* box;
        int page;
        const char* name;
    } numbers[] = {{&txtCompanyMarkup, 0, "company mark-up"},
                   {&txtMarkupRate, 1, "STAT mark-up rate"},
                   {&txtMrkupRate, 1, "portable mark-up rate"},
                   {&txtMarkUpLimit, 1, "mark-up limit rate"},
                   {&txtERPatient, 1, "ER mark-up rate"},
                   {&txtHoliday, 1, "holiday mark-up rate"},
                   {&txtBRegHrsRate, 1, "beyond regular hours mark-up rate"}};
    // A blank box passes. The first non-numeric one is named, and its page is brought up on SSTab1
    // under tab 0 of SSTab2 before it gets focus, when reachable.
    for (const auto& n : numbers) {
        const QString text = n.box->Text().trimmed();
        if (text.isEmpty() || rt::IsNumeric(text))
            continue;
        ui::MsgBox(QStringLiteral("The ") + QLatin1String(n.name) +
                       QStringLiteral(" must be a number."),
                   ui::vbExclamation | ui::vbOKOnly, kTitle);
        SSTab2.setTab(0);
        SSTab1.setTab(n.page);
        if (n.box->isReachable())
            n.box->SetFocus();
        return false;
    }
    department::RadioSetup& setup = department::radioSetup();
    // The employee passed to saveRadioSetup is the logged-in one, or the verified acting user when
    // SetupLoginID is set.
    QString employee = prog().UserComponent().employeecode;
    if (setup.SetupLoginID) {
        if (!VerifyActingUser())
            return false;
        employee = actingUser().VerifiedEmployeeCode;
    }

    // The switches take the boxes only once the record is stored.
    department::SetupSwitches s = setup;
    department::SetupRecordTexts t;
    // s begins as a copy of setup's switch part, so members with no box keep their current values;
    // each box then sets its member through setupFlagOf.
    for (const SwitchBox& b : switchBoxes())
        s.*department::setupFlagOf(b.column)->member = ticked(switchBox(b));
    // FileNoSetup is "1" per section, "0" for all, and empty when neither option is set.
    t.FileNoSetup = optPerSection.Value() ? QStringLiteral("1")
                    : OptAll.Value()      ? QStringLiteral("0")
                                          : QString();
    // Neither Cash nor Socialized rate saves "2", the same value LoadSettings assumes when there
    // is no record.
    t.CashBasis = rbtnCashRate.Value()  ? QStringLiteral("1")
                  : rbtnSocRate.Value() ? QStringLiteral("3")
                                        : QStringLiteral("2");
    // rbtnRateH saves "3". With none of the four set, "2" is saved, the value that selects
    // rbtnCompanyDisabled on load.
    t.company = rbtnCompanyEnabled.Value() ? QStringLiteral("1")
                : rbtnRateH.Value()        ? QStringLiteral("3")
                : rbtnSocialized.Value()   ? QStringLiteral("4")
                : optHmoRates.Value()      ? QStringLiteral("5")
                                           : QStringLiteral("2");
    // With neither option set, the status carried over from setup stays.
    if (optCancelStatusDraft.Value())
        s.SetupCancelRequestByStatus = QStringLiteral("2");
    else if (optCancelStatusPending.Value())
        s.SetupCancelRequestByStatus = QStringLiteral("1");

    s.SetupHMOFileNum = txtHMOFileNum.Text();
    s.SetupCashFileNum = txtCashFileNum.Text();
    s.SetupVelqoraFileNum = txtVelqoraFileNum.Text();
    s.SetupResultEdit = *resultEdits;
    // optSiemens saves "URL"; LoadRecord selects optVantor only for "VANTOR" and optSiemens for
    // anything else.
    t.PACSProvider = optVantor.Value()    ? QStringLiteral("VANTOR")
                     : optSiemens.Value() ? QStringLiteral("URL")
                                          : QString();

    t.Markup = txtMarkupRate.Text();
    t.PMarkUp = txtMrkupRate.Text();
    t.Operator = txtOperator.Text();
    t.CompanyMarkUp = txtCompanyMarkup.Text();
    t.FileNumber = txtFileNo.Text();
    t.FileNoPrefix = txtPrefix.Text();
    t.HighestMarkUpLimit = txtMarkUpLimit.Text();
    t.HMarkUpLimitOperator = txtMarkUpLimitOperator.Text();
    t.BeyondRegHrsMarkUp = txtBRegHrsRate.Text();
    t.BeyondRegHrsMarkUpOperator = txtBRegHrsOperator.Text();
    t.BeyondRegHrsFrom = dtRegFrom.Value().toDateTime();
    t.BeyondRegHrsTo = dtRegTo.Value().toDateTime();
    t.MarkUpOperator = txtStatOperator.Text();
    t.ERPatientMarkUp = txtERPatient.Text();
    t.ERPatientOperator = txtEROperator.Text();
    t.HolidayMarkUp = txtHoliday.Text();
    t.HolidayOperator = txtHolidayOperator.Text();

    // On failure radioSetup() is untouched and the boxes keep the edits, so Save can be tried
    // again.
    try {
        department::saveRadioSetup(prog().db(), department::departmentContext().CurrentRevenueID,
                                   employee, s, t);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(db::saveFailureText(e) + rt::vbCrLf +
                       QStringLiteral("Please contact IT Department."),
                   ui::vbCritical | ui::vbOKOnly, kTitle);
        return false;
    }
    // Only now does the shared setup take the new switch part, file numbers and result-edit count
    // included, through the base-class reference.
    static_cast<department::SetupSwitches&>(setup) = s;

    // The first ticked by-department button is saved as its 1-based number; with none ticked
    // nothing is written.
    for (int i = 1; i <= department::kDepartmentButtons; ++i) {
        if (optByDepartment(i).Value()) {
            platform::settings::SaveSetting(kStore, QStringLiteral("LOGINSETTINGS"),
                                            QStringLiteral("DeduvurozDepartment"),
                                            QString::number(i));
            break;
        }
    }
    LoadUserRights();
    ui::MsgBox(QStringLiteral("Record has been successfully saved. Press OK to continue."),
               ui::vbOKOnly);
    return true;
}

void frmSetup::Command2_Click()
{
    Unload();
}

// Enter saves the trimmed text as typed; unlike print copies, it is not checked for a number.
void frmSetup::txtTotalLineBreaks_KeyPress(int& KeyAscii)
{
    if (KeyAscii != ui::vbKeyReturn)
        return;
    KeyAscii = 0;
    platform::settings::SaveSetting(kStore, QStringLiteral("RESULTENTRY"),
                                    QStringLiteral("TOTALLINEBREAKSPERPAGE"),
                                    txtTotalLineBreaks.Text().trimmed());
}

// Only a numeric entry is saved; otherwise the stored value stays.
void frmSetup::txtPrintCopies_KeyPress(int& KeyAscii)
{
    if (KeyAscii != ui::vbKeyReturn)
        return;
    KeyAscii = 0;
    const QString copies = txtPrintCopies.Text().trimmed();
    if (!rt::IsNumeric(copies)) {
        ui::MsgBox(QStringLiteral("Invalid Entry."), ui::vbInformation, kTitle);
        return;
    }
    platform::settings::SaveSetting(kStore, QStringLiteral("RESULTENTRY"),
                                    QStringLiteral("RESULTPRINTCOPIES"), copies);
}

// Saves the sender, subject and body together as typed.
void frmSetup::cmdSMSEmailUpdate_Click()
{
    platform::settings::SaveSetting(kStore, QStringLiteral("SMSEMAIL"),
                                    QStringLiteral("EMAILSENDER"), txtSender.Text());
    platform::settings::SaveSetting(kStore, QStringLiteral("SMSEMAIL"),
                                    QStringLiteral("DEFAULTSUBJECT"), txtDefaultSubject.Text());
    platform::settings::SaveSetting(kStore, QStringLiteral("SMSEMAIL"),
                                    QStringLiteral("DEFAULTBODY"), txtDefaultMessage.Text());
}

} // namespace security
