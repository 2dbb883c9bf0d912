#pragma once

#include <department/DepartmentContext.h>
#include <department/SiteRecord.h>
#include <hospital/DemoData.h>
#include <shared/LoginSession.h>
#include <platform/controls/FlexGrid.h>
#include <support/program/WindowFixture.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTableView>

// A logged-in technologist working in the demo's X-ray department (group type 2, films 1 to 3:
// "8 X 10", "10 X 12", "14 X 17"), with the look-up component and the master-file picker the
// start-up would have made.
class FilmWindowFixture : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInToDepartment(hospital::demo::TechnologistCode, "XR", true);
        makeLookupComponents();
    }
    // Starts this run's activity log (its log-in row); activity() reads what was appended.
    void startActivityLog()
    {
        shared::loginSession().LogSequence =
            conn()
                .call("DEDUVUROZ", "SP_Deduvuroz_UserLogin",
                      {"", hospital::demo::TechnologistCode, "", "", ""})
                .integer(0);
    }
    QString activity()
    {
        return conn()
            .query("SELECT Remarks FROM DEDUVUROZ..tbDeduvuroz_UserLogin WHERE LogSequence = ?",
                   {shared::loginSession().LogSequence})
            .text(0);
    }
    // A person's click on a cell of the grid: the press and the release over the cell, as the
    // mouse makes them (a click made by code would not move the current cell first).
    static void clickCell(platform::ui::FlexGrid& grid, int row, int col)
    {
        QTableView* view = grid.view();
        const QPoint at =
            view->visualRect(view->model()->index(row - grid.FixedRows(), col)).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(view->viewport(), &event);
        }
    }
    // Runs the test's steps at another site.
    void atSite(const char* site) { department::siteRecord().SiteCode = site; }
    // One value of the request's film row (DEDUVUROZ..tbRadioRequestFilms) of the X-ray section.
    QVariant filmDetail(const char* column, const QString& requestNum)
    {
        db::Recordset row =
            conn().query(QStringLiteral("SELECT %1 FROM DEDUVUROZ..tbRadioRequestFilms "
                                        "WHERE RevenueID = 'XR' AND RequestNum = ?")
                             .arg(QLatin1String(column)),
                         {requestNum});
        return row.Eof() ? QVariant() : row.value(0);
    }
    // The films used of the request's line in the X-ray section, slots 1 to 8.
    QList<int> filmsUsed(const QString& requestNum)
    {
        db::Recordset row = conn().query(
            QStringLiteral("SELECT Film1, Film2, Film3, Film4, Film5, Film6, Film7, Film8 "
                           "FROM DEDUVUROZ..tbDeduvurozRequests "
                           "WHERE RevenueID = 'XR' AND RequestNum = ?"),
            {requestNum});
        QList<int> counts;
        for (int slot = 0; slot < 8; ++slot)
            counts << int(row.number(slot));
        return counts;
    }
};
