/*
 * Drives PrintDialog through WindowTest. Each case loads a fresh form, offers it a printer and a
 * page count, then clicks, types or closes it and reads the Choice it leaves. The cases cover the
 * defaults and the refusal of bad copies or page ranges, shown in a message box that keeps the
 * form open. They also show that Cancel and the close box leave no choice, and that askPrinter
 * shows the form modally and returns its Choice or nothing.
 */
#include <platform/print/Printer.h>
#include <platform/report/PrintDialog.h>
#include <platform/ui/Constants.h>

#include <support/ui/WindowTest.h>

#include <gtest/gtest.h>

using namespace platform::report;
using namespace platform::ui::tests;

namespace {

class PrintDialogTest : public WindowTest {
protected:
    // The dialog as askPrinter shows it, for a document of three pages.
    PrintDialog& dialog()
    {
        // A new form replaces m_dialog on each call, so each pass of a loop starts from the
        // defaults; Load comes before offer.
        m_dialog = platform::ui::newForm<PrintDialog>();
        m_dialog->Load();
        m_dialog->offer(platform::print::kPdfCreator, 3);
        return *m_dialog;
    }

    // Keeps the form alive while the test uses the reference that dialog() returns.
    std::shared_ptr<PrintDialog> m_dialog;
};

TEST_F(PrintDialogTest, OpensOnThePrinterGivenForEveryPageAndOneCopy)
{
    PrintDialog& d = dialog();
    EXPECT_EQ(d.Caption(), "Print");
    EXPECT_EQ(d.cboPrinter.Text(), "PDFCreator");
    EXPECT_EQ(d.lblStatus.Caption(), "Ready");
    // The combo lists exactly the device names that Printers() gives, in the same order.
    QStringList listed;
    for (int i = 0; i < d.cboPrinter.ListCount(); ++i)
        listed.append(d.cboPrinter.List(i));
    QStringList printers;
    for (const platform::print::PrinterInfo& p : platform::print::Printers())
        printers.append(p.DeviceName);
    EXPECT_EQ(listed, printers);
    EXPECT_TRUE(d.optAll.Value());
    EXPECT_FALSE(d.txtFrom.Enabled());
    EXPECT_EQ(d.txtFrom.Text(), "1");
    EXPECT_EQ(d.txtTo.Text(), "3");
    EXPECT_EQ(d.txtCopies.Text(), "1");

    // With all pages chosen, OK gives a fromPage of 0 and unloads the form.
    click(d.cmdOK);
    ASSERT_TRUE(d.Choice);
    EXPECT_EQ(d.Choice->printer, "PDFCreator");
    EXPECT_EQ(d.Choice->copies, 1);
    EXPECT_EQ(d.Choice->fromPage, 0); // every page
    EXPECT_FALSE(d.isLoaded());
}

TEST_F(PrintDialogTest, TakesThePagesAndCopiesTypedAndRefusesWhatCannotBePrinted)
{
    // Refused: 0 and "two" copies, pages 3 to 2 (reversed), 4 (past the three pages) and an empty
    // first page. Only 2 copies of pages 2 to 3 is taken.
    const struct {
        const char* copies;
        const char* from;
        const char* to;
        const char* refusal; // empty: taken
    } cases[] = {
        {"0", "1", "3", "The number of copies must be a whole number from 1 to 999."},
        {"two", "1", "3", "The number of copies must be a whole number from 1 to 999."},
        {"2", "3", "2", "The pages must be from 1 to 3, the first not after the last."},
        {"2", "1", "4", "The pages must be from 1 to 3, the first not after the last."},
        {"2", "", "2", "The pages must be from 1 to 3, the first not after the last."},
        {"2", "2", "3", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.copies) + " copies of " + c.from + " to " + c.to);
        PrintDialog& d = dialog();
        // Choosing a printer other than the one offered shows that the choice follows the combo.
        choose(d.cboPrinter, d.cboPrinter.findString(platform::print::kMicrosoftPrintToPdf));
        click(d.optPages);
        EXPECT_TRUE(d.txtFrom.Enabled());
        // Each box is emptied first so that only the typed text is in it.
        d.txtCopies.setText(QString());
        type(d.txtCopies, c.copies);
        d.txtFrom.setText(QString());
        type(d.txtFrom, c.from);
        d.txtTo.setText(QString());
        type(d.txtTo, c.to);
        // The message box must be expected before the click that raises it.
        if (*c.refusal)
            host.expectMsgBox(c.refusal).icon(platform::ui::MsgIcon::Exclamation).title("Print");
        click(d.cmdOK);
        if (*c.refusal) {
            EXPECT_FALSE(d.Choice);
            EXPECT_TRUE(d.isLoaded()); // the person corrects it
            continue;
        }
        ASSERT_TRUE(d.Choice);
        EXPECT_EQ(d.Choice->printer, "Microsoft Print to PDF");
        EXPECT_EQ(d.Choice->copies, 2);
        EXPECT_EQ(d.Choice->fromPage, 2);
        EXPECT_EQ(d.Choice->toPage, 3);
    }
}

TEST_F(PrintDialogTest, CancelAndTheCloseBoxChooseNothing)
{
    PrintDialog& cancelled = dialog();
    click(cancelled.cmdCancel);
    EXPECT_FALSE(cancelled.Choice);
    EXPECT_FALSE(cancelled.isLoaded());
    PrintDialog& closed = dialog();
    closeBox(closed);
    EXPECT_FALSE(closed.Choice);
}

TEST_F(PrintDialogTest, AskPrinterShowsTheDialogModallyAndGivesTheChoice)
{
    // expectModal is set up before askPrinter, whose modal form it then handles as the user would.
    // txtTo shows the page count of 2.
    host.expectModal<PrintDialog>([](PrintDialog& d) {
        EXPECT_EQ(d.cboPrinter.Text(), "PDFCreator");
        EXPECT_EQ(d.txtTo.Text(), "2");
        click(d.cmdOK);
    });
    const std::optional<PrintChoice> choice = askPrinter(platform::print::kPdfCreator, 2);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->printer, "PDFCreator");
    host.expectModal<PrintDialog>([](PrintDialog& d) { click(d.cmdCancel); });
    EXPECT_FALSE(askPrinter(platform::print::kPdfCreator, 2));
}

} // namespace
