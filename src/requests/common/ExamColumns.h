#pragma once

#include <pricing/ExamGrid.h>

namespace requests::common {

// The exam grid's columns under the names the request windows use, placed where `Layout` (one of
// pricing::ExamGridColumns' layouts) puts them, so that a window and its pricing never disagree
// on a column. A window derives from it and adds the columns only it has.
template <pricing::ExamGridColumns Layout> struct ExamColumns {
    static constexpr pricing::ExamGridColumns Columns = Layout;

    enum Column : int {
        colDepartment = Layout.Department,
        colCode = Layout.Code,
        colExam = Layout.Exam,
        colPrice = Layout.Price,
        colQuantity = Layout.Quantity,
        colAmount = Layout.Amount,
        colClassification = Layout.Classification,
        colFilm = Layout.Film,
        colCanEdit = Layout.CanEdit,
        colRegular = Layout.Regular,
        colPortable = Layout.PortablePrice,
        colFirstFilm = Layout.FirstFilm,
        colFixRate = Layout.FixedRate,
        colLocation = Layout.Location,
        colInventoryCode = Layout.InventoryCode,
        colRowStat = Layout.RowStatFlag,
        colWardRequest = Layout.WardRequest,
        colReader = Layout.Reader,
        colReaderName = Layout.ReaderName,
        colReaderFee = Layout.ReaderFee,
        colPF = Layout.PF,
        colPFName = Layout.PFName,
        colPFFee = Layout.PFFee,
        colRoutine = Layout.Routine,
    };
};

} // namespace requests::common
