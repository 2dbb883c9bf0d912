// A tool on the accessibility bus at a workstation that changes hands (a screen reader, or any
// other program of the desktop's user): past the lock window and the log-in dialog it reaches
// nothing of the last log-in, and a closed window holds nothing for it to read.
#include "StartupFixture.h"

#include <app/frmStandBy.h>
#include <billing/followup/frmReprint.h>
#include <department/SiteRecord.h>
#include <patients/frmPatientListOPD.h>
#include <requests/outpatient/frmOutPatient.h>
#include <security/frmUserRights.h>
#include <support/ui/AssistiveTool.h>
#include <worklist/frmStatusPatientList.h>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAccessible>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>

#include <climits>
#include <functional>

namespace app::tests {
namespace {

using billing::followup::frmReprint;
using requests::outpatient::frmOutPatient;
using worklist::frmStatusPatientList;

// Whether any cell of the grid's rows shows one of the texts.
bool gridShowsAny(ui::Control& grid, const QStringList& texts)
{
    const QAbstractItemModel* model = static_cast<QTableView*>(grid.widget())->model();
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c)
            if (texts.contains(model->index(r, c).data().toString()))
                return true;
    return false;
}

bool amongTheProgramsWindows(ui::Form& w)
{
    QAccessibleInterface* program = faceOf(QCoreApplication::instance());
    for (int i = 0; i < program->childCount(); ++i)
        if (program->child(i)->object() == w.window())
            return true;
    return false;
}

class AssistiveToolsTest : public StartupTest {
protected:
    // ADMIN's worklist with its rows and the charge slip duplicate with a patient looked for.
    frmMain& startWithWindowsOpen()
    {
        frmMain& w = startAsAdmin();
        click(w.cmdMain(0));
        auto& list = form<frmStatusPatientList>();
        if (list.grdRequest.Rows() < 2) {
            if (list.chkAllDates.Value() != vbChecked)
                click(list.chkAllDates);
            click(list.cmdSearchPatients);
        }
        if (list.grdRequest.Rows() < 2) {
            ADD_FAILURE() << "the worklist shows no request";
            return w;
        }
        m_rows.clear();
        for (int c = 0; c < list.grdRequest.Cols(); ++c)
            if (list.grdRequest.TextMatrix(1, c).size() > 3)
                m_rows << list.grdRequest.TextMatrix(1, c);
        click(w.mnuRequestForm);
        form<frmReprint>().txtSearch.setText("SANTOS");
        return w;
    }

    // A tool goes for what ADMIN left and for his commands: the worklist's Select, Print List
    // and rows, the slip window's box and Find, the request entry's patient and Save, the main
    // window's User Access Rights. No press begins, and nothing changes.
    void tryWhatWasLeft(frmMain& w)
    {
        auto& list = form<frmStatusPatientList>();
        auto& slips = form<frmReprint>();
        auto& request = form<frmOutPatient>();
        const QString typed = static_cast<QLineEdit*>(slips.txtSearch.widget())->text();
        const QString patient = static_cast<QLineEdit*>(request.txtSname.widget())->text();
        const std::initializer_list<ui::Control*> buttons{&list.cmdSelectPatient,
                                                          &list.cmdPrintGrid, &slips.cmdSearch,
                                                          &request.cmdSave, &w.cmdUserRights};
        for (ui::Control* c : buttons)
            tryEverything(c->widget());
        for (ui::Control* c : std::initializer_list<ui::Control*>{
                 &list.grdRequest, &slips.txtSearch, &request.txtSname})
            tryEverything(c->widget());
        // A press a tool makes holds the button down a moment before it clicks.
        for (ui::Control* c : buttons)
            EXPECT_FALSE(static_cast<QAbstractButton*>(c->widget())->isDown())
                << "a tool pressed "
                << static_cast<QAbstractButton*>(c->widget())->text().toStdString();
        EXPECT_EQ(static_cast<QLineEdit*>(slips.txtSearch.widget())->text(), typed);
        EXPECT_EQ(static_cast<QLineEdit*>(request.txtSname.widget())->text(), patient);
        EXPECT_FALSE(form<security::frmUserRights>().isLoaded());
    }

    // Nor is anything of ADMIN's windows to be read: not among the program's windows, no row,
    // no text.
    void expectNothingLeftToRead()
    {
        auto& list = form<frmStatusPatientList>();
        auto& slips = form<frmReprint>();
        auto& request = form<frmOutPatient>();
        QAccessibleInterface* grid = faceOf(list.grdRequest.widget());
        ASSERT_NE(grid->tableInterface(), nullptr);
        EXPECT_EQ(grid->tableInterface()->rowCount(), 0) << "the closed worklist lists rows";
        EXPECT_EQ(grid->childCount(), 0) << "the closed worklist lists cells";
        EXPECT_EQ(faceOf(slips.txtSearch.widget())->text(QAccessible::Value), "");
        EXPECT_EQ(faceOf(request.txtSname.widget())->text(QAccessible::Value), "");
        for (ui::Form* left : std::initializer_list<ui::Form*>{&list, &slips, &request})
            EXPECT_FALSE(amongTheProgramsWindows(*left));
    }

    // ADMIN locks the workstation, where a tool tries what he left; the clerk logs in through
    // the lock window's `button`.
    void throughTheLock(frmMain& w, ui::CommandButton frmStandBy::*button,
                        const std::function<void()>& atLogIn)
    {
        host.expectModal<frmStandBy>([this, &w, button, atLogIn](frmStandBy& lock) {
            tryWhatWasLeft(w);
            expectLogIn(hospital::demo::ClerkCode, "clerk", atLogIn);
            click(lock.*button);
        });
        click(w.mnuLock);
    }

    QStringList m_rows;
};

// The five ways a log-in ends. At the lock window a tool acts on nothing behind it; while the
// log-in dialog is up it reaches nothing that ADMIN left (windows closed, or kept out of sight
// for his return) nor his commands; once another user is in, ADMIN's closed windows hold no
// row and no text and still do nothing.
TEST_F(AssistiveToolsTest, NothingOfTheLastLogInAnswersATool)
{
    using Step = std::function<void()>;
    const struct {
        const char* road;
        std::function<void(frmMain&, const Step&)> logOff;
    } roads[] = {
        {"Log Off",
         [this](frmMain& w, const Step& atLogIn) {
             expectLogIn(hospital::demo::ClerkCode, "clerk", atLogIn);
             click(w.cmdLogOff);
         }},
        {"Login / Log Out at the lock window",
         [this](frmMain& w, const Step& atLogIn) {
             throughTheLock(w, &frmStandBy::cmdChangeUser, atLogIn);
         }},
        {"Unlock by another user",
         [this](frmMain& w, const Step& atLogIn) {
             throughTheLock(w, &frmStandBy::cmdOk, atLogIn);
         }},
        {"idle",
         [this](frmMain& w, const Step& atLogIn) {
             department::siteRecord().IdleLockMinutes = "1";
             setIdle(60);
             expectLogIn(hospital::demo::ClerkCode, "clerk", atLogIn);
             tick(w.tmrIdle);
         }},
        {"idle with a request window open",
         [this](frmMain& w, const Step& atLogIn) {
             host.expectModal<patients::frmPatientListOPD>([](patients::frmPatientListOPD& l) {
                 ASSERT_GT(l.grdTable.Rows(), 1);
                 l.grdTable.setRow(1);
                 click(l.cmdSelect);
             });
             host.expectModal<frmOutPatient>([this, &w, atLogIn](frmOutPatient& o) {
                 EXPECT_FALSE(o.txtSname.Text().isEmpty());
                 department::siteRecord().IdleLockMinutes = "1";
                 setIdle(60);
                 expectLogIn(hospital::demo::ClerkCode, "clerk", atLogIn);
                 tick(w.tmrIdle);
             });
             click(w.mnuOutPatient);
         }},
    };
    bool first = true;
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        restart(first);
        first = false;
        frmMain& w = startWithWindowsOpen();
        ASSERT_FALSE(m_rows.isEmpty());
        ASSERT_TRUE(gridShowsAny(form<frmStatusPatientList>().grdRequest, m_rows));

        r.logOff(w, [this, &w] {
            tryWhatWasLeft(w);
            expectNothingLeftToRead();
        });
        setIdle(0);

        ASSERT_FALSE(w.ProgramEnded());
        ASSERT_EQ(prog().UserComponent().employeecode, "CLK001");
        auto& list = form<frmStatusPatientList>();
        EXPECT_FALSE(list.isLoaded());
        EXPECT_FALSE(gridShowsAny(list.grdRequest, m_rows)) << "the closed worklist keeps rows";
        EXPECT_EQ(static_cast<QLineEdit*>(form<frmReprint>().txtSearch.widget())->text(), "");
        EXPECT_EQ(static_cast<QLineEdit*>(form<frmOutPatient>().txtSname.widget())->text(), "");
        tryWhatWasLeft(w);
        expectNothingLeftToRead();
        EXPECT_FALSE(list.isLoaded());
        EXPECT_TRUE(host.boxes().isEmpty());
        EXPECT_TRUE(host.runTimeErrors().isEmpty());
    }
}

// Every face a tool may still reach: the accessibility cache gives out numbers in order, so a
// face made now has the highest.
int liveFaces()
{
    QWidget probe;
    const QAccessible::Id last =
        QAccessible::uniqueId(QAccessible::queryAccessibleInterface(&probe));
    int live = 0;
    for (QAccessible::Id id = QAccessible::Id(INT_MAX) + 1; id < last; ++id)
        live += QAccessible::accessibleInterface(id) ? 1 : 0;
    return live;
}

// The connections to `destroyed` of the window's widgets, as Qt lists them: the accessibility
// cache makes one for each face it is given.
int destroyedConnections(QWidget* window)
{
    static QStringList* captured = nullptr;
    QStringList lines;
    captured = &lines;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& line) {
            captured->append(line.trimmed());
        });
    window->dumpObjectInfo();
    for (QWidget* widget : window->findChildren<QWidget*>())
        widget->dumpObjectInfo();
    qInstallMessageHandler(previous);
    int count = 0;
    bool destroyed = false;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("signal:")) || line.startsWith(QLatin1String("SIGNALS")))
            destroyed = line.contains(QLatin1String("destroyed("));
        else if (destroyed)
            ++count;
    }
    return count;
}

// What a screen reader does on reading a window: every face of its tree, top to bottom.
QList<QAccessible::Id> readTree(QAccessibleInterface* face, int depth = 0)
{
    QList<QAccessible::Id> ids;
    if (!face || depth > 40)
        return ids;
    ids << QAccessible::uniqueId(face);
    for (int i = 0; i < face->childCount(); ++i)
        ids += readTree(face->child(i), depth + 1);
    return ids;
}

// A tool keeps its face of the worklist's "Search (F5)" from the moment it read the window: over
// a message box it reads the button and cannot press it, it searches through it, and behind the
// lock it is refused; after "Unlock" by the same user the same face answers again. The grid
// behind the box reads its rows meanwhile.
TEST_F(AssistiveToolsTest, AFaceAToolKeepsAnswersThroughABoxASearchAndALock)
{
    frmMain& w = startAsAdmin();
    click(w.cmdMain(0));
    auto& list = form<frmStatusPatientList>();
    if (list.chkAllDates.Value() != vbChecked)
        click(list.chkAllDates);
    const QAccessible::Id search = QAccessible::uniqueId(faceOf(list.cmdSearchPatients.widget()));
    const QAccessible::Id grid = QAccessible::uniqueId(faceOf(list.grdRequest.widget()));
    const auto held = [](QAccessible::Id id) {
        QAccessibleInterface* face = QAccessible::accessibleInterface(id);
        EXPECT_NE(face, nullptr) << "the face the tool kept is gone";
        return face;
    };
    const auto pressSearch = [&] {
        QAccessibleActionInterface* actions = held(search)->actionInterface();
        ASSERT_NE(actions, nullptr);
        actions->doAction(QAccessibleActionInterface::pressAction());
        letPressesThrough();
    };

    pressSearch();
    ASSERT_GE(list.grdRequest.Rows(), 2) << "the search found no request";
    // The first row's second column shown, as a tool reads it.
    ASSERT_NE(held(grid)->tableInterface(), nullptr);
    ASSERT_NE(held(grid)->tableInterface()->cellAt(0, 1), nullptr);
    const QString first = held(grid)->tableInterface()->cellAt(0, 1)->text(QAccessible::Name);
    ASSERT_FALSE(first.isEmpty());
    {
        QMessageBox box(QMessageBox::Information, kTitle, "Item does not exists.");
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        QAccessibleInterface* face = held(search);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->object(), list.cmdSearchPatients.widget());
        EXPECT_EQ(face->text(QAccessible::Name), "Search (F5)");
        EXPECT_EQ(actionsOf(face), QStringList());
        QAccessibleTableInterface* rows = held(grid)->tableInterface();
        ASSERT_NE(rows, nullptr) << "the grid behind the box reads nothing";
        ASSERT_NE(rows->cellAt(0, 1), nullptr);
        EXPECT_EQ(rows->cellAt(0, 1)->text(QAccessible::Name), first);
    }
    pressSearch();
    EXPECT_GE(list.grdRequest.Rows(), 2);

    host.expectModal<frmStandBy>([&](frmStandBy& lock) {
        EXPECT_EQ(actionsOf(held(search)), QStringList());
        tryEverything(held(search));
        expectAdmin();
        click(lock.cmdOk);
    });
    click(w.mnuLock);
    ASSERT_EQ(prog().UserComponent().employeecode, hospital::demo::AdminCode);
    ASSERT_TRUE(list.isLoaded());
    EXPECT_EQ(QAccessible::uniqueId(faceOf(list.cmdSearchPatients.widget())), search);
    EXPECT_EQ(held(search)->text(QAccessible::Name), "Search (F5)");
    EXPECT_FALSE(held(search)->state().disabled);
    pressSearch();
    EXPECT_GE(list.grdRequest.Rows(), 2);
    EXPECT_TRUE(host.boxes().isEmpty());
    EXPECT_TRUE(host.runTimeErrors().isEmpty());
}

// Log-ins one after another on one workstation, read by a screen reader each time: the main
// window keeps each face a tool read, and a log-in leaves no face and no connection behind.
TEST_F(AssistiveToolsTest, LogInsLeaveNoFaceBehind)
{
    frmMain& w = startAsAdmin();
    QAccessibleInterface* window = faceOf(w.window());
    const QList<QAccessible::Id> read = readTree(window);
    const QAccessible::Id logOff = QAccessible::uniqueId(faceOf(w.cmdLogOff.widget()));
    ASSERT_GT(read.size(), 20);
    int live = 0;
    int connections = 0;
    for (int logIn = 1; logIn <= 3; ++logIn) {
        SCOPED_TRACE(logIn);
        expectAdmin();
        click(w.cmdLogOff);
        ASSERT_FALSE(w.ProgramEnded());
        EXPECT_EQ(QAccessible::uniqueId(faceOf(w.cmdLogOff.widget())), logOff);
        // The log-in dialog of each log-in goes once the event loop runs again.
        QCoreApplication::processEvents();
        EXPECT_EQ(readTree(window), read) << "the main window's faces were made anew";
        if (logIn == 1) {
            live = liveFaces();
            connections = destroyedConnections(w.window());
            continue;
        }
        EXPECT_EQ(liveFaces(), live) << "a log-in left faces behind";
        EXPECT_EQ(destroyedConnections(w.window()), connections)
            << "a log-in left connections behind";
    }
    EXPECT_TRUE(host.boxes().isEmpty());
}

} // namespace
} // namespace app::tests
