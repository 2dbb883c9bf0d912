/*
 * Registers on the scripted host the handler for the next modal print dialog, which plays the
 * person's answer through the dialog's own controls.
 */
#include "PrintDialogScript.h"

#include <support/ui/Drive.h>

#include <gtest/gtest.h>

namespace shared::tests {

using platform::report::PrintDialog;
using namespace platform::ui::tests;

void expectPrintDialog(ScriptedHost& host, std::optional<PrintAnswer> answer,
                       std::function<void(PrintDialog&)> look)
{
    host.expectModal<PrintDialog>([answer, look](PrintDialog& d) {
        if (look)
            look(d);
        if (!answer) {
            click(d.cmdCancel);
            return;
        }
        if (!answer->printer.isEmpty()) {
            int index = -1;
            // Every entry is compared, so when two entries match, the last one is chosen.
            for (int i = 0; i < d.cboPrinter.ListCount(); ++i)
                if (d.cboPrinter.List(i) == answer->printer)
                    index = i;
            if (index < 0) {
                ADD_FAILURE() << "the print dialog does not list the printer "
                              << answer->printer.toStdString();
                click(d.cmdCancel);
                return;
            }
            choose(d.cboPrinter, index);
        }
        if (answer->copies > 0) {
            // Cleared first so the field holds only the typed number.
            d.txtCopies.setText(QString());
            type(d.txtCopies, QString::number(answer->copies));
        }
        if (answer->fromPage > 0) {
            // The page range is chosen before its fields are filled; toPage is typed as given.
            click(d.optPages);
            d.txtFrom.setText(QString());
            type(d.txtFrom, QString::number(answer->fromPage));
            d.txtTo.setText(QString());
            type(d.txtTo, QString::number(answer->toPage));
        }
        click(d.cmdOK);
    });
}

} // namespace shared::tests
