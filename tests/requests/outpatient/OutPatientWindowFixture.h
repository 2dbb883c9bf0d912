#pragma once

#include <requests/outpatient/frmOutPatient.h>

#include <db/Connection.h>
#include <films/frmFilms.h>
#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <hospital/DemoData.h>
#include <support/requests/RequestWindowFixture.h>
#include <support/ui/Drive.h>

#include <functional>

namespace requests::outpatient::tests {

using namespace platform::ui;
using namespace platform::ui::tests;

// The out-patient window of the counter clerk, in the X-ray department of the demo hospital, for
// the out-patient Miguel Castro (visit OP000203B, hospital number H000005), who has no chest X-ray
// charged yet.
class frmOutPatientTest : public shared::tests::RequestWindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        setUpRequestWindow("XR");
        slipBefore = counter();
    }

    qlonglong counter() { return conn().query("SELECT CSlip FROM DEDUVUROZ..tbXROpd").integer(0); }
    QString slip(qlonglong n) { return QString("C%1X").arg(n); }

    // Opens the window as the main window's command does, for Miguel Castro or another
    // out-patient of the demo.
    frmOutPatient& open(const QString& idNum = "OP000203B", const QString& hospNum = "H000005",
                        const QString& last = "Castro", const QString& first = "Miguel",
                        const QString& middle = "Ong")
    {
        frmOutPatient& w = form<frmOutPatient>();
        w.IdNum = idNum;
        w.HospNum = hospNum;
        w.txtHospNo.setText(hospNum);
        w.txtOPDNo.setText(idNum);
        w.txtSname.setText(last);
        w.txtFname.setText(first);
        w.txtMname.setText(middle);
        w.txtAccountNum.setText(hospNum);
        w.Show();
        return w;
    }
    // The demo's fund patient, Patricia O`Brien, whose X-ray fund has 1,250.00 left.
    frmOutPatient& openFundPatient()
    {
        return open("OP000204B", "H000006", "O`Brien", "Patricia", "Lee");
    }
    // Confirms what the current cell's editor holds with Enter, after typing `text` over it.
    void enter(frmOutPatient& w, const QString& text)
    {
        if (!text.isNull()) {
            w.txtEntry.setText(QString());
            type(w.txtEntry, text);
        }
        pressKey(w.txtEntry, vbKeyReturn);
    }
    // Department, code, and Enter on price and quantity: the line is done and the cursor stands
    // on the film button of an exam that takes films, which counts the line's films in the
    // films window (`films`; by default it is cancelled) and passes on to the next line.
    void examLine(frmOutPatient& w, const char* code,
                  std::function<void(films::frmFilms&)> films = {})
    {
        enter(w, "XR");
        enter(w, code);
        enter(w, QString()); // price
        enter(w, QString()); // quantity
        ASSERT_TRUE(w.cmdFilm.Visible());
        if (!films)
            films = [](films::frmFilms& f) { click(f.cmdClose); };
        host.expectModal<films::frmFilms>(std::move(films));
        click(w.cmdFilm);
    }
    void twoExamsAndAGauze(frmOutPatient& w)
    {
        examLine(w, "XR001");
        examLine(w, "XR002");
        enter(w, "cs");
        enter(w, "10001");
    }
    void setDoctor(frmOutPatient& w)
    {
        w.txtDoctorID.setText("D003");
        w.txtDoctor.setText("Mendoza, Ramon Tan");
    }
    QStringList row(frmOutPatient& w, int r)
    {
        QStringList cells;
        for (int col :
             {frmOutPatient::colDepartment, frmOutPatient::colCode, frmOutPatient::colExam,
              frmOutPatient::colPrice, frmOutPatient::colQuantity, frmOutPatient::colAmount})
            cells << w.grdTable.TextMatrix(r, col);
        return cells;
    }

    qlonglong slipBefore = 0;
};

} // namespace requests::outpatient::tests
