#pragma once

#include <pricing/ExamGrid.h>

namespace billing::assessment {

// Where each role sits in the assessment's item grid (29 columns): the exam's regular and
// portable prices, its class and open-price flag before the stock location, the film button and
// counts, the mark-ups, then the reader; no ward request, row STAT, PF, Routine, discount or net
// amount.
constexpr pricing::ExamGridColumns AssessmentGridColumns()
{
    pricing::ExamGridColumns c;
    c.Regular = 7;
    c.PortablePrice = 8;
    c.Classification = 9;
    c.CanEdit = 10;
    c.Location = 11;
    c.Film = 12;
    c.FirstFilm = 13;
    c.FixedRate = -1;
    c.InventoryCode = -1;
    c.Limit = 20;
    c.BeyondHours = 21;
    c.Company = 22;
    c.Stat = 23;
    c.ER = 24;
    c.Holiday = 25;
    c.RowStatFlag = -1;
    c.WardRequest = -1;
    c.Reader = 26;
    c.ReaderName = 27;
    c.ReaderFee = 28;
    c.PF = -1;
    c.PFName = -1;
    c.PFFee = -1;
    c.Routine = -1;
    return c;
}

} // namespace billing::assessment
