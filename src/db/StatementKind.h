#pragma once

#include <QStringView>

namespace db {

// Whether one statement in the layer's notation only reads, judged from its words outside
// literals, quoted names and comments: it begins with SELECT, VALUES, TABLE, SHOW or WITH (after
// any opening parentheses) and names none of INSERT, UPDATE, DELETE, MERGE, INTO, nextval or
// setval (SELECT ... FOR UPDATE counts as writing: it locks rows). The functions a read calls
// are taken to read only, as the hospital's functions do.
bool readsOnly(QStringView sql);

} // namespace db
