/*
 * Chooses exams through the program's shared master-file picker. masterFilePicker fetches that
 * picker, sectionExamMode chooses the master file from the current department's revenue form, and
 * pickExam runs the search in that mode and reads the exam from the picker record that matches the
 * mode.
 */
#include "SectionExamPick.h"

#include <components/MasterFilePicker.h>
#include <department/DepartmentContext.h>
#include <platform/runtime/Error.h>
#include <shared/HospitalComponents.h>

namespace results::templates {

using Picker = components::MasterFilePicker;

Picker& masterFilePicker()
{
    auto& picker = shared::hospitalComponents().MasterFilePicker;
    // A missing picker becomes an error for the caller instead of a null dereference.
    if (!picker)
        throw platform::Error(platform::errnum::ObjectNotSet,
                              QStringLiteral("The master-file picker is not available."));
    return *picker;
}

long sectionExamMode(Picker& picker)
{
    const department::DepartmentContext& dept = department::departmentContext();
    const QString& form = dept.CurrentRevenueForm;
    if (form == u"XRAY")
        return Picker::XRayExams;
    if (form == u"CTSCAN")
        return Picker::CTExams;
    if (form == u"ULTRA")
        return Picker::UltraSoundExams;
    if (form == u"NUCLEAR")
        return Picker::NuclearExams;
    // Only the fallback mode needs a section, so only here is the picker's OtherSectionID set, to
    // the department's revenue ID; the four named forms leave it as it was.
    picker.OtherSectionID = dept.CurrentRevenueID;
    return Picker::OtherRevenues;
}

std::optional<PickedExam> pickExam(Picker& picker, const QString& text, long mode)
{
    // The picker gets a copy, so the caller's text stays as passed whatever SearchListing does
    // with its argument.
    QString typed = text;
    picker.SearchMode = true;
    if (!picker.SearchListing(typed, mode))
        return std::nullopt;
    // The other-revenue record is the default, used for OtherRevenues and for any mode not named
    // below.
    const components::RatedRecord* record = &picker.OtherRevenueRecord;
    if (mode == Picker::XRayExams)
        record = &picker.XRayExamRecord;
    else if (mode == Picker::CTExams)
        record = &picker.CTExamRecord;
    else if (mode == Picker::UltraSoundExams)
        record = &picker.UltraSoundRecord;
    else if (mode == Picker::NuclearExams)
        record = &picker.NuclearExamRecord;
    return PickedExam{record->ResultCode(), record->Name()};
}

} // namespace results::templates
