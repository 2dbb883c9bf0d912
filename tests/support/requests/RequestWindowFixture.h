#pragma once

#include <components/SecondLoginComponent.h>
#include <support/program/SaveFaultTest.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace shared::tests {

// The papers a test prints: a program folder of the test's own holding the named templates of
// resources/Reports, and every direct print going to a PDF file of its own, printed1.pdf first.
// The program folder and the printer are put back when it goes.
class PrintedPapers {
public:
    explicit PrintedPapers(const QString& sourceDir, const QStringList& templates);
    ~PrintedPapers();
    PrintedPapers(const PrintedPapers&) = delete;
    PrintedPapers& operator=(const PrintedPapers&) = delete;

    // How many papers were printed.
    int count() const { return m_printed; }
    void restartCount() { m_printed = 0; }
    // The `n`th paper's file, and its text in layout order.
    QString file(int n) const;
    QString text(int n) const;
    // The program folder.
    QString folder() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    QString m_previousFolder;
    int m_printed = 0;
};

// What a request window uses besides the look-ups: the stock card on `conn`, the patient list
// window, and `second` as the second log-in that confirms the acting employee (until
// security::actingUser().SecondLogin is cleared).
void installRequestWindowComponents(db::Connection& conn, components::SecondLoginComponent& second);

// The technologists' pick list of a request window whose site shows the technologist's box: the
// window's "..." shows it; Escape in it closes the list and only the list, Enter on a row takes
// that technologist; either way the keyboard is back in the technologist's box.
template <class Window> void technologistListTakesItsKeys(Window& w)
{
    using namespace platform::ui;
    using namespace platform::ui::tests;
    const auto showList = [&w] {
        pressKey(w.cmdRadCode, vbKeySpace);
        ASSERT_TRUE(w.pctDoctors.Visible());
        ASSERT_GT(w.grdDoctors.Rows(), 1);
        ASSERT_TRUE(focus(w.grdDoctors));
    };
    showList();
    pressKey(w.grdDoctors, vbKeyEscape);
    ASSERT_TRUE(w.isLoaded());
    EXPECT_FALSE(w.pctDoctors.Visible());
    EXPECT_EQ(w.ActiveControl(), &w.txtRadTech);
    EXPECT_EQ(w.txtRadTechID.Text(), "");

    showList();
    w.grdDoctors.setRow(1);
    pressKey(w.grdDoctors, vbKeyReturn);
    EXPECT_FALSE(w.pctDoctors.Visible());
    EXPECT_EQ(w.txtRadTechID.Text(), w.grdDoctors.TextMatrix(1, 1));
    EXPECT_FALSE(w.txtRadTech.Text().isEmpty());
    EXPECT_EQ(w.ActiveControl(), &w.txtRadTech);
}

// A request window's test: the counter clerk logged in and on the counter, the hospital's
// settings loaded, the pickers, the stock card and the look-ups of a request window installed
// with the patient list window, and the second log-in that confirms the acting employee.
class RequestWindowFixture : public WindowFixture {
protected:
    // Call from SetUp after WindowFixture::SetUp: `department` is made current.
    void setUpRequestWindow(const QString& department);
    void TearDown() override;

    components::SecondLoginComponent second;
};

// The same for a request window's save meeting the engine's failures on each backend
// (SaveFaultTest).
class RequestSaveFaultTest : public SaveFaultTest {
protected:
    // Call from SetUp after SaveFaultTest::SetUp: `department` is made current.
    void setUpRequestWindow(const QString& department);
    void TearDown() override;

    components::SecondLoginComponent second;
};

} // namespace shared::tests
