/*
 * Checks the report template parser from two sides. One template that uses every keyword is
 * parsed, and the resulting structure is checked field by field. Each of a table of broken
 * snippets must throw platform::Error. The second argument of parseTemplate is only a name, which
 * every error message quotes together with the failing line.
 */
#include <platform/report/Template.h>
#include <platform/runtime/Error.h>

#include <gtest/gtest.h>

using namespace platform::report;

TEST(Template, readsEveryPart)
{
    // The text covers a comment line, report, page and parameter lines, an unnamed and a named
    // query, a formula, a group and a sort, three sections holding every object kind, and a
    // sub-report block with its own parameter, procedure and section.
    const auto t = parseTemplate(QStringLiteral(R"(# a comment
report title="Census"
page paper=a4 orientation=landscape margins=360,720,360,720 font="Courier New,10,bold"
parameter @From type=date prompt="Start date"
parameter Sort type=number
query
  SELECT Dept, Amount FROM DEDUVUROZ..tbX
  WHERE Day >= @From
end query
query Site
  SELECT Name FROM BUILD_FILE..tbSite
end query
formula Doubled = Amount * 2
group order=descending = Dept
sort = Amount
section page-header height=400
text name=HospitalName at=0,0,5000,300 align=center font="Arial,14,bold,italic" =
section group-header level=1 height=300 new-page-before suppress="Dept = ''"
field at=0,0,3000,300 format="#,##0" align=right grow border color=#ff0000 = sum(Amount)
line from=0,290 to=5000,290 width=20
box at=0,0,5000,300 fill=#eeeeee
picture at=0,0,500,500 file="logo.png"
richtext at=0,0,3000,300 grow = Site.Name
subreport at=0,0,3000,300 name=Photo.rpt
section details height=250
begin subreport Photo.rpt
parameter @HospNum
procedure PATIENT_DATA..spPhoto = @HospNum, 'x', 3
section details height=100
end subreport
)"),
                                 QStringLiteral("census.rpt"));

    EXPECT_EQ(t->name, QStringLiteral("Census"));
    EXPECT_EQ(t->page.paper, QPageSize::A4);
    EXPECT_EQ(t->page.orientation, QPageLayout::Landscape);
    // Of margins=360,720,360,720 the top margin reads 720, so the first number is not the top.
    EXPECT_EQ(t->page.marginTop, 720);
    EXPECT_EQ(t->font.family, QStringLiteral("Courier New"));
    EXPECT_TRUE(t->font.bold);
    // Parameter names are kept as written: "@From" keeps its at sign, and "Sort" is accepted
    // without one.
    ASSERT_EQ(t->parameters.size(), 2);
    EXPECT_EQ(t->parameters[0].name, QStringLiteral("@From"));
    EXPECT_EQ(t->parameters[0].type, ParameterType::Date);
    EXPECT_EQ(t->parameters[1].type, ParameterType::Number);
    ASSERT_EQ(t->queries.size(), 2);
    // Body lines are joined with a newline and only the ends are trimmed. The first line loses its
    // indent, the second keeps its two leading spaces, and "end query" is not part of the SQL.
    EXPECT_EQ(t->queries[0].sql,
              QStringLiteral("SELECT Dept, Amount FROM DEDUVUROZ..tbX\n  WHERE Day >= @From"));
    EXPECT_EQ(t->queries[1].name, QStringLiteral("Site"));
    EXPECT_EQ(t->formulas.size(), 1);
    ASSERT_EQ(t->groups.size(), 1);
    // order=descending before the "=" sets descending; the sort line, which has no order, comes
    // out ascending.
    EXPECT_TRUE(t->groups[0].descending);
    EXPECT_FALSE(t->sorts[0].descending);
    // Only top-level sections count here; the section inside the sub-report block belongs to that
    // block.
    ASSERT_EQ(t->sections.size(), 3);
    const Section& g = t->sections[1];
    EXPECT_EQ(g.kind, SectionKind::GroupHeader);
    EXPECT_TRUE(g.newPageBefore);
    EXPECT_TRUE(g.suppress.has_value());
    // Six objects in file order: field, line, box, picture, richtext, subreport.
    ASSERT_EQ(g.objects.size(), 6);
    EXPECT_EQ(g.objects[0].kind, ObjectKind::Field);
    EXPECT_TRUE(g.objects[0].canGrow && g.objects[0].border);
    EXPECT_EQ(g.objects[0].align, Qt::AlignRight);
    EXPECT_EQ(g.objects[0].color, QColor(255, 0, 0));
    // A line keeps from= as its rectangle's top-left and width= as its pen width.
    EXPECT_EQ(g.objects[1].rect.topLeft(), QPoint(0, 290));
    EXPECT_EQ(g.objects[1].penWidth, 20);
    EXPECT_EQ(g.objects[3].text, QStringLiteral("logo.png"));
    EXPECT_EQ(g.objects[5].text, QStringLiteral("Photo.rpt"));
    EXPECT_EQ(t->sections[0].objects[0].name, QStringLiteral("HospitalName"));
    // The text object ends in a bare "=", which gives an empty text rather than the "needs =
    // expression" error.
    EXPECT_TRUE(t->sections[0].objects[0].text.isEmpty());
    // Sub-reports are found regardless of case: "photo.RPT" finds the block begun as "Photo.rpt".
    const auto sub = t->subreport(QStringLiteral("photo.RPT"));
    ASSERT_TRUE(sub);
    ASSERT_TRUE(sub->procedure.has_value());
    EXPECT_EQ(sub->procedure->database, QStringLiteral("PATIENT_DATA"));
    EXPECT_EQ(sub->procedure->name, QStringLiteral("spPhoto"));
    // The procedure splits at ".." into database and name, and its arguments split at commas:
    // @HospNum, 'x' and 3.
    EXPECT_EQ(sub->procedure->arguments.size(), 3);
}

TEST(Template, errorsNameTheLine)
{
    const struct {
        const char* text;
        int line;
        const char* message;
    } kCases[] = {
        {"page paper=a4\nfrobnicate", 2, "unknown keyword"},
        {"\n\nfield at=0,0,1,1 = 1", 3, "before the first section"},
        {"section details\nfield at=0,0,1 = 1", 2, "at takes 4 numbers"},
        {"section details\nfield at=0,0,1,1 = 1 +", 2, "unexpected end"},
        {"section details\nfield at=0,0,1,1", 2, "needs \"= expression\""},
        {"section details\ntext at=0,0,x,1 = a", 2, "not a whole number"},
        {"section middle", 1, "unknown section"},
        {"section group-header level=2", 1, "only 0 group"},
        {"parameter @A type=money", 1, "unknown parameter type"},
        {"parameter @A\nparameter a", 2, "declared twice"},
        {"query\nSELECT 1", 1, "no \"end query\""},
        {"query\nSELECT 1\nend query\nprocedure DB..sp", 4, "one query or procedure"},
        {"procedure spNoDatabase", 1, "DATABASE..name"},
        {"section details\nsubreport at=0,0,1,1 name=Missing", 2, "no sub-report named"},
        {"begin subreport A\nsection details", 2, "no \"end subreport\""},
        {"end subreport", 1, "without a matching block"},
        {"page font=\"Arial,big\"", 1, "bad font size"},
        {"section details\nbox at=0,0,1,1 fill=#zz", 2, "bad colour"},
        {"section details\nfield at=0,0,1,1 suppress=\"x = = 1 = 2", 2, "unterminated"},
        {"section details\npicture at=0,0,1,1", 2, "either file"},
    };
    // A snippet that parses fails the test by itself; a thrown error must carry both the
    // file-and-line prefix and the expected message fragment.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        try {
            parseTemplate(QString::fromUtf8(c.text), QStringLiteral("t.rpt"));
            ADD_FAILURE() << "parsed";
        } catch (const platform::Error& e) {
            EXPECT_TRUE(e.Description().startsWith(
                QStringLiteral("Report template t.rpt, line %1:").arg(c.line)))
                << e.what();
            EXPECT_TRUE(e.Description().contains(QString::fromUtf8(c.message))) << e.what();
        }
    }
}
