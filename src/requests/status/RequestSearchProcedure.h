#pragma once

#include <QString>

namespace requests::status {

// A search procedure of a department's requests, called with (search type or mode, RevenueID,
// text): spRadio_SearchRequest, spRadio_SearchRequestFileNum or
// spRadio_SearchRequestCancel_New. Every value is bound, never pasted into the call.
struct RequestSearchProcedure {
    QString database;
    QString name;

    bool isEmpty() const { return name.isEmpty(); }
};

// The pick list's search: the procedure and the department it searches in.
struct RequestListQuery {
    RequestSearchProcedure procedure;
    QString revenueId;
};

} // namespace requests::status
