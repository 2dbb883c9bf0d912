#pragma once

#include <QString>

// The printed pieces of a result on the program's own page road, each a complete RTF document
// for one area: the report header, the patient and request blocks, the end-of-report line, the
// two signature areas, the disclaimer, the draft notice and the print footer. Values are
// printed as given; characters that RTF reserves are escaped.
namespace results::printing {

// The installation's fixed texts of the heading and the footer.
struct SiteHeading {
    QString hospitalName;
    QString address;
    QString trunkNumbers = QStringLiteral("(02) 8123-4567");
    QString petCtLocal = QStringLiteral("loc. 2150");
    QString nuclearLocals = QStringLiteral("loc. 2160 / 2161");
    QString documentCode = QStringLiteral("RAD-FORM-01 Rev. 0");
};

// The patient's name as the request stores it.
struct RequestPatientName {
    QString patientName, lastName, firstName, middleName;
};

QString BuildSectionHeader(const SiteHeading& site, const QString& revenueId, bool compact);
QString BuildPatientBlock(const RequestPatientName& name, const QString& age,
                          const QString& birthDate, const QString& sex,
                          const QString& requestingDoctor);
QString BuildRequestBlock(const QString& hospNum, const QString& accessionNum,
                          const QString& roomNum, const QString& patientType,
                          const QString& revenueId, const QString& dateRequested,
                          const QString& dateOfProcedure, const QString& dateFinalized,
                          const QString& nucMedNumber, bool compact);
QString BuildEndOfReport(const QString& resultDate);
// `windowRevenueId` chooses the variant ("NU", "P4" or any other).
QString BuildSignatureBlock(const QString& name, const QString& secondName, const QString& title,
                            const QString& windowRevenueId);
QString BuildCosignatureBlock(const QString& name, const QString& secondName, const QString& title,
                              const QString& windowRevenueId);
QString BuildDisclaimer();
QString BuildDraftNotice(const QString& resultDate);
QString BuildPrintFooter(const SiteHeading& site, const QString& printDate);

// A "name|title" text split in two; a part it lacks is empty.
struct NameAndTitle {
    QString name, title;
};
NameAndTitle splitNameAndTitle(const QString& text);

// Text as it stands in an RTF document: \ { } escaped, other characters than ASCII as escapes.
QString rtfText(const QString& text);

} // namespace results::printing
