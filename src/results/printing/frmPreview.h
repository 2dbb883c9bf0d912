#pragma once

#include "ResultPrintService.h"

#include <platform/controls/SSTab.h>
#include <platform/ui/ComboBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Image.h>
#include <platform/ui/Label.h>
#include <platform/ui/PictureBox.h>
#include <platform/ui/ScrollBar.h>

#include <QImage>
#include <QList>

namespace results::printing {

namespace ui = platform::ui;

// The print preview: the pages of one laid-out result, one at a time, with zoom, scrolling and
// page changes, and "&Print", which prints the result again through the print service and
// releases a verified one. One window for the program; it closes as soon as another window of
// the program becomes active, so every preview starts afresh with one page at 100 %.
class frmPreview : public ui::Form {
public:
    frmPreview();

    // The request the preview shows, handed over by the print; only "&Print" reads it.
    PreviewRequest Request;
    // The print mode the request was previewed in; "&Print" prints again in it.
    int PrintMode = 3;

    // Sizes every page surface to the printer page (twips).
    void SizePreview(int lWidth, int lHeight);
    // Adds page PageNumber (2 and up, in order) and its tab; below 2 nothing happens.
    void AddPage(int PageNumber);
    // Page n's surface (1 first), to draw the page on once.
    QImage& pageSurface(int page);
    int pageCount() const { return int(picPreview.size()); }
    // Shows the current page at the current zoom.
    void PictureShow();

    int ZoomPercent = 100;

    ui::PictureBox picToolbar{this, {80, 40, 12000, 600}};
    ui::ControlArray<ui::CommandButton> btnPreview{this};
    ui::ComboBox cboPercent{&picToolbar, {3900, 120, 1100, 315}, 2};
    ui::CommandButton cmdStart{&picToolbar, "|<", {5200, 60, 450, 450}};
    ui::CommandButton cmdPrevious{&picToolbar, "<", {5680, 60, 450, 450}};
    ui::ScrollBar Slider1{&picToolbar, {6160, 120, 2400, 315}, Qt::Horizontal};
    ui::CommandButton cmdNext{&picToolbar, ">", {8590, 60, 450, 450}};
    ui::CommandButton cmdEnd{&picToolbar, ">|", {9070, 60, 450, 450}};
    ui::CommandButton cmdClose{&picToolbar, "&Close", {11020, 60, 900, 450}};

    ui::PictureBox picParent{this, {80, 740, 12000, 8000}};
    ui::Image picChild{&picParent, {0, 0, 11906, 16838}};
    ui::Label picture1{&picParent, "", {0, 0, 120, 100}}; // right shadow
    ui::Label Label1{&picParent, "", {0, 0, 100, 90}};    // bottom shadow
    ui::ControlArray<ui::PictureBox> picV1{this};         // 1 left, 0 right margin guide
    ui::ControlArray<ui::PictureBox> picH{this};          // 0 top, 1 bottom margin guide
    ui::PictureBox picPageNum{&picParent, {0, 100, 1800, 300}};
    ui::Label Label2{&picPageNum, "Page 1 of 1", {0, 30, 1800, 240}};
    ui::ScrollBar vscPreview{&picParent, {11700, 0, 255, 7700}, Qt::Vertical};
    ui::ScrollBar hscPreview{&picParent, {0, 7700, 11700, 255}, Qt::Horizontal};
    ui::PictureBox imgCorner{&picParent, {11700, 7700, 255, 255}};
    ui::TabStrip tabPreview{this, {80, 8800, 12000, 360}};

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(int& Cancel) override;
    void Form_Resize() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

private:
    void FillZoomList();
    void ZoomIn();
    void ZoomOut();
    void SetScrollBars();
    void CenterPage();
    void Layout();
    void btnPreview_Click(int Index);
    void cboPercent_Click();
    void Slider1_Change();
    void tabPreview_Click();
    void scrolled();
    void showPage(int page);

    QList<QImage> picPreview; // page n is element n - 1
    int m_pageWidth = 11906, m_pageHeight = 16838;
    int m_viewLeft = 0, m_viewTop = 0; // where CenterPage put the page view
    bool m_loading = false;
    bool m_printing = false;
};

} // namespace results::printing
