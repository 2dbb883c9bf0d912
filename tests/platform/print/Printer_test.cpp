#include <platform/print/Printer.h>
#include <platform/runtime/Error.h>

#include <gtest/gtest.h>

using namespace platform::print;

TEST(Printers, ListHoldsThePdfPrinters)
{
    QStringList names;
    for (const PrinterInfo& p : Printers()) names << p.DeviceName;
    EXPECT_TRUE(names.contains(kMicrosoftPrintToPdf));
    EXPECT_TRUE(names.contains(kPdfCreator));
}
