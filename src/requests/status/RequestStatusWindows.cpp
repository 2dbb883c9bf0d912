/*
 * Fills the department callback slots with code that opens the request master, request file and
 * request search. Each callback copies its inputs into a new or shared form or search object and
 * shows forms modally. It returns nullopt when the user's choice is not valid, and otherwise the
 * chosen values. Each call assigns the slots again, replacing whatever they held.
 */
#include "RequestStatusWindows.h"

#include "clsRequestSearch.h"
#include "frmRequestFile.h"
#include "frmRequestMaster.h"

#include <department/PatientResultPicker.h>
#include <department/RequestStatusSlots.h>

namespace requests::status {

namespace ui = platform::ui;

void installRequestStatusWindows()
{
    auto& windows = department::resultPickerWindows();
    windows.showRequestMaster =
        [](const std::optional<QString>& searchCriteria,
           const QString& title) -> std::optional<department::RequestMasterChoice> {
        frmRequestMaster& w = ui::form<frmRequestMaster>();
        // Without criteria, the form keeps its own SearchCriteria.
        if (searchCriteria)
            w.SearchCriteria = *searchCriteria;
        w.setCaption(title);
        // The form is shown modally, and Valid and the results are read once it closes.
        w.Show(ui::vbModal);
        if (!w.Valid)
            return std::nullopt;
        return department::RequestMasterChoice{w.ResultCode, w.RecordName, w.RadCode};
    };
    windows.showRequestFile =
        [](const department::RequestFileRequest& request) -> std::optional<QString> {
        frmRequestFile& w = ui::form<frmRequestFile>();
        w.HospNum = request.HospNum;
        w.PatientName = request.PatientName;
        w.Show(ui::vbModal);
        if (!w.Valid)
            return std::nullopt;
        return w.ResultCode;
    };
    department::requestStatusSlots().validateRequest =
        [](const QString& revenueId,
           const QString& requestNum) -> std::optional<department::SearchedRequest> {
        // A fresh search object is used on each call; the request's fields are read only after
        // Validate succeeds.
        clsRequestSearch search;
        search.RevenueID = revenueId;
        if (!search.Validate(requestNum))
            return std::nullopt;
        return department::SearchedRequest{search.RequestNum(), search.RefNum(),   search.HospNum(),
                                           search.IdNum(),      search.examid(),   search.Exam(),
                                           search.SectionID(),  search.DoctorID(), search.Status(),
                                           search.TransDate(),  search.TransTime()};
    };
}

} // namespace requests::status
