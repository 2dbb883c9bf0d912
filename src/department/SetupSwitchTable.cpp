/*
 * Lists the on/off settings of a department's set-up record in one static table, built on the
 * first call. Each row gives the member, the column, the save argument, whether loaders copy it,
 * and whether it is stored as a bit. setupSaveArguments walks the table to place switches in the
 * save, and setupFlagOf finds a row by column name. Rows follow the set-up window's order, not the
 * order of the arguments.
 */
#include "SetupSwitchTable.h"

#include <QString>

namespace department {

const std::vector<SetupFlag>& setupFlags()
{
    using S = SetupSwitches;
    // Each non-zero argument appears in one row only. Together with the fixed texts of
    // setupSaveArguments, they cover positions 1 to 87. Positions are out of order here (30 after
    // 39, 72 among the 30s), so adding a row needs a free position checked against both lists. The
    // rows with loaded false are Signature and the five Ex switches. Only SeparateRFCS and
    // SchedPerExam are bits.
    static const std::vector<SetupFlag> flags = {
        {&S::SetupBonzi, "Bonzi", 15, true},
        {&S::SetupMerlin, "Merlin", 16, true},
        {&S::SetupDictation, "Dictation", 17, true},
        {&S::SetupResultDLL, "ResultDLL", 31, true},
        {&S::SetupResultFormatted, "ResultFormatted", 32, true},
        {&S::SetupSignature, "Signature", 38, false},
        {&S::SetupImagingReason, "ImagingReason", 39, true},
        {&S::SetupVerifyByFingerPrint, "VerifyByFingerPrint", 30, true},
        {&S::SetupVerifyByPassword, "VerifyByPassword", 72, true},
        {&S::SetupAddNurseRequests, "AddNurseRequests", 40, true},
        {&S::SetupCompanyRates, "CompanyRates", 41, true},
        {&S::SetupOPDRequestForm, "OPDRequestForm", 42, true},
        {&S::SetupCashRequestForm, "CashRequestForm", 43, true},
        {&S::SetupUnifiedSections, "UnifiedSections", 45, true},
        {&S::SetupAdmRequestForm, "AdmRequestForm", 44, true},
        {&S::SetupAutoPrintForms, "AutoPrintForms", 46, true},
        {&S::SetupMultipleFormat, "MultipleFormat", 47, true},
        {&S::SetupSelectFormat, "SelectFormat", 48, true},
        {&S::SetupFilm, "Film", 49, true},
        {&S::SetupFilmStockCard, "FilmStockCard", 50, true},
        {&S::SetupVelqoraIn, "VelqoraIn", 51, true},
        {&S::SetupVelqoraOut, "VelqoraOut", 52, true},
        {&S::SetupVelqoraCash, "VelqoraCash", 53, true},
        {&S::SetupERIn, "ERIn", 54, true},
        {&S::SetupEROut, "EROut", 55, true},
        {&S::SetupERCash, "ERCash", 56, true},
        {&S::SetupOutsideDoctors, "OutsideDoctors", 57, true},
        {&S::SetupSupplyNoPrice, "SupplyNoPrice", 58, true},
        {&S::SetupColorScheme, "ColorScheme", 61, true},
        {&S::SetupClientForm, "ClientForm", 64, true},
        {&S::SetupLoginID, "LoginID", 65, true},
        {&S::SetupExStat, "ExStat", 33, false},
        {&S::SetupExPortable, "ExPortable", 34, false},
        {&S::SetupExBeyond, "ExBeyond", 35, false},
        {&S::SetupExER, "ExER", 36, false},
        {&S::SetupExHoliday, "ExHoliday", 37, false},
        {&S::SetupBGImage, "BGImage", 67, true},
        {&S::SetupSupplyNoPrice, "ZeroSupply", 70, true},
        {&S::SetupItemPF, "ItemPF", 68, true},
        {&S::SetupItemReader, "ItemReader", 69, true},
        {&S::SetupReasonEdit, "ReasonEdit", 71, true},
        {&S::SetupResultUpdateOnlyByRadiologist, "ResultUpdateOnlyByRadiologist", 29, true},
        {&S::SetupEditResultSameUser, "EditResultSameUser", 73, true},
        {&S::SetupDraftBySameUser, "DraftBySameUser", 74, true},
        {&S::SetupWalkIn, "WalkIn", 62, true},
        {&S::SetupCancelRequestBy, "cancelRequestby", 75, true},
        // Saved into the department's row beside the procedure.
        {&S::SetupAllowZeroOnHand, "AllowZeroOnHand", 0, true},
        {&S::SetupSeparateRFCS, "SeparateRFCS", 86, true, true},
        {&S::SetupSchedPerExam, "SchedPerExam", 87, true, true},
        {&S::SetupEvaluCashBaseWalkIn, "EvaluCashBaseWalkIn", 77, true},
        {&S::SetupEvaluCashBaseOPD, "EvaluCashBaseOPD", 78, true},
        {&S::SetupEvaluCashBaseIPD, "EvaluCashBaseIPD", 79, true},
        {&S::SetupAllowOPDRequest, "AllowOPDRequest", 81, true},
        {&S::SetupAllowPrepaidRequest, "AllowPrepaidRequest", 82, true},
        {&S::SetupPacs, "Pacs", 9, true},
        // Read from the record, set by no window.
        {&S::SetupAllowICURate, "AllowICURate", 0, true},
        {&S::SetupAllowERRate, "AllowERRate", 0, true},
    };
    return flags;
}

const SetupFlag* setupFlagOf(const char* column)
{
    for (const SetupFlag& f : setupFlags()) {
        // Rows are tried in table order and the first match is returned. "supplynoprice" finds the
        // SupplyNoPrice row, while "ZeroSupply" finds its own row, though both set the same
        // member.
        if (QString::fromLatin1(f.column).compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

} // namespace department
