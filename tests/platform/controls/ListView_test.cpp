/*
 * Tests the ListView wrapper over a QTreeWidget. SetUp builds a window with an image list and a
 * three-column list, then adds three film items out of film order (F3, F1, F2) so that sorting
 * visibly reorders them. The tests look items up by key and by 1-based index, and check the errors
 * raised by unknown keys, out-of-range subitems and duplicate keys. Sorting is driven from a
 * ColumnClick handler, and a click emitted straight on the tree must reach ItemClick. Items name
 * their icon by the key "Returned", which is put into the image list and attached before any item
 * is added.
 */
#include <platform/controls/ListView.h>
#include <platform/runtime/Error.h>
#include <platform/ui/Form.h>

#include <QHeaderView>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

class BookWindow : public Form {
public:
    ImageList ImageList1{this};
    ListView lvwBorrowed{this, {120, 120, 8000, 3000}};
};

class ListViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        w = Forms::create<BookWindow>();
        QImage dot(8, 8, QImage::Format_RGB32);
        dot.fill(Qt::green);
        w->ImageList1.Add("Returned", Picture(dot));
        // The small icons are attached before the items below, which refer to the "Returned" image
        // by key.
        list().setSmallIcons(&w->ImageList1);
        list().addColumnHeader("Film No.", 1200);
        list().addColumnHeader("Patient", 2500);
        list().addColumnHeader("Due", 1000);
        // Film order F3, F1, F2 keeps the unsorted list visibly apart from any sorted order.
        add("F3", "cruz, carlo", "02/01/2026");
        add("F1", "Abad, Ana", "01/15/2026");
        add("F2", "BAUTISTA, BEN", "03/01/2026");
    }
    void TearDown() override
    {
        w.reset();
        Forms::reset();
    }
    ListView& list() { return w->lvwBorrowed; }
    // Each item gets the key "k" plus its film number, with the patient in subitem 1 and the due
    // date in subitem 2.
    void add(const QString& film, const QString& name, const QString& due)
    {
        ListItem& item = list().addItem("k" + film, film, "Returned");
        item.setSubItems(1, name);
        item.setSubItems(2, due);
    }
    // Reads one column top to bottom over the 1-based item indexes: key 0 reads the item text and
    // any other key reads that subitem.
    QStringList column(int key)
    {
        QStringList texts;
        for (int i = 1; i <= list().itemCount(); ++i)
            texts << (key == 0 ? list().ListItems(i).Text() : list().ListItems(i).SubItems(key));
        return texts;
    }
    std::shared_ptr<BookWindow> w;
};

TEST_F(ListViewTest, ItemsKeepTheirTextsSubItemsAndKeys)
{
    EXPECT_EQ(list().columnHeaderCount(), 3);
    EXPECT_EQ(list().columnHeaderWidth(1), 1200);
    EXPECT_EQ(list().ListItems("kF1").SubItems(1), "Abad, Ana");
    EXPECT_EQ(list().ListItems(1).Text(), "F3");
    // With three columns only subitems 1 and 2 exist, so subitem 3 throws.
    EXPECT_THROW(list().ListItems(1).SubItems(3), Error);
    EXPECT_THROW(list().ListItems("kF9"), Error);
    // "kF1" is already taken, so a second item with that key throws.
    EXPECT_THROW(list().addItem("kF1", "again"), Error);
    EXPECT_EQ(list().SelectedItem(), nullptr);
}

TEST_F(ListViewTest, SortingByColumnFlipsOrderWithoutRegardToCase)
{
    // The appointment book's heading click: sort by the clicked column, order flipped each time.
    list().ColumnClick = [this](int header) {
        // The header number passed in is 1-based and the sort key is 0-based, so clicking header 2
        // (Patient) sorts on subitem 1.
        list().setSortKey(header - 1);
        list().setSortOrder(list().SortOrder() == lvwAscending ? lvwDescending : lvwAscending);
        list().setSorted(true);
    };
    // The first click flips the starting order to descending, giving cruz, BAUTISTA, Abad; the
    // second click flips it back to ascending.
    list().ColumnClick(2);
    EXPECT_EQ(column(1), (QStringList{"cruz, carlo", "BAUTISTA, BEN", "Abad, Ana"}));
    list().ColumnClick(2);
    EXPECT_EQ(column(1), (QStringList{"Abad, Ana", "BAUTISTA, BEN", "cruz, carlo"}));
    // Index follows the sorted position, so Abad's item is now first.
    EXPECT_EQ(list().ListItems("kF1").Index(), 1);

    add("F0", "Aquino, Al", ""); // a sorted list places new items in order
    // Aquino sorts between Abad and BAUTISTA, so the film column reads F1, F0, F2, F3.
    EXPECT_EQ(column(0), (QStringList{"F1", "F0", "F2", "F3"}));
}

TEST_F(ListViewTest, ClickingARowSelectsItAndRaisesItemClick)
{
    QString clicked;
    list().ItemClick = [&](ListItem& item) { clicked = item.Key(); };
    // The tree's third top-level item (0-based 2) is F2, because this list is still in insertion
    // order.
    auto* tree = static_cast<QTreeWidget*>(list().widget());
    emit tree->itemClicked(tree->topLevelItem(2), 0);
    EXPECT_EQ(clicked, "kF2");
    // Selection from code goes through setSelectedItem; before this call the list had no selected
    // item.
    list().setSelectedItem(&list().ListItems("kF2"));
    ASSERT_NE(list().SelectedItem(), nullptr);
    EXPECT_EQ(list().SelectedItem()->Key(), "kF2");
}

} // namespace
} // namespace platform::ui
