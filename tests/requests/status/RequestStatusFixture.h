#pragma once

#include <requests/status/RequestStatusList.h>
#include <requests/status/frmRequestStatus.h>
#include <support/requests/RequestWindowFixture.h>
#include <support/ui/Drive.h>

#include <gtest/gtest.h>

namespace requests::status::tests {

// The request status window of the X-ray section, listed as Search lists it.
class RequestStatusFixture : public shared::tests::RequestWindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        setUpRequestWindow("XR");
    }
    frmRequestStatus& listed()
    {
        frmRequestStatus& w = platform::ui::form<frmRequestStatus>();
        w.Show();
        platform::ui::tests::click(w.Command1);
        return w;
    }
    // Selects the row of the request as a click on it does.
    static int select(frmRequestStatus& w, const QString& requestNum)
    {
        for (int row = 1; row < w.grdRequest.Rows(); ++row) {
            if (w.grdRequest.TextMatrix(row, colRequestNum) == requestNum) {
                w.grdRequest.setRow(row);
                w.grdRequest.setRowSel(row);
                w.grdRequest_Click();
                return row;
            }
        }
        ADD_FAILURE() << "no row of " << requestNum.toStdString();
        return 0;
    }
};

} // namespace requests::status::tests
