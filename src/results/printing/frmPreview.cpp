/*
 * Runs the print preview window: one page image at a time is shown in a framed, scrollable area,
 * with margin guides and a shadow. The print fills the window by calling SizePreview, then AddPage
 * for each extra page, then drawing on each pageSurface; Form_Activate shows page 1 and sets the
 * slider's range to the tab count. The slider, the arrow buttons and the tabs are kept on the same
 * page number. The zoom list, the keys and the toolbar all change ZoomPercent, and PictureShow and
 * Layout resize the page image and place everything around it. A deactivation unloads the window
 * unless m_printing marks a print in progress.
 */
#include "frmPreview.h"

#include <platform/ui/ControlMap.h>
#include <platform/ui/Screen.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>

#include <QPainter>

#include <algorithm>

namespace results::printing {

RIS_WINDOW_CLASS(frmPreview);

namespace {

// Where the dotted margin guides stand at 100 %, inwards from the page's edges.
constexpr int kGuideLeft = 320, kGuideRight = 560, kGuideTop = 440, kGuideBottom = 600;
constexpr ui::OleColor kGuideColor = 0x404040;

QImage dottedLine(bool vertical, int lengthPixels)
{
    QImage img(vertical ? QSize(1, std::max(1, lengthPixels)) : QSize(std::max(1, lengthPixels), 1),
               QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int i = 0; i < lengthPixels; i += 3)
        img.setPixel(vertical ? 0 : i, vertical ? i : 0, qRgb(0x40, 0x40, 0x40));
    return img;
}

} // namespace

frmPreview::frmPreview()
{
    // Nothing on the window names these for assistive tools; the slider and the arrows beside
    // it turn the pages.
    cboPercent.widget()->setAccessibleName(QStringLiteral("Zoom"));
    Slider1.widget()->setAccessibleName(QStringLiteral("Page"));
    const std::pair<ui::CommandButton*, const char*> arrows[] = {{&cmdStart, "First page"},
                                                                 {&cmdPrevious, "Previous page"},
                                                                 {&cmdNext, "Next page"},
                                                                 {&cmdEnd, "Last page"}};
    for (const auto& [arrow, name] : arrows)
        arrow->widget()->setAccessibleName(QLatin1String(name));
    vscPreview.widget()->setAccessibleName(QStringLiteral("Scroll up and down"));
    hscPreview.widget()->setAccessibleName(QStringLiteral("Scroll left and right"));
    setCaption(QStringLiteral("Print Result"));
    setKeyPreview(true);
    // Positions are in twips, relative to the toolbar; index 0 prints, 1 zooms in and 2 zooms out.
    btnPreview.add(0, &picToolbar, "&Print", {60, 60, 1150, 450});
    btnPreview.add(1, &picToolbar, "Zoom &In", {1240, 60, 1150, 450});
    btnPreview.add(2, &picToolbar, "Zoom &Out", {2420, 60, 1150, 450});
    // Two vertical and two horizontal margin guides; Layout gives them their real positions and
    // their dotted pictures.
    picV1.add(0, &picParent, {0, 0, 15, 1000});
    picV1.add(1, &picParent, {0, 0, 15, 1000});
    picH.add(0, &picParent, {0, 0, 1000, 15});
    picH.add(1, &picParent, {0, 0, 1000, 15});
    for (int i = 0; i < 2; ++i) {
        picV1(i).setBorderStyle(0);
        picH(i).setBorderStyle(0);
    }
    picParent.setBorderStyle(1);
    picPageNum.setBorderStyle(1);
    imgCorner.setBorderStyle(0);
    picChild.setStretch(true);
    picture1.setBackColor(ui::vbButtonShadow);
    Label1.setBackColor(ui::vbButtonShadow);
    Label2.setAlignment(ui::vbCenter);
    vscPreview.setSmallChange(500);
    vscPreview.setLargeChange(2000);
    hscPreview.setSmallChange(500);
    hscPreview.setLargeChange(2000);
    // Page 1's tab always exists. AddPage adds tabs from page 2 on, and Form_Unload removes every
    // tab but this one.
    tabPreview.Add(QStringLiteral("Page1"), QStringLiteral("Page 1"));
    ui::nameControls({RIS_NAMED(btnPreview), RIS_NAMED(cboPercent), RIS_NAMED(cmdClose),
                      RIS_NAMED(cmdStart), RIS_NAMED(cmdPrevious), RIS_NAMED(cmdNext),
                      RIS_NAMED(cmdEnd), RIS_NAMED(Slider1), RIS_NAMED(tabPreview),
                      RIS_NAMED(Label2), RIS_NAMED(vscPreview), RIS_NAMED(hscPreview),
                      RIS_NAMED(imgCorner), RIS_NAMED(picChild)});

    btnPreview.Click = [this](int Index) { btnPreview_Click(Index); };
    cboPercent.Click = [this] { cboPercent_Click(); };
    cmdClose.Click = [this] { Unload(); };
    // These buttons only move the slider; Slider1_Change then selects the tab and updates the
    // arrows.
    cmdStart.Click = [this] { Slider1.setValue(1); };
    cmdPrevious.Click = [this] {
        if (Slider1.Value() > 1)
            Slider1.setValue(Slider1.Value() - 1);
    };
    cmdNext.Click = [this] {
        if (Slider1.Value() < Slider1.Max())
            Slider1.setValue(Slider1.Value() + 1);
    };
    cmdEnd.Click = [this] { Slider1.setValue(Slider1.Max()); };
    Slider1.Change = [this] { Slider1_Change(); };
    Slider1.Scroll = [this] { Slider1_Change(); };
    tabPreview.Click = [this] { tabPreview_Click(); };
    vscPreview.Change = [this] { scrolled(); };
    vscPreview.Scroll = [this] { scrolled(); };
    hscPreview.Change = [this] { scrolled(); };
    hscPreview.Scroll = [this] { scrolled(); };
}

void frmPreview::Form_Load()
{
    Move(0, 0, ui::Screen.Width(), ui::Screen.Height());
    // m_loading stops cboPercent_Click from reading the zoom while FillZoomList selects "100%".
    m_loading = true;
    picPreview.clear();
    // One blank page, so pageSurface and showPage always have a page 1 to use.
    picPreview.append(QImage());
    FillZoomList();
    ZoomPercent = 100;
    setWindowState(ui::vbMaximized);
    m_loading = false;
    Slider1.setMin(1);
    Slider1.setMax(1);
    Slider1.setValue(1);
}

void frmPreview::FillZoomList()
{
    cboPercent.Clear();
    // 18 entries, from 200% at index 0 down to 30% at index 17; a lower index means a larger zoom.
    for (int n = 200; n >= 30; n -= 10)
        cboPercent.AddItem(QString::number(n) + QLatin1Char('%'));
    cboPercent.setListIndex(cboPercent.findString(QStringLiteral("100%")));
}

void frmPreview::SizePreview(int lWidth, int lHeight)
{
    touch();
    m_pageWidth = lWidth;
    m_pageHeight = lHeight;
    // Earlier drawings are dropped, because they were made for another page size.
    for (QImage& page : picPreview)
        page = QImage();
    picChild.Move(0, 0, lWidth, lHeight);
    Layout();
}

void frmPreview::AddPage(int PageNumber)
{
    touch();
    if (PageNumber < 2)
        return;
    // Missing pages up to PageNumber are added blank, so pages are counted from 1 without gaps.
    while (picPreview.size() < PageNumber)
        picPreview.append(QImage());
    tabPreview.Add(QStringLiteral("Page%1").arg(PageNumber),
                   QStringLiteral("Page %1").arg(PageNumber));
}

QImage& frmPreview::pageSurface(int page)
{
    touch();
    // Out-of-range page numbers are clamped, e.g. 0 gives page 1 and 5 with 3 pages gives page 3.
    // This needs at least one page, as Form_Load leaves.
    return picPreview[std::clamp(page, 1, int(picPreview.size())) - 1];
}

void frmPreview::Form_Activate()
{
    showPage(1);
    // The slider's range comes from the tab count, so pages added with AddPage before activation
    // are counted.
    Slider1.setMax(std::max(1, tabPreview.Count()));
    Slider1_Change();
}

void frmPreview::Form_Deactivate()
{
    // Another window of the program became active: the preview closes.
    if (!m_printing)
        Unload();
}

void frmPreview::Form_Unload(int&)
{
    // Removing from the last tab down leaves only the constructor's "Page 1" for the next preview.
    while (tabPreview.Count() > 1)
        tabPreview.Remove(tabPreview.Count());
    picPreview.clear();
}

void frmPreview::showPage(int page)
{
    // Page numbers outside 1..pageCount are ignored, and the shown picture stays as it was.
    if (page < 1 || page > picPreview.size())
        return;
    picChild.setPicture(ui::Picture(picPreview[page - 1]));
    PictureShow();
}

void frmPreview::PictureShow()
{
    {
        ui::WaitCursor busy;
        // The page size in twips is scaled by the zoom, e.g. a width of 11906 at 150% gives 17859.
        picChild.setHeight(m_pageHeight * ZoomPercent / 100);
        picChild.setWidth(m_pageWidth * ZoomPercent / 100);
        SetScrollBars();
        CenterPage();
    }
    Layout();
}

// A bar appears only when the page is larger than the frame. Its maximum is the overflow beyond
// the frame less the other bar, e.g. a page 16838 high in a frame with a scale height of 7900 and
// a 255-high horizontal bar gives 16838 − 7645 = 9193.
void frmPreview::SetScrollBars()
{
    const int innerW = picParent.ScaleWidth() - vscPreview.Width();
    const int innerH = picParent.ScaleHeight() - hscPreview.Height();
    if (picChild.Height() > picParent.ScaleHeight()) {
        vscPreview.setVisible(true);
        vscPreview.setMin(0);
        vscPreview.setMax(picChild.Height() - innerH);
        vscPreview.setLargeChange(std::max(1, picChild.Height() - picParent.Height()));
    } else {
        vscPreview.setVisible(false);
    }
    if (picChild.Width() > picParent.ScaleWidth()) {
        hscPreview.setVisible(true);
        hscPreview.setMin(0);
        hscPreview.setMax(picChild.Width() - innerW);
        hscPreview.setLargeChange(std::max(1, picChild.Width() - innerW));
    } else {
        hscPreview.setVisible(false);
    }
    // The corner square fills the gap where the two bars meet, and it shows whenever the
    // horizontal bar does.
    imgCorner.setVisible(hscPreview.Visible());
}

void frmPreview::CenterPage()
{
    const int frameW = picParent.ScaleWidth();
    const int frameH = picParent.ScaleHeight();
    // A narrower page is centred horizontally, e.g. 11800 / 2 − 5953 / 2 = 2924. A page is centred
    // vertically only when at least 200 twips remain free; otherwise it starts at the top.
    m_viewLeft = picChild.Width() > frameW ? 0 : frameW / 2 - picChild.Width() / 2;
    m_viewTop = frameH - 200 >= picChild.Height() ? frameH / 2 - picChild.Height() / 2 : 0;
    // A hidden bar's value is ignored, so a page that fits never moves because of an old scroll
    // position.
    const int left = m_viewLeft - (hscPreview.Visible() ? hscPreview.Value() : 0);
    const int top = m_viewTop - (vscPreview.Visible() ? vscPreview.Value() : 0);
    picChild.Move(left, top);
    const double z = ZoomPercent / 100.0;
    // The right and bottom shadow strips follow the page and scale with the zoom.
    picture1.Move(left + picChild.Width() - 20, top + int(80 * z), int(120 * z), picChild.Height());
    Label1.Move(left + int(80 * z), top + picChild.Height(), picChild.Width(), int(90 * z));
}

void frmPreview::Layout()
{
    CenterPage();
    // The page is still positioned when the window is minimised; the other controls keep their
    // places.
    if (WindowState() == ui::vbMinimized)
        return;
    const int innerW = ScaleWidth(), innerH = ScaleHeight();
    // Every width and height has a floor, so a small client area never gives a zero or negative
    // size.
    picToolbar.Move(80, 40, std::max(1000, innerW - 100));
    cmdClose.setLeft(picToolbar.Width() - 980);
    tabPreview.Move(80, innerH - tabPreview.Height() - 450, std::max(1000, innerW - 120));
    picParent.Move(80, picToolbar.Height() + 100, std::max(1000, innerW - 120),
                   std::max(1000, innerH - tabPreview.Height() - picToolbar.Height() - 550));
    vscPreview.Move(picParent.ScaleWidth() - vscPreview.Width(), 20, vscPreview.Width(),
                    std::max(300, picParent.ScaleHeight() - hscPreview.Height()));
    hscPreview.Move(20, picParent.ScaleHeight() - hscPreview.Height(),
                    std::max(300, picParent.ScaleWidth() - vscPreview.Width()));
    imgCorner.Move(vscPreview.Left(), hscPreview.Top());
    // The page is placed in the frame as it now stands.
    SetScrollBars();
    CenterPage();
    const double z = ZoomPercent / 100.0;
    const int left = picChild.Left(), top = picChild.Top();
    const int w = picChild.Width(), h = picChild.Height();
    // The guides stand at fixed twip distances from the page edges, scaled by the zoom. Index 1 is
    // the left guide and index 0 the right guide.
    picV1(0).Move(left + w - int(kGuideRight * z), top, 15, h);
    picV1(1).Move(left + int(kGuideLeft * z), top, 15, h);
    picH(0).Move(left + 10, top + int(kGuideTop * z), std::max(15, w - 20), 15);
    picH(1).Move(left + 10, top + h - int(kGuideBottom * z), std::max(15, w - 20), 15);
    for (int i = 0; i < 2; ++i) {
        // Lengths are turned from twips into pixels (15 twips each), and dottedLine sets every
        // third pixel.
        picV1(i).setPicture(ui::Picture(dottedLine(true, h / 15)));
        picH(i).setPicture(ui::Picture(dottedLine(false, (w - 20) / 15)));
    }
    picPageNum.Move(left + w / 2 - picPageNum.Width() / 2, std::max(top, 0) + 100);
}

void frmPreview::Form_Resize()
{
    if (WindowState() != ui::vbMinimized) {
        // The window is kept at least 12000 × 8000 twips, unless it is minimised.
        if (Width() < 12000)
            setWidth(12000);
        if (Height() < 8000)
            setHeight(8000);
    }
    SetScrollBars();
    Layout();
}

void frmPreview::scrolled()
{
    // CenterPage moves the page by the new scroll values, and Layout then moves the guides and
    // page number with it.
    CenterPage();
    Layout();
}

void frmPreview::cboPercent_Click()
{
    // The scroll bars go back to the top left so the newly sized page starts in view. The text
    // "150%" loses its last character and becomes 150.
    if (!m_loading) {
        vscPreview.setValue(0);
        hscPreview.setValue(0);
        QString text = cboPercent.Text();
        text.chop(1);
        ZoomPercent = text.toInt();
        PictureShow();
    }
    Layout();
}

void frmPreview::ZoomIn()
{
    // Index 0 is 200%, so zooming in stops there; zooming out stops at the last entry, 30%.
    if (cboPercent.ListIndex() > 0) {
        ZoomPercent += 10;
        cboPercent.setListIndex(cboPercent.ListIndex() - 1);
    }
}

void frmPreview::ZoomOut()
{
    if (cboPercent.ListIndex() < cboPercent.ListCount() - 1) {
        ZoomPercent -= 10;
        cboPercent.setListIndex(cboPercent.ListIndex() + 1);
    }
}

void frmPreview::Slider1_Change()
{
    const int page = Slider1.Value();
    // The tab is selected only when it differs, which keeps the tab and the slider from driving
    // each other in turn.
    if (tabPreview.SelectedItem() != page) {
        tabPreview.setSelectedItem(page);
        CenterPage();
    }
    Label2.setCaption(QStringLiteral("Page %1 of %2").arg(page).arg(Slider1.Max()));
    // With a single page, the slider and all four arrows are disabled.
    const bool single = Slider1.Max() <= 1;
    Slider1.setEnabled(!single);
    cmdStart.setEnabled(!single && page > 1);
    cmdPrevious.setEnabled(!single && page > 1);
    cmdNext.setEnabled(!single && page < Slider1.Max());
    cmdEnd.setEnabled(!single && page < Slider1.Max());
}

void frmPreview::tabPreview_Click()
{
    Layout();
    // Each page change starts at the top left of the page.
    vscPreview.setValue(0);
    hscPreview.setValue(0);
    const int page = tabPreview.SelectedItem();
    if (Slider1.Value() != page)
        Slider1.setValue(page);
    showPage(page);
}

void frmPreview::Form_KeyDown(int& KeyCode, int)
{
    // Keys handled here are consumed by setting KeyCode to 0; any other key returns with KeyCode
    // unchanged.
    switch (KeyCode) {
    case ui::vbKeyEscape:
        Unload();
        break;
    case ui::vbKeyAdd:
        ZoomIn();
        CenterPage();
        break;
    case ui::vbKeySubtract:
        ZoomOut();
        CenterPage();
        break;
    // Page Up and Page Down jump to the top and the bottom of the page, not one screen at a time.
    case ui::vbKeyPageUp:
        if (vscPreview.Visible())
            vscPreview.setValue(vscPreview.Min());
        break;
    case ui::vbKeyPageDown:
        if (vscPreview.Visible())
            vscPreview.setValue(vscPreview.Max());
        break;
    default:
        return;
    }
    KeyCode = 0;
}

void frmPreview::btnPreview_Click(int Index)
{
    switch (Index) {
    case 0: {
        // m_printing stops Form_Deactivate from unloading the window while printAndRelease runs.
        // The preview closes only when the print succeeded; otherwise it stays open.
        m_printing = true;
        const PrintOutcome outcome = printAndRelease(Request, PrintMode);
        m_printing = false;
        if (outcome == PrintOutcome::Printed)
            Unload();
        break;
    }
    case 1:
        ZoomIn();
        break;
    case 2:
        ZoomOut();
        break;
    default:
        break;
    }
}

} // namespace results::printing
