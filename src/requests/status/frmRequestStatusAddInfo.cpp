// The request status window's additional-information panel: what the request form tells the
// radiologist of the patient of the header (the CT request's clinical texts) and his contact
// number. Its link shows while the header holds a row.
#include "AdditionalInfo.h"
#include "frmRequestStatus.h"

#include <db/Errors.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <shared/Program.h>

namespace requests::status {

// Paints the title band and the three links, wires them and starts the panel hidden; Label12 hides
// the panel without saving, whereas lblCloseAddInfo saves first.
void frmRequestStatus::SetUpAddInfoPanel()
{
    Label10.setBackColor(0x800000);
    Label10.setForeColor(0xFFFFFF);
    for (ui::Label* link : {&lblOpenAddInfo, &lblCloseAddInfo, &Label12}) {
        link->setForeColor(0xFF0000);
        link->setFontUnderline(true);
    }
    lblOpenAddInfo.Click = [this] { lblOpenAddInfo_Click(); };
    lblCloseAddInfo.Click = [this] { lblCloseAddInfo_Click(); };
    Label12.Click = [this] { frmAddInfo.setVisible(false); };
    frmAddInfo.setVisible(false);
}

void frmRequestStatus::lblOpenAddInfo_Click()
{
    // The trimmed hospital number is used for the load and then kept in AddInfoHospNum, so the
    // later save goes to the same patient.
    const QString hospNum = lblHospnum.Caption().trimmed();
    AdditionalInfo info;
    try {
        // If the load throws, the error is shown and the text boxes, AddInfoHospNum and the panel
        // are all left as they were.
        info = loadAdditionalInfo(shared::prog().db(), lblAdmNo.Caption(), hospNum);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbCritical);
        return;
    }
    // AddInfoHospNum changes only after a successful load, so closing saves to the patient last
    // loaded even if the header has since changed.
    AddInfoHospNum = hospNum;
    txtMedia.setText(info.media);
    txtEKG.setText(info.ekg);
    txtOximeter.setText(info.oximeter);
    txtCreatinine.setText(info.creatinine);
    txtPrecaution.setText(info.precaution);
    txtParticular.setText(info.particular);
    txtRelevant.setText(info.relevant);
    txtContactNum.setText(info.contactNum);
    CentreOverGrid(frmAddInfo);
    Label10.setCaption(lblPatientName.Caption());
}

// Gathers the eight boxes into one AdditionalInfo and saves it under AddInfoHospNum; the panel
// hides only when the save succeeds, so after a failure the typed text stays for another try.
void frmRequestStatus::lblCloseAddInfo_Click()
{
    AdditionalInfo info;
    info.media = txtMedia.Text();
    info.creatinine = txtCreatinine.Text();
    info.ekg = txtEKG.Text();
    info.oximeter = txtOximeter.Text();
    info.particular = txtParticular.Text();
    info.relevant = txtRelevant.Text();
    info.precaution = txtPrecaution.Text();
    info.contactNum = txtContactNum.Text();
    try {
        saveAdditionalInfo(shared::prog().db(), AddInfoHospNum, info);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(db::saveFailureText(e), ui::vbCritical);

        return;
    }
    frmAddInfo.setVisible(false);
}

} // namespace requests::status
