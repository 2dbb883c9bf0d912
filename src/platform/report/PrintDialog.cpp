/*
 * Runs the modal print dialog. askPrinter creates and loads the form, offer fills the printer list
 * and the page range, and the modal Show returns once OK or Cancel unloads the form. Choosing a
 * printer looks its name up in print::Printers() and shows either the CUPS queue's problem or
 * "Ready"; PDF printers skip the queue check. OK checks the copies and, when Pages is chosen, the
 * range against the page count that offer kept, then stores the result in Choice before unloading.
 */
#include "PrintDialog.h"

#include <platform/print/CupsQueue.h>
#include <platform/print/Printer.h>
#include <platform/ui/Host.h>
#include <platform/ui/Screen.h>
#include <platform/ui/WindowClasses.h>

namespace platform::report {

RIS_WINDOW_CLASS(PrintDialog);

namespace {

// A whole number from `low` to `high`, or nothing.
std::optional<int> wholeNumber(const QString& text, int low, int high)
{
    // The text is trimmed first, so " 3 " gives 3. "3.5", "abc" and anything outside low..high
    // give nothing.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < low || n > high)
        return std::nullopt;
    return n;
}

} // namespace

PrintDialog::PrintDialog()
{
    setCaption(QStringLiteral("Print"));
    setBorderStyle(ui::vbFixedDialog);
    // The size is set first so that the second Move can centre the form using Width() and
    // Height().
    Move(0, 0, 6015, 3330);
    Move((ui::Screen.Width() - Width()) / 2, (ui::Screen.Height() - Height()) / 2);
    // All starts selected, and the showRange call at the end of the constructor disables the
    // from/to fields to match.
    optAll.setValue(true);
    txtCopies.setText(QStringLiteral("1"));
    cmdOK.setDefault(true);
    cmdCancel.setCancel(true);
    cboPrinter.Click = [this] { cboPrinter_Click(); };
    optAll.Click = [this] { showRange(); };
    optPages.Click = [this] { optPages_Click(); };
    cmdOK.Click = [this] { cmdOK_Click(); };
    cmdCancel.Click = [this] { Unload(); };
    showRange();
}

void PrintDialog::offer(const QString& chosen, int pageCount)
{
    // A count below 1 becomes 1 so the range is never empty: with 0 pages the fields read "1" to
    // "1".
    m_pageCount = std::max(1, pageCount);
    txtFrom.setText(QStringLiteral("1"));
    txtTo.setText(QString::number(m_pageCount));
    cboPrinter.Clear();
    // When `chosen` is not in the list, the first printer stays selected.
    int index = 0;
    for (const print::PrinterInfo& p : print::Printers()) {
        cboPrinter.AddItem(p.DeviceName);
        if (p.DeviceName == chosen)
            index = cboPrinter.NewIndex();
    }
    cboPrinter.setListIndex(index);
    cboPrinter_Click(); // the status of a printer chosen again
}

void PrintDialog::cboPrinter_Click()
{
    const int i = cboPrinter.ListIndex();
    if (i < 0) {
        lblStatus.setCaption(QString());
        return;
    }
    const QString name = cboPrinter.List(i);
    bool pdf = false;
    // The last entry with this name decides whether the printer is a PDF printer.
    for (const print::PrinterInfo& p : print::Printers())
        if (p.DeviceName == name)
            pdf = p.isPdf;
    const QString problem = pdf ? QString() : print::cups::queueProblem(name);
    lblStatus.setCaption(problem.isEmpty() ? QStringLiteral("Ready") : problem);
}

void PrintDialog::optPages_Click()
{
    showRange();
    txtFrom.SetFocus();
}

void PrintDialog::showRange()
{
    const bool pages = optPages.Value();
    for (ui::Control* c : std::initializer_list<ui::Control*>{&lblFrom, &txtFrom, &lblTo, &txtTo})
        c->setEnabled(pages);
}

void PrintDialog::cmdOK_Click()
{
    PrintChoice choice;
    choice.printer = cboPrinter.Text();
    // Copies are checked before the page range; a failure keeps the dialog open and leaves Choice
    // untouched.
    const std::optional<int> copies = wholeNumber(txtCopies.Text(), 1, 999);
    if (!copies) {
        ui::MsgBox(QStringLiteral("The number of copies must be a whole number from 1 to 999."),
                   ui::vbExclamation, Caption());
        txtCopies.SetFocus();
        return;
    }
    choice.copies = *copies;
    if (optPages.Value()) {
        // Both numbers must lie within 1..m_pageCount with from not after to: with 10 pages, "3"
        // to "12" is refused. With All chosen, fromPage and toPage stay 0.
        const std::optional<int> from = wholeNumber(txtFrom.Text(), 1, m_pageCount);
        const std::optional<int> to = wholeNumber(txtTo.Text(), 1, m_pageCount);
        if (!from || !to || *from > *to) {
            ui::MsgBox(QStringLiteral("The pages must be from 1 to %1, the first not after the "
                                      "last.")
                           .arg(m_pageCount),
                       ui::vbExclamation, Caption());
            txtFrom.SetFocus();
            return;
        }
        choice.fromPage = *from;
        choice.toPage = *to;
    }
    // This is the only place Choice is set, so Cancel and the close box leave it empty.
    Choice = choice;
    Unload();
}

std::optional<PrintChoice> askPrinter(const QString& chosen, int pageCount)
{
    auto dialog = ui::newForm<PrintDialog>();
    dialog->Load();
    dialog->offer(chosen, pageCount);
    dialog->Show(ui::vbModal);
    const std::optional<PrintChoice> choice = dialog->Choice;
    // OK and Cancel have already unloaded the form, so it is unloaded here only when it is still
    // loaded.
    if (dialog->isLoaded())
        dialog->Unload();
    return choice;
}

} // namespace platform::report
