/*
 * Tests the host layer that message boxes, input boxes, modal windows and common dialogs go
 * through. MsgBoxRequest decodes a style sum into its icon, buttons, default answer and modality,
 * and qtFileFilter turns a bar-separated filter into Qt's form. ScriptedHost answers each request
 * from a queue of expectations and fails the test on any unexpected request, on a mismatch, or on
 * an expectation left unmet. The QtHost tests run real dialogs and event loops, and swap the
 * global host with setHost before restoring it.
 */
#include <platform/ui/Form.h>
#include <platform/ui/Host.h>
#include <platform/ui/Menu.h>
#include <platform/ui/QtHost.h>
#include <platform/ui/Screen.h>
#include <support/ui/Drive.h>
#include <support/ui/ScriptedHost.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

TEST(MsgBoxStyle, DecodesButtonsIconDefaultAndModality)
{
    // Each row gives a style sum and the icon, buttons, default answer and modality it should
    // decode to.
    const struct {
        int style;
        MsgIcon icon;
        QList<int> answers;
        int defaultAnswer;
        bool systemModal;
    } kCases[] = {
        {vbOKOnly, MsgIcon::None, {vbOK}, vbOK, false},
        {vbInformation, MsgIcon::Information, {vbOK}, vbOK, false},
        {vbCritical, MsgIcon::Critical, {vbOK}, vbOK, false},
        {vbExclamation, MsgIcon::Exclamation, {vbOK}, vbOK, false},
        {vbQuestion + vbYesNo, MsgIcon::Question, {vbYes, vbNo}, vbYes, false},
        {vbQuestion + vbYesNo + vbDefaultButton2, MsgIcon::Question, {vbYes, vbNo}, vbNo, false},
        {vbInformation + vbYesNo + vbDefaultButton2 + vbSystemModal,
         MsgIcon::Information,
         {vbYes, vbNo},
         vbNo,
         true},
        {vbCritical + vbOKCancel, MsgIcon::Critical, {vbOK, vbCancel}, vbOK, false},
        {vbYesNoCancel + vbDefaultButton3, MsgIcon::None, {vbYes, vbNo, vbCancel}, vbCancel, false},
        {vbOKOnly + vbDefaultButton2, MsgIcon::None, {vbOK}, vbOK, false}, // no second button
        // The sums with information the program uses.
        {80, MsgIcon::Critical, {vbOK}, vbOK, false},
        {112, MsgIcon::Exclamation, {vbOK}, vbOK, false},
        {128, MsgIcon::None, {vbOK}, vbOK, false},
    };
    // The trace names the failing style; a default button past the last button falls back to the
    // first.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.style);
        const MsgBoxRequest box{"text", "title", c.style};
        EXPECT_EQ(box.icon(), c.icon);
        EXPECT_EQ(box.answers(), c.answers);
        EXPECT_EQ(box.defaultAnswer(), c.defaultAnswer);
        EXPECT_EQ(box.systemModal(), c.systemModal);
    }
}

TEST(QtHost, FileFiltersBecomeQtFilters)
{
    // Each description|pattern pair becomes "description (patterns)", with semicolons turned into
    // spaces and pairs joined by ";;".
    EXPECT_EQ(qtFileFilter("Picture Files(*.bmp,*.jpg,*.gif,*.wmf)|*.bmp;*.jpg;*.gif;*.wmf|"
                           "All Files(*.*)|*.*"),
              "Picture Files(*.bmp,*.jpg,*.gif,*.wmf) (*.bmp *.jpg *.gif *.wmf);;"
              "All Files(*.*) (*.*)");
    // A trailing semicolon or bar adds no empty pattern and no empty filter.
    EXPECT_EQ(qtFileFilter("JPEG Files (*.jpg)|*.jpg;|"), "JPEG Files (*.jpg) (*.jpg)");
}

TEST(ScriptedHostTest, AnswersBoxesInOrderAndRecordsThem)
{
    ScriptedHost host;
    // Expectations are met in the order queued; this one answers vbNo, and one with no answer
    // scripted answers vbOK.
    host.expectMsgBox("Abandon current entry?", vbNo)
        .title("Deduvuroz")
        .icon(MsgIcon::Question)
        .buttons(vbYesNo);
    host.expectMsgBox("Chargeslip number already used.").title("ERROR").icon(MsgIcon::Critical);
    EXPECT_EQ(MsgBox("Abandon current entry?", vbQuestion + vbYesNo), vbNo);
    EXPECT_EQ(MsgBox("Chargeslip number already used.", 80, "ERROR"), vbOK);
    ASSERT_EQ(host.boxes().size(), 2);
    // A call with no title records the host's default title, the same one QtHost gives its real
    // box below.
    EXPECT_EQ(host.boxes()[0].title, "Deduvuroz"); // no title of its own
}

TEST(ScriptedHostTest, InputBoxCancelGivesEmptyText)
{
    ScriptedHost host;
    // nullopt scripts a Cancel, which InputBox returns as empty text.
    host.expectInputBox("Report Title ", QString("Monthly"));
    host.expectInputBox("Report Title ", std::nullopt);
    EXPECT_EQ(InputBox("Report Title ", "Patients Monitoring Print List", "Report Title"),
              "Monthly");
    EXPECT_EQ(InputBox("Report Title ", "Patients Monitoring Print List", "Report Title"), "");
}

TEST(ScriptedHostTest, ABoxNotExpectedFailsTheTest)
{
    ScriptedHost host;
    int answer = 0;
    // The unexpected box still gets an answer: the default button, here vbNo because of
    // vbDefaultButton2.
    EXPECT_NONFATAL_FAILURE(answer = MsgBox("Save changes?", vbYesNo + vbDefaultButton2),
                            "message box not expected: \"Save changes?\"");
    EXPECT_EQ(answer, vbNo); // the default button
}

TEST(ScriptedHostTest, ABoxWithOtherTextTitleOrButtonsFailsTheTest)
{
    ScriptedHost host;
    host.expectMsgBox("Record Saved.");
    // Text is compared exactly, so a case difference fails and leaves the expectation unmet for
    // verify to report.
    EXPECT_NONFATAL_FAILURE(MsgBox("Record saved."), "the next expected is \"Record Saved.\"");
    EXPECT_NONFATAL_FAILURE(host.verify(), "never came");

    host.expectMsgBox("Record Saved.").title("Message");
    // A trailing space in the title is enough to fail the match.
    EXPECT_NONFATAL_FAILURE(MsgBox("Record Saved.", vbInformation, "Message "), "title of");

    host.expectMsgBox("Proceed?", vbYes);
    // The scripted answer must be one of the box's buttons; vbOKOnly offers no Yes.
    EXPECT_NONFATAL_FAILURE(MsgBox("Proceed?", vbOKOnly), "has no such button");
}

TEST(ScriptedHostTest, AnExpectedBoxThatNeverCameFailsTheTest)
{
    // Destroying the host reports any expectation still unmet.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedHost host;
            host.expectMsgBox("Record Saved.");
        },
        "expected message box never came: \"Record Saved.\"");
}

class frmEmpty : public Form {};
class frmOther : public Form {};

TEST(ScriptedHostTest, AModalWindowNotExpectedFailsAndIsClosed)
{
    ScriptedHost host;
    // The unexpected modal window is closed, so Show returns and the window is not left visible.
    EXPECT_NONFATAL_FAILURE(form<frmEmpty>().Show(vbModal), "modal window not expected");
    EXPECT_FALSE(form<frmEmpty>().Visible());
    host.expectModal<frmOther>();
    EXPECT_NONFATAL_FAILURE(form<frmEmpty>().Show(vbModal), "the next expected is");
    EXPECT_NONFATAL_FAILURE(host.verify(), "expected modal window never came");
    host.expectModal<frmEmpty>([](frmEmpty&) {});
    // A script that leaves its window open fails the test as well.
    EXPECT_NONFATAL_FAILURE(form<frmEmpty>().Show(vbModal), "still open after its script");
    Forms::reset();
}

TEST(ScriptedHostTest, RecordsThePointerAndRunsDoEvents)
{
    ScriptedHost host;
    int yields = 0;
    // onDoEvents runs once for each DoEvents call, and every pointer change is recorded in order.
    host.onDoEvents = [&] { ++yields; };
    Screen.setMousePointer(vbHourglass);
    DoEvents();
    Screen.setMousePointer(vbDefault);
    EXPECT_EQ(host.mousePointers(), (QList<int>{vbHourglass, vbDefault}));
    EXPECT_EQ(yields, 1);
    EXPECT_EQ(Screen.MousePointer(), vbDefault);
}

TEST(ScriptedHostTest, CommonDialogsAnswerFromTheScript)
{
    ScriptedHost host;
    host.expectFileDialog(QString("/tmp/a.rtf"));
    host.expectColorDialog(std::nullopt);
    // Each file dialog request is recorded, so its title can be checked afterwards; nullopt
    // scripts a cancelled color dialog.
    EXPECT_EQ(host.fileDialog({false, "Select Picture"}), "/tmp/a.rtf");
    EXPECT_EQ(host.colorDialog({0xFF}), std::nullopt);
    EXPECT_EQ(host.fileDialogs().at(0).dialogTitle, "Select Picture");
    // With no font dialog queued, the request fails non-fatally.
    EXPECT_NONFATAL_FAILURE(host.fontDialog({}), "font dialog not expected");
}

} // namespace

namespace {

// The program's host, driven through its real dialogs and event loops.
class frmModalOnQt : public Form {};

TEST(QtHostTest, ModalShowWaitsInAnEventLoopUntilTheWindowCloses)
{
    QtHost qtHost;
    // setHost returns the host it replaces; putting it back at the end keeps later tests on the
    // scripted host.
    Host* previous = setHost(&qtHost);
    frmModalOnQt& w = form<frmModalOnQt>();
    bool closedFromTheLoop = false;
    // A zero-delay timer fires only inside Show's modal event loop, so reaching it proves Show
    // waits; Unload then ends that loop.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(w.shownModally());
        closedFromTheLoop = true;
        w.Unload();
    });
    w.Show(vbModal);
    EXPECT_TRUE(closedFromTheLoop);
    EXPECT_FALSE(w.isLoaded());
    setHost(previous);
    Forms::reset();
}

TEST(QtHostTest, MessageBoxReturnsTheButtonPressed)
{
    QtHost qtHost;
    Host* previous = setHost(&qtHost);
    QString title;
    // Runs inside the box's own loop: it finds the box, checks that vbDefaultButton2 made No the
    // default, then presses Yes.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // An ASSERT failure here returns only from the lambda, not from the test.
        ASSERT_TRUE(box);
        title = box->windowTitle();
        EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()),
                  box->button(QMessageBox::No));
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(MsgBox("Want to Exit Program?", vbQuestion + vbYesNo + vbDefaultButton2), vbYes);
    EXPECT_EQ(title, "Deduvuroz");
    setHost(previous);
}

} // namespace
