#pragma once

#include <pricing/ExamGrid.h>

namespace billing::assessment {

// Where each role sits in the assessment's item grid (29 columns).
constexpr pricing::ExamGridColumns assessmentGridColumns()
{
    return pricing::ExamGridColumns::Assessment();
}

} // namespace billing::assessment
