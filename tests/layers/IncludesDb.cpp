// Compiles only where db is a declared dependency (see CMakeLists.txt beside it).
#include <platform/runtime/Strings.h>
#include <db/Connection.h>
