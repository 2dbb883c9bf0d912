#pragma once

#include <platform/ui/ComboBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/OptionButton.h>
#include <platform/ui/TextBox.h>

#include <QString>

#include <optional>

namespace platform::report {

// What the person chose in the print dialog. fromPage and toPage 0: every page.
struct PrintChoice {
    QString printer;
    int copies = 1;
    int fromPage = 0;
    int toPage = 0;
};

// The print dialog: the workstation's printers (its queues and the PDF printers) with whether the
// one chosen can print now, the pages and the number of copies. OK checks the numbers and keeps
// the choice in Choice; Cancel and the close box leave it empty.
class PrintDialog : public ui::Form {
public:
    PrintDialog();

    // Fills the printers' list with `chosen` selected, for a document of `pageCount` pages.
    void offer(const QString& chosen, int pageCount);
    std::optional<PrintChoice> Choice;

    ui::Frame fraPrinter{this, "Printer", {120, 60, 5655, 1095}};
    ui::Label lblName{&fraPrinter, "&Name:", {120, 300, 735, 255}};
    ui::ComboBox cboPrinter{&fraPrinter, {900, 255, 4620, 315}, 2};
    ui::Label lblStatusCaption{&fraPrinter, "Status:", {120, 705, 735, 255}};
    ui::Label lblStatus{&fraPrinter, {900, 705, 4620, 255}};
    ui::Frame fraRange{this, "Print range", {120, 1215, 3135, 1095}};
    ui::OptionButton optAll{&fraRange, "&All", {120, 270, 1095, 255}};
    ui::OptionButton optPages{&fraRange, "Pa&ges", {120, 660, 855, 255}};
    ui::Label lblFrom{&fraRange, "&from:", {990, 690, 465, 255}};
    ui::TextBox txtFrom{&fraRange, {1470, 630, 555, 315}};
    ui::Label lblTo{&fraRange, "&to:", {2100, 690, 345, 255}};
    ui::TextBox txtTo{&fraRange, {2460, 630, 555, 315}};
    ui::Frame fraCopies{this, "Copies", {3375, 1215, 2400, 1095}};
    ui::Label lblCopies{&fraCopies, "Number of &copies:", {120, 300, 1455, 255}};
    ui::TextBox txtCopies{&fraCopies, {1620, 255, 615, 315}};
    ui::CommandButton cmdOK{this, "OK", {3375, 2430, 1155, 375}};
    ui::CommandButton cmdCancel{this, "Cancel", {4620, 2430, 1155, 375}};

private:
    void cboPrinter_Click();
    void optPages_Click();
    void cmdOK_Click();
    void showRange();

    int m_pageCount = 1;
};

// Shows the print dialog modally over the active window; the choice, or nothing when the person
// cancels.
std::optional<PrintChoice> askPrinter(const QString& chosen, int pageCount);

} // namespace platform::report
