#pragma once

#include <db/Connection.h>

#include <QString>
#include <QStringList>

#include <functional>

namespace hospital::tests {

// The second workstation that a DemoWorkstationsTest starts twice at once, as it is started:
//   <program> <where> <schema prefix or -> <count> [arguments...]
// on the hospital database at <where>, which it opens with the stand-ins.
struct Workstation {
    db::Connection& conn;
    int count = 0;         // how many saves to make
    QStringList arguments; // what follows the count
    QString name;          // this process's id, which tells its rows from the other's
};

// One save: writes what the workstation saves and answers the number it was saved under.
using WorkstationSave = std::function<QString()>;

// The whole program of a second workstation: opens the database, asks `prepare` for its save
// (writing first any rows of its own), makes the save `count` times and prints each number on a
// line of its own. Exits with 2 when fewer than `arguments` arguments follow the count, with 1
// after writing the error on standard error when anything fails, and with 0 otherwise.
int workstationMain(int argc, char** argv, int arguments,
                    const std::function<WorkstationSave(Workstation&)>& prepare);

} // namespace hospital::tests
