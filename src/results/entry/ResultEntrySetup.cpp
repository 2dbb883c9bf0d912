#include "ResultEntrySetup.h"

#include <db/Connection.h>
#include <db/Values.h>
#include <department/Site.h>
#include <hospital/names/Databases.h>

#include <initializer_list>

namespace results::entry {

namespace {

// Collects the rules' settings; a later setting of the same member replaces an earlier one.
class Rules {
public:
    explicit Rules(SetupStates& out) : m_out(out) {}

    void enable(std::initializer_list<const char*> names, bool on)
    {
        for (const char* name : names)
            m_out.controls[QLatin1String(name)].Enabled = on;
    }
    void show(std::initializer_list<const char*> names, bool on)
    {
        for (const char* name : names)
            m_out.controls[QLatin1String(name)].Visible = on;
    }
    void caption(const char* name, const QString& text)
    {
        m_out.controls[QLatin1String(name)].Caption = text;
    }

private:
    SetupStates& m_out;
};

const auto kSaveCommands = {"cmdSave", "cmdPrint", "cmdSaveVerify", "cmdPrintVerify"};
// The commands that change the result text (the formatting toolbar and the File menu's Open go
// with them: textToolsOff).
const auto kTextTools = {"cmdNormalTemp", "cmdCodedTemp", "cmdCoded",      "cmdDictate",
                         "Spellcheck",    "cmdInsert",    "cmdInsertImage"};

} // namespace

QString radiologistCaption(const QString& title, int blanks)
{
    return QString(blanks, QLatin1Char(' ')) + title;
}

QStringList verifyRightsGroupTypes(const QString& access)
{
    if (access.size() <= 1)
        return {};
    QStringList types = access.split(QLatin1Char('|'));
    types.removeFirst();
    return types;
}

SetupStates resultEntrySetup(const SetupInputs& in)
{
    SetupStates out;
    Rules r(out);
    const QString& section = in.section;
    const QString& site = in.site;
    const bool siteQiroNotP4 =
        department::atSite(site, department::Site::QIRO) && section != QLatin1String("P4");

    // Editor commands by feature switch.
    r.show({"Spellcheck"}, in.spellCheck);
    if (!in.insertTable)
        r.show({"cmdInsert"}, false);
    if (!in.insertImage)
        r.show({"cmdInsertImage"}, false);

    // Sonology section captions.
    if (section == QLatin1String("WC")) {
        r.caption("Label15", radiologistCaption(QStringLiteral("Sonologist"), 30));
        r.caption("Label9(3)", QStringLiteral("Co-Sonologist"));
        r.caption("Label9(4)", QStringLiteral("Co-Sonologist"));
        r.caption("Label13", QStringLiteral("Clinical Assistant"));
    }
    r.enable({"cmdPreviousresult"}, true);

    // The stored result: verified, or drafted.
    if (in.storedResult && in.verified) {
        r.enable({"cmdPrint", "cmdSave", "cmdCodedTemp"}, false);
        r.enable({"cmdDirectPrintVerify"}, true);
        r.show({"mnuFile"}, false);
    } else if (in.storedResult) {
        out.resultReadOnly = false;
        r.enable({"cmdDirectPrintVerify"}, true);
    }

    // Every request: films, dictation, image viewer, the verify right.
    if (in.form == QLatin1String("ULTRA"))
        r.enable({"cmdFilms"}, false);
    r.enable({"cmdDictate"}, in.dictation);
    r.enable({"cmdViewImages"}, in.pacs);
    r.enable({"cmdSaveVerify", "cmdPrintVerify"}, in.rightVerifyResult);

    // A stored result stays editable only for the user who is its radiologist.
    const bool anotherRadiologists =
        in.userAsRadiologist && in.userIsNotTheRadiologist && in.status != QLatin1String("X");
    const bool inquiryOnly = in.resultUpdateOnlyByRadiologist && in.userDoctorID.isEmpty();
    if (anotherRadiologists) {
        out.resultReadOnly = true;
        r.enable({"cmdSaveVerify", "cmdPrintVerify", "cmdSave", "cmdPrint"}, false);
    }
    // Inquiry only: a user without a doctor record where only doctors update results.
    if (inquiryOnly) {
        r.enable({"cmdSave", "cmdPrint", "cmdSaveVerify", "cmdPrintVerify", "cmdViewImages",
                  "cmdView", "cmdPreviousresult", "cmdDraftHistory", "cmdFilmsReleased", "cmdFilms",
                  "cmdCodedTemp", "cmdNormalTemp"},
                 false);
        out.resultReadOnly = true;
        out.captionSuffix = QStringLiteral(" -- INQUIRY ONLY");
    }
    // A verified result within the department's edit limit may be edited once more, by a user
    // who may change it at all.
    if (in.storedResult && in.verified) {
        if (in.editWithinLimit && !anotherRadiologists && !inquiryOnly) {
            out.resultReadOnly = false;
            r.enable({"dtpExamDate", "dtpResultDate"}, true);
            r.enable({"cmdPrint"}, false);
        } else {
            out.resultReadOnly = true;
            r.enable({"cmdSaveVerify", "cmdPrintVerify"}, false);
        }
    }

    // Display.
    r.enable({"txtOtherCategory"}, false);
    r.show({"lblLineBreaks"}, in.lineBreakCounter);
    if (in.fileNumber)
        r.show({"fraFilenum"}, true);
    if (!in.draftHistory)
        r.enable({"cmdDraftHistory"}, false);

    // Sites and sections, in the opening's order.
    if (department::atSite(site, department::Site::QW) ||
        department::atSite(site, department::Site::GRONT))
        r.show({"Label9(3)", "Label9(4)", "Label9(5)", "txtRadioID2", "txtRadio2", "txtRadio3",
                "txtRadioID3", "txtRadioID4", "txtRadio4", "cmdRadio2", "cmdRadio3", "cmdRadio4"},
               false);
    if (section == QLatin1String("P4")) {
        r.caption("Label15", QStringLiteral("NucMed Physician"));
        r.caption("Label13", QStringLiteral("NucMed Physician"));
        r.caption("Label9(3)", QStringLiteral("Radiologist"));
        r.show({"Label9(4)", "txtRadio4", "cmdRadio4", "txtRadioID4", "txtRadioID3"}, false);
        r.caption("Label9(5)", QStringLiteral("Radiologist"));
    }
    if (section == QLatin1String("MM")) {
        r.caption("Label15", QStringLiteral("Physician"));
        r.caption("Label13", QStringLiteral("Technologist"));
    }
    r.show({"imgNoteFromPacs"}, in.procedureDate && in.procedureDateDiffers);
    r.show({"cmdFilmsReleased", "cmdFilms"}, in.filmsPanel);
    // Until the program has the film windows their buttons would open nothing.
    if (!in.filmsUsedWindow)
        r.enable({"cmdFilms"}, false);
    if (!in.filmsReleasedWindow)
        r.enable({"cmdFilmsReleased"}, false);
    if (siteQiroNotP4) {
        r.caption("Label13", QStringLiteral("Assisted By"));
        out.technologistLabelTop = 1440;
        for (int button : {1, 7, 8, 15})
            out.toolbarEnabled[button] = false;
    }
    if (section == QLatin1String("NU")) {
        r.caption("Label15", QStringLiteral("NucMed Physician"));
        r.caption("Label13", QStringLiteral("NucMed Physician"));
        r.caption("Label9(5)", QStringLiteral("NucTech"));
        r.show({"Label9(3)", "txtRadio3", "cmdRadio3"}, false);
        r.show({"Label9(4)", "txtRadio4", "cmdRadio4", "txtRadioID4", "txtRadioID3"}, false);
        out.toolbarEnabled[1] = true;
        r.show({"Label45"}, true);
    }
    if (section == QLatin1String("C1")) {
        r.caption("Label15", radiologistCaption(QStringLiteral("Cardiologist:"), 29));
        r.caption("Label13", QStringLiteral("Anesthesia:"));
        r.caption("Label9(3)", QStringLiteral("Cardiologist:"));
        r.caption("Label9(4)", QStringLiteral("Vascular:"));
        r.show({"Label45"}, true);
        r.caption("Label45", QStringLiteral("Reffered By:"));
        r.show({"txtNumcase"}, true);
    }

    // The user's verify rights for the request's section.
    if (in.verifyRights) {
        r.enable(kSaveCommands, false);
        if (in.verifyRightsCoverSection && !in.verified) {
            r.enable(kSaveCommands, true);
            if (in.userDoctorID.size() >= 2 && !in.userIsRadiologist)
                r.enable({"cmdSaveVerify", "cmdPrintVerify"}, false);
        }
    }

    // The case number is shown only where the installation keeps it.
    if (!in.caseNumber)
        r.show({"txtNumcase"}, false);

    if (department::atSite(site, department::Site::TARVO))
        r.caption("Label9(5)", QStringLiteral("Quality Control"));
    if (department::atSite(site, department::Site::VUD))
        r.show({"txtGetRemarks", "frmRemarks", "lblStatusQuorvanel"}, true);
    if (department::atSite(site, department::Site::FELDOR)) {
        r.caption("Label13", QStringLiteral("Verifier "));
        r.caption("Label9(3)", QStringLiteral("Encoder"));
        r.show({"cmdEncoder"}, true);
        r.show({"cmdRadio3"}, false);
    }

    // A text that no command of the window can save takes no change that would only be lost
    // ("Direct Print/Verif&y" prints the stored text and saves nothing).
    bool anySave = false;
    for (const char* command : kSaveCommands)
        anySave = anySave || out.of(QLatin1String(command)).Enabled.value_or(true);
    if (!anySave)
        out.resultReadOnly = true;

    // A text that cannot change offers no tool that would change it.
    if (out.resultReadOnly.value_or(false)) {
        r.enable(kTextTools, false);
        out.textToolsOff = true;
    }
    return out;
}

db::Recordset findStaff(db::Connection& conn, const QString& procedure, const QString& typed)
{
    return conn.call(hospital::Database::Deduvuroz, procedure, {db::toStored(typed)});
}

} // namespace results::entry
