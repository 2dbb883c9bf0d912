#pragma once

#include <QString>

namespace platform::system {

// Makes a fatal signal (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL) write one line to the log
// file at `logPath` before the program ends: the time, the signal, the program and the stack
// at that moment, its frames separated by " | ", each as "file(symbol+offset) [address]" (the
// symbol's mangled name where the program exports its symbols). The program then ends by that
// signal, as it would have without the line, so its exit status stays the signal's.
//
// The file is opened now (made for the user alone when missing) and the handler allocates and
// opens nothing: it writes with write(2) what it prepared. The program installs it at
// start-up; a second call writes to the new file from then on. False when the file cannot be
// opened: a fatal signal then ends the program without a line.
bool installCrashLog(const QString& logPath);

} // namespace platform::system
