#pragma once

namespace hospital::standin {

// The statement that reads the highest case number stored in a department (one value: the
// department), from the end of the index of the case numbers (ixRequestsDeptCaseNum).
extern const char* const HighestCaseNumberSql;

} // namespace hospital::standin
