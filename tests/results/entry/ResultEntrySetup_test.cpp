/*
 * Checks the pure setup step of the result entry window. Each case builds SetupInputs from one of
 * three base requests (new, drafted or verified) and changes a few switches through with(). It
 * then runs resultEntrySetup once and compares the returned SetupStates only for the controls the
 * case names, so each case pins the rules it is about and leaves other controls to other cases.
 * Every case also checks the read-only flag, the text tools flag, the caption suffix and the whole
 * toolbar map, so the defaults of those outputs are asserted too. A second test pins how a
 * verify-rights access string is split into group types.
 */
#include <results/entry/ResultEntrySetup.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <vector>

using namespace results::entry;

namespace {

// What a case expects of one control: its enabled or visible state, or its caption.
struct Expect {
    // Untouched asserts that the control's whole state equals a default ControlState, meaning no
    // rule set any of its members; the other three kinds each check a single member and ignore the
    // rest of the state.
    enum Member { Enabled, Visible, Caption, Untouched } member;
    const char* control;
    // on is read only for Enabled and Visible expectations and caption only for Caption; the other
    // kinds leave them at these defaults.
    bool on = false;
    const char* caption = nullptr;
};

Expect enabled(const char* c, bool on)
{
    return {Expect::Enabled, c, on};
}
Expect visible(const char* c, bool on)
{
    return {Expect::Visible, c, on};
}
Expect caption(const char* c, const char* text)
{
    // Aggregate initialisation fills members in order, so a dummy false for on has to come before
    // the caption text.
    return {Expect::Caption, c, false, text};
}
Expect untouched(const char* c)
{
    // Only the kind and the control are set, because the Untouched check compares the whole state
    // and never reads on or caption.
    return {Expect::Untouched, c};
}

// An X-ray request of the demo site by a user who may verify, every switch off.
SetupInputs xray()
{
    SetupInputs in;
    in.section = "XR";
    in.site = "DEMO";
    in.form = "XRAY";
    in.status = "X";
    in.rightVerifyResult = true;
    in.userDoctorID = "D001";
    in.userIsRadiologist = true;
    return in;
}

// A stored draft: status "Y" with a saved result, otherwise the same request as xray().
SetupInputs draft()
{
    SetupInputs in = xray();
    in.status = "Y";
    in.storedResult = true;
    return in;
}

// A stored, verified result with status "V". editWithinLimit stays false unless a case sets it, so
// this base on its own is past the edit limit.
SetupInputs verified()
{
    SetupInputs in = xray();
    in.status = "V";
    in.storedResult = true;
    in.verified = true;
    return in;
}

// One scenario: its inputs, the controls it checks and the expected outputs that are not controls.
struct Case {
    const char* name;
    SetupInputs in;
    std::vector<Expect> expect;
    std::optional<bool> readOnly = std::nullopt; // nullopt: the design's state stands
    const char* suffix = "";
    // Maps a toolbar button index to its enabled state. It is compared as a whole map, so the
    // empty default asserts that the setup set no toolbar button, and a case that expects toolbar
    // changes must list every index set.
    std::map<int, bool> toolbar = {};
};

// Takes the inputs by value, so a base builder's result is never shared between cases; change
// edits the copy, which is then returned.
SetupInputs with(SetupInputs in, const std::function<void(SetupInputs&)>& change)
{
    change(in);
    return in;
}

TEST(ResultEntrySetup, TheRulesLeaveEachControlAsTheLastRuleThatTouchesItSays)
{
    const Case cases[] = {
        {"new x-ray result",
         xray(),
         {enabled("cmdSaveVerify", true), enabled("cmdPrintVerify", true),
          enabled("cmdPreviousresult", true), untouched("cmdSave"), untouched("Label15"),
          enabled("cmdViewImages", false), enabled("cmdDictate", false),
          visible("Spellcheck", false), visible("cmdInsert", false),
          visible("cmdInsertImage", false), visible("cmdFilms", false),
          visible("cmdFilmsReleased", false), enabled("cmdDraftHistory", false),
          visible("txtNumcase", false), enabled("txtOtherCategory", false),
          visible("lblLineBreaks", false), untouched("fraFilenum"),
          visible("imgNoteFromPacs", false)}},
        {"editor switches on",
         with(xray(), [](SetupInputs& i) { i.spellCheck = i.insertTable = i.insertImage = true; }),
         {visible("Spellcheck", true), untouched("cmdInsert"), untouched("cmdInsertImage")}},
        {"set-up dictation and image viewer",
         with(xray(), [](SetupInputs& i) { i.dictation = i.pacs = true; }),
         {enabled("cmdDictate", true), enabled("cmdViewImages", true)}},
        {"no verify right",
         with(xray(), [](SetupInputs& i) { i.rightVerifyResult = false; }),
         {enabled("cmdSaveVerify", false), enabled("cmdPrintVerify", false)}},
        {"no verify right, verify rights give it back",
         with(xray(),
              [](SetupInputs& i) {
                  // Alone, a missing verify right disables both verify commands (see the case
                  // above). The verify-rights rule, applied later, turns them back on when the
                  // rights cover the section, and it also enables cmdSave and cmdPrint.
                  i.rightVerifyResult = false;
                  i.verifyRights = i.verifyRightsCoverSection = true;
              }),
         {enabled("cmdSaveVerify", true), enabled("cmdPrintVerify", true), enabled("cmdSave", true),
          enabled("cmdPrint", true)}},
        // A text that no command can save takes no change: it is locked with its tools.
        {"verify rights without the section",
         with(xray(), [](SetupInputs& i) { i.verifyRights = true; }),
         {enabled("cmdSave", false), enabled("cmdPrint", false), enabled("cmdSaveVerify", false),
          enabled("cmdPrintVerify", false), enabled("cmdNormalTemp", false),
          enabled("Spellcheck", false)},
         true},
        {"verify rights of a doctor who is no radiologist",
         with(xray(),
              [](SetupInputs& i) {
                  // A user who is not a radiologist but has section verify rights may save and
                  // print but not verify: both verify commands end up disabled.
                  i.verifyRights = i.verifyRightsCoverSection = true;
                  i.userIsRadiologist = false;
              }),
         {enabled("cmdSave", true), enabled("cmdPrint", true), enabled("cmdSaveVerify", false),
          enabled("cmdPrintVerify", false)}},
        {"verify rights on a verified result",
         with(verified(),
              [](SetupInputs& i) {
                  // Section verify rights do not unlock a verified result, even within the edit
                  // limit. It ends up read-only with every save, template and coding command off,
                  // and only direct print stays on.
                  i.verifyRights = i.verifyRightsCoverSection = true;
                  i.editWithinLimit = true;
              }),
         {enabled("cmdSave", false), enabled("cmdPrint", false), enabled("cmdSaveVerify", false),
          enabled("cmdPrintVerify", false), enabled("cmdNormalTemp", false),
          enabled("cmdCoded", false), enabled("Spellcheck", false),
          enabled("cmdDirectPrintVerify", true)},
         true},
        {"verified result within the edit limit, without the verify right",
         with(verified(),
              [](SetupInputs& i) {
                  // Differs from the plain within-limit case further down only by the missing
                  // verify right, which turns that editable result into a read-only one.
                  i.editWithinLimit = true;
                  i.rightVerifyResult = false;
              }),
         {enabled("cmdSave", false), enabled("cmdPrint", false), enabled("cmdSaveVerify", false),
          enabled("cmdPrintVerify", false), enabled("cmdNormalTemp", false),
          enabled("cmdDirectPrintVerify", true)},
         true},
        {"drafted result",
         draft(),
         {enabled("cmdDirectPrintVerify", true), untouched("cmdSave"), untouched("mnuFile")},
         false},
        {"verified result within the edit limit",
         with(verified(), [](SetupInputs& i) { i.editWithinLimit = true; }),
         {enabled("cmdSave", false), enabled("cmdPrint", false), enabled("cmdCodedTemp", false),
          untouched("cmdCoded"), untouched("cmdNormalTemp"), enabled("cmdDirectPrintVerify", true),
          visible("mnuFile", false), enabled("dtpExamDate", true), enabled("dtpResultDate", true),
          enabled("cmdSaveVerify", true)},
         false},
        {"verified result past the edit limit",
         with(verified(), [](SetupInputs& i) { i.spellCheck = i.dictation = true; }),
         {enabled("cmdSaveVerify", false), enabled("cmdPrintVerify", false),
          untouched("dtpExamDate"), enabled("cmdNormalTemp", false), enabled("cmdCodedTemp", false),
          enabled("cmdCoded", false), enabled("cmdDictate", false), enabled("Spellcheck", false),
          enabled("cmdInsert", false), enabled("cmdInsertImage", false),
          enabled("cmdDirectPrintVerify", true)},
         true},
        {"user as radiologist, another radiologist's draft",
         with(draft(),
              [](SetupInputs& i) {
                  // When the user acts as radiologist, another radiologist's draft is read-only.
                  // Every editing and save command is off, including cmdDictate even though
                  // dictation is switched on, and only direct print stays.
                  i.userAsRadiologist = i.userIsNotTheRadiologist = true;
                  i.dictation = true;
              }),
         {enabled("cmdSaveVerify", false), enabled("cmdPrintVerify", false),
          enabled("cmdSave", false), enabled("cmdPrint", false), enabled("cmdNormalTemp", false),
          enabled("cmdCodedTemp", false), enabled("cmdCoded", false), enabled("cmdDictate", false),
          enabled("Spellcheck", false), enabled("cmdInsert", false),
          enabled("cmdInsertImage", false), enabled("cmdDirectPrintVerify", true)},
         true},
        {"user as radiologist, another radiologist's verified result within the edit limit",
         with(verified(),
              [](SetupInputs& i) {
                  // Being within the edit limit does not open another radiologist's verified
                  // result. It stays read-only, and the date pickers keep their default state.
                  i.userAsRadiologist = i.userIsNotTheRadiologist = true;
                  i.editWithinLimit = true;
              }),
         {enabled("cmdSaveVerify", false), enabled("cmdPrintVerify", false),
          enabled("cmdSave", false), enabled("cmdPrint", false), enabled("cmdCoded", false),
          enabled("cmdNormalTemp", false), untouched("dtpExamDate"),
          enabled("cmdDirectPrintVerify", true)},
         true},
        {"inquiry only, a verified result within the edit limit",
         with(verified(),
              [](SetupInputs& i) {
                  // Clearing userDoctorID while only radiologists may update makes this user
                  // inquiry-only. That locks the result and appends " -- INQUIRY ONLY" to the
                  // caption. The case "only radiologists update, the user is a doctor" keeps D001,
                  // and there the draft stays editable.
                  i.resultUpdateOnlyByRadiologist = true;
                  i.userDoctorID.clear();
                  i.editWithinLimit = true;
              }),
         {enabled("cmdSaveVerify", false), enabled("cmdPrintVerify", false),
          enabled("cmdSave", false), enabled("cmdCoded", false), untouched("dtpExamDate")},
         true,
         " -- INQUIRY ONLY"},
        {"user as radiologist, a new result stays editable",
         with(xray(),
              [](SetupInputs& i) { i.userAsRadiologist = i.userIsNotTheRadiologist = true; }),
         {enabled("cmdSaveVerify", true)}},
        {"inquiry only keeps direct print of a draft",
         with(draft(),
              [](SetupInputs& i) {
                  // Inquiry-only on a draft also disables the viewing, history, films and
                  // previous-result commands. cmdDirectPrintVerify is the only command expected
                  // on.
                  i.resultUpdateOnlyByRadiologist = true;
                  i.userDoctorID.clear();
              }),
         {enabled("cmdSave", false), enabled("cmdPrint", false), enabled("cmdSaveVerify", false),
          enabled("cmdPrintVerify", false), enabled("cmdViewImages", false),
          enabled("cmdView", false), enabled("cmdPreviousresult", false),
          enabled("cmdDraftHistory", false), enabled("cmdFilmsReleased", false),
          enabled("cmdFilms", false), enabled("cmdCodedTemp", false),
          enabled("cmdNormalTemp", false), enabled("cmdDirectPrintVerify", true),
          enabled("cmdCoded", false), enabled("cmdDictate", false), enabled("Spellcheck", false),
          enabled("cmdInsert", false), enabled("cmdInsertImage", false)},
         true,
         " -- INQUIRY ONLY"},
        {"only radiologists update, the user is a doctor",
         with(draft(), [](SetupInputs& i) { i.resultUpdateOnlyByRadiologist = true; }),
         {untouched("cmdSave")},
         false},
        {"display switches",
         with(xray(),
              [](SetupInputs& i) {
                  // Each display switch shows its control. With draftHistory on, cmdDraftHistory
                  // keeps its default state, whereas the new x-ray case has it disabled.
                  i.lineBreakCounter = i.fileNumber = i.draftHistory = i.filmsPanel = true;
                  i.filmsUsedWindow = i.filmsReleasedWindow = true;
              }),
         {visible("lblLineBreaks", true), visible("fraFilenum", true), untouched("cmdDraftHistory"),
          visible("cmdFilms", true), visible("cmdFilmsReleased", true), untouched("Label45")}},
        {"films panel without the film windows: shown, but off",
         with(xray(), [](SetupInputs& i) { i.filmsPanel = true; }),
         {visible("cmdFilms", true), visible("cmdFilmsReleased", true), enabled("cmdFilms", false),
          enabled("cmdFilmsReleased", false)}},
        {"films panel with the films-used window only",
         with(xray(),
              [](SetupInputs& i) {
                  // The films panel shows both film buttons. With only the films-used window
                  // switched on, cmdFilmsReleased is still disabled.
                  i.filmsPanel = true;
                  i.filmsUsedWindow = true;
              }),
         {visible("cmdFilms", true), enabled("cmdFilmsReleased", false)}},
        {"ultrasound department keeps films used disabled",
         with(xray(),
              [](SetupInputs& i) {
                  // The ULTRA form disables cmdFilms even with every film switch on, while the
                  // button stays visible.
                  i.form = "ULTRA";
                  i.filmsPanel = i.filmsUsedWindow = i.filmsReleasedWindow = true;
              }),
         {enabled("cmdFilms", false), visible("cmdFilms", true), untouched("Label45")}},
        {"procedure date differs",
         with(xray(), [](SetupInputs& i) { i.procedureDate = i.procedureDateDiffers = true; }),
         {visible("imgNoteFromPacs", true)}},
        {"procedure date differs without the switch",
         with(xray(), [](SetupInputs& i) { i.procedureDateDiffers = true; }),
         {visible("imgNoteFromPacs", false)}},
        {"sonology",
         with(xray(), [](SetupInputs& i) { i.section = "WC"; }),
         {caption("Label15", "                              Sonologist"),
          caption("Label9(3)", "Co-Sonologist"), caption("Label9(4)", "Co-Sonologist"),
          caption("Label13", "Clinical Assistant"), untouched("Label9(5)")}},
        {"mammography",
         with(xray(), [](SetupInputs& i) { i.section = "MM"; }),
         {caption("Label15", "Physician"), caption("Label13", "Technologist")}},
        {"PET",
         with(xray(), [](SetupInputs& i) { i.section = "P4"; }),
         {caption("Label15", "NucMed Physician"), caption("Label13", "NucMed Physician"),
          caption("Label9(3)", "Radiologist"), caption("Label9(5)", "Radiologist"),
          visible("Label9(4)", false), visible("txtRadio4", false), visible("cmdRadio4", false),
          visible("txtRadioID4", false), visible("txtRadioID3", false), untouched("txtRadio3")}},
        {"nuclear medicine",
         with(xray(), [](SetupInputs& i) { i.section = "NU"; }),
         {caption("Label15", "NucMed Physician"), caption("Label9(5)", "NucTech"),
          visible("Label9(3)", false), visible("txtRadio3", false), visible("cmdRadio3", false),
          visible("txtRadioID3", false), visible("txtRadio4", false), visible("Label45", true)},
         std::nullopt,
         "",
         {{1, true}}},
        {"cardiology with case numbers",
         with(xray(),
              [](SetupInputs& i) {
                  // Cardiology renames five captions and shows Label45. The case box txtNumcase is
                  // shown only when caseNumber is set, as the next case pins.
                  i.section = "C1";
                  i.caseNumber = true;
              }),
         {caption("Label15", "                             Cardiologist:"),
          caption("Label13", "Anesthesia:"), caption("Label9(3)", "Cardiologist:"),
          caption("Label9(4)", "Vascular:"), caption("Label45", "Reffered By:"),
          visible("Label45", true), visible("txtNumcase", true)}},
        {"cardiology without case numbers hides the case box again",
         with(xray(), [](SetupInputs& i) { i.section = "C1"; }),
         {visible("Label45", true), visible("txtNumcase", false)}},
        {"site GRONT shows only radiologist, technologist and physician",
         with(xray(), [](SetupInputs& i) { i.site = "GRONT"; }),
         {visible("Label9(3)", false), visible("Label9(4)", false), visible("Label9(5)", false),
          visible("txtRadio2", false), visible("txtRadioID2", false), visible("cmdRadio2", false),
          visible("txtRadio3", false), visible("cmdRadio3", false), visible("txtRadio4", false),
          visible("cmdRadio4", false), untouched("txtRadTech")}},
        {"site QIRO",
         with(xray(), [](SetupInputs& i) { i.site = "QIRO"; }),
         {caption("Label13", "Assisted By")},
         std::nullopt,
         "",
         {{1, false}, {7, false}, {8, false}, {15, false}}},
        {"site QIRO, nuclear medicine gets its font button back",
         with(xray(),
              [](SetupInputs& i) {
                  // QIRO disables toolbar buttons 1, 7, 8 and 15. With the NU section, button 1
                  // ends up enabled, as in the plain nuclear medicine case, while the other three
                  // stay off.
                  i.site = "QIRO";
                  i.section = "NU";
              }),
         {caption("Label13", "NucMed Physician")},
         std::nullopt,
         "",
         {{1, true}, {7, false}, {8, false}, {15, false}}},
        {"site QIRO, PET keeps its captions and toolbar",
         with(xray(),
              [](SetupInputs& i) {
                  // With P4 the toolbar map is expected empty, and Label13 keeps PET's caption
                  // instead of QIRO's "Assisted By".
                  i.site = "QIRO";
                  i.section = "P4";
              }),
         {caption("Label13", "NucMed Physician")}},
        {"site TARVO",
         with(xray(), [](SetupInputs& i) { i.site = "TARVO"; }),
         {caption("Label9(5)", "Quality Control")}},
        {"site TARVO, PET",
         with(xray(),
              [](SetupInputs& i) {
                  // TARVO's "Quality Control" caption for Label9(5) also outlasts PET's
                  // "Radiologist" caption for that label.
                  i.site = "TARVO";
                  i.section = "P4";
              }),
         {caption("Label9(5)", "Quality Control")}},
        {"site VUD",
         with(xray(), [](SetupInputs& i) { i.site = "VUD"; }),
         {visible("frmRemarks", true), visible("txtGetRemarks", true),
          visible("lblStatusQuorvanel", true)}},
        {"site FELDOR",
         with(xray(), [](SetupInputs& i) { i.site = "FELDOR"; }),
         {caption("Label13", "Verifier "), caption("Label9(3)", "Encoder"),
          visible("cmdEncoder", true), visible("cmdRadio3", false)}},
    };
    for (const Case& c : cases) {
        // One test runs every case, so the traces tag each failing expectation with its case name
        // and then with its control.
        SCOPED_TRACE(c.name);
        const SetupStates out = resultEntrySetup(c.in);
        for (const Expect& e : c.expect) {
            SCOPED_TRACE(e.control);
            // A control that no rule set is expected to compare equal to a default ControlState;
            // that equality is what Untouched checks.
            const platform::ui::ControlState state = out.of(e.control);
            switch (e.member) {
            case Expect::Enabled:
                EXPECT_EQ(state.Enabled, e.on);
                break;
            case Expect::Visible:
                EXPECT_EQ(state.Visible, e.on);
                break;
            case Expect::Caption:
                EXPECT_EQ(state.Caption, QString(e.caption));
                break;
            case Expect::Untouched:
                EXPECT_EQ(state, platform::ui::ControlState{});
                break;
            }
        }
        // Optionals compare exactly, so a case expecting nullopt fails when the setup sets
        // read-only, whether to true or to false.
        EXPECT_EQ(out.resultReadOnly, c.readOnly);
        // the formatting toolbar and File/Open go with the text's other tools
        EXPECT_EQ(out.textToolsOff, c.readOnly.value_or(false));
        EXPECT_EQ(out.captionSuffix, c.suffix);
        // Converted to std::map so it can be compared with the case's map; the comparison checks
        // both keys and values, so any extra button the setup set fails the case.
        const std::map<int, bool> toolbar = out.toolbarEnabled.toStdMap();
        EXPECT_EQ(toolbar, c.toolbar);
    }
}

TEST(ResultEntrySetup, VerifyRightsSkipTheirFirstElement)
{
    // The access string is split at '|', its first piece is dropped and no empty piece becomes a
    // group. So "1|3" yields {"3"} and "|1|3" yields {"1","3"}, while "", "|" and a lone "4" yield
    // an empty list.
    const struct {
        const char* access;
        QStringList types;
    } cases[] = {
        {"", {}}, {"|", {}}, {"|1|3", {"1", "3"}}, {"1|3", {"3"}}, {"4", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.access);
        EXPECT_EQ(verifyRightsGroupTypes(c.access), c.types);
    }
}

} // namespace
