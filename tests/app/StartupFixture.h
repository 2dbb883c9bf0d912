#pragma once

#include <shared/HospitalComponents.h>
#include <app/frmMain.h>
#include <components/Registry.h>
#include <components/UserComponent.h>
#include <components/frmSecondLogin.h>
#include <components/frmUserLogin.h>
#include <department/CommandMap.h>
#include <department/DepartmentContext.h>
#include <department/DepartmentQueries.h>
#include <hospital/DemoData.h>
#include <hospital/Schema.h>
#include <hospital/StandIns.h>
#include <platform/runtime/Constants.h>
#include <platform/settings/Settings.h>
#include <platform/system/IdleTime.h>
#include <platform/system/ProgramFolder.h>
#include <security/ActingUser.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <support/ui/Drive.h>
#include <support/program/WindowFixture.h>
#include <support/ui/ScriptedHost.h>

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <functional>

using namespace platform::ui;
using namespace platform::ui::tests;
using app::frmMain;
using components::frmUserLogin;
using shared::prog;

namespace app::tests {

const QString kTitle = QStringLiteral("Raraderizi Vozevuv Uderav");

// The start-up as a person goes through it, on the window fixture (a copy of the demo hospital
// file and a settings store of each test's own), with the program's version 6.2.408.
class StartupTest : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        m_previousVersion = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationVersion(QStringLiteral("6.2.408"));
        m_path = databasePath();
    }
    void TearDown() override
    {
        platform::system::setIdleSource({});
        WindowFixture::TearDown();
        QCoreApplication::setApplicationVersion(m_previousVersion);
    }

    // Runs statements on the test's hospital file before or after the program has it.
    void onFile(const std::function<void(db::Connection&)>& work) { onDatabase(work); }
    void setFeature(int id, const QString& value)
    {
        onFile([&](db::Connection& c) {
            c.execute("UPDATE DEDUVUROZ..tbrissettings SET SettingValue = ? WHERE SettingID = ?",
                      {value, id});
        });
    }
    qlonglong scalar(const QString& sql)
    {
        qlonglong value = 0;
        onFile([&](db::Connection& c) { value = c.query(sql).integer(0); });
        return value;
    }

    // The log-in dialog filled in and confirmed with Enter; `first` runs while it is up,
    // before anything is typed.
    void expectLogIn(const QString& code, const QString& password, std::function<void()> first = {})
    {
        host.expectModal<frmUserLogin>([this, code, password, first](frmUserLogin& w) {
            if (first)
                first();
            w.txtDatabase.setText(m_path);
            type(w.txtEmployeeCode, code);
            pressKey(w, vbKeyTab);
            type(w.txtPassword, password);
            pressKey(w, vbKeyReturn);
            EXPECT_FALSE(w.isLoaded()) << "the log-in was refused";
        });
    }
    void expectAdmin() { expectLogIn(hospital::demo::AdminCode, hospital::demo::AdminPassword); }

    // What the rights and the department want of a main-window command.
    static std::optional<bool> enabledByRights(const QString& control)
    {
        return department::commands().value("frmMain." + control).Enabled;
    }

    frmMain& startAsAdmin()
    {
        expectAdmin();
        frmMain& w = start();
        EXPECT_FALSE(w.ProgramEnded());
        return w;
    }
    // The workstation has had no input for `seconds`.
    static void setIdle(double seconds)
    {
        platform::system::setIdleSource([seconds] { return seconds; });
    }

    frmMain& start()
    {
        frmMain& w = form<frmMain>();
        w.EndProgram = [this] { ++m_ends; };
        w.Show();
        return w;
    }
    void expectEnded(frmMain& w)
    {
        EXPECT_TRUE(w.ProgramEnded());
        EXPECT_FALSE(w.isLoaded());
        EXPECT_EQ(m_ends, 1);
    }

    // Starts the next case of a table from a fresh program and a fresh copy of the database.
    void restart(bool first)
    {
        if (first)
            return;
        TearDown();
        m_ends = 0;
        SetUp();
    }

    // The run-time errors shown so far, one a line.
    std::string runTimeErrorsText() const
    {
        QStringList lines;
        for (const RunTimeError& e : host.runTimeErrors())
            lines << QString::number(e.number) + QLatin1Char(' ') + e.description;
        return lines.join(QLatin1Char('\n')).toStdString();
    }

    QString m_path;
    int m_ends = 0;

private:
    QString m_previousVersion;
};

} // namespace app::tests
