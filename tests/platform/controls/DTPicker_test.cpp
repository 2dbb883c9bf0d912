/*
 * Tests DTPicker on a small window. It covers setting the value from text, a QDate or an empty
 * QVariant, how Format and CustomFormat choose the shown text, which values are refused with which
 * error, and the drop-down calendar made only on demand. SetUp creates a fresh DateWindow, and
 * TearDown releases it and then resets Forms.
 */
#include <platform/controls/DTPicker.h>
#include <platform/runtime/DateTime.h>
#include <platform/runtime/Error.h>
#include <platform/ui/Form.h>

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

class DateWindow : public Form {
public:
    DTPicker dtpExamDate{this, {120, 120, 2000, 315}};
};

class DTPickerTest : public ::testing::Test {
protected:
    void SetUp() override { w = Forms::create<DateWindow>(); }
    void TearDown() override
    {
        w.reset();
        Forms::reset();
    }
    DTPicker& picker() { return w->dtpExamDate; }
    std::shared_ptr<DateWindow> w;
};

TEST_F(DTPickerTest, FormattedTextSetsTheValueAndFormatsShowIt)
{
    // The text is read month first, so "03/05/2026" becomes 5 March, as the last check of this
    // test confirms.
    picker().setValue(QStringLiteral("03/05/2026 2:07:09 PM"));
    const struct {
        int format;
        QString custom;
        QString shown;
    } kFormats[] = {
        {dtpShortDate, {}, "03/05/2026"},
        {dtpLongDate, {}, "Thursday, March 05, 2026"},
        {dtpTime, {}, "2:07:09 PM"},
        {dtpCustom, "MM/dd/yyyy", "03/05/2026"},
        {dtpCustom, "MMM d, yy 'at' HH:mm", "Mar 5, 26 at 14:07"},
    };
    for (const auto& c : kFormats) {
        SCOPED_TRACE(c.shown.toStdString());
        picker().setFormat(c.format);
        // Every row sets both properties, so the custom format is emptied again for the non-custom
        // formats.
        picker().setCustomFormat(c.custom);
        // HH in the last custom format gives the 24-hour 14 for 2:07 PM.
        EXPECT_EQ(picker().displayText(), c.shown);
    }
    // Changing formats changes only the text shown, never the stored value.
    EXPECT_EQ(picker().Value().toDateTime(), QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
}

TEST_F(DTPickerTest, AnEmptyDateNeedsTheCheckBox)
{
    // Without the check box, an empty value is refused and the previous date stays valid.
    EXPECT_THROW(picker().setValue(QVariant()), Error);
    EXPECT_TRUE(picker().Value().isValid());

    picker().setCheckBox(true);
    picker().setValue(QVariant());
    EXPECT_FALSE(picker().Value().isValid());
    // An empty value shows as empty text.
    EXPECT_EQ(picker().displayText(), "");
    picker().setValue(QDate(2026, 1, 2));
    // A QDate is stored as that day at midnight.
    EXPECT_EQ(picker().Value().toDateTime(), QDateTime(QDate(2026, 1, 2), QTime(0, 0)));
}

TEST_F(DTPickerTest, RefusedValuesLeaveTheOldOne)
{
    picker().setValue(QDate(2026, 1, 2));
    // With the minimum at 1 January 2020, 31 December 2019 falls just below it.
    picker().setMinDate(QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    const struct {
        QVariant value;
        long number;
    } kRefused[] = {
        {QStringLiteral("13/45/2024"), errnum::TypeMismatch},
        {QDate(2019, 12, 31), DTPicker::OutOfRange},
    };
    // Month 13 cannot be parsed and raises TypeMismatch, while the early date raises OutOfRange.
    // Either way the value stays 2 January 2026.
    for (const auto& c : kRefused) {
        SCOPED_TRACE(c.number);
        try {
            picker().setValue(c.value);
            FAIL() << "accepted";
        } catch (const Error& e) {
            EXPECT_EQ(e.Number(), c.number);
        }
        EXPECT_EQ(picker().Value().toDateTime().date(), QDate(2026, 1, 2));
    }
}

// A window's pickers make no calendar until one drops down (a press on the picker): a calendar
// with its icons slows every opening of a window that has a picker. The calendar made then
// closes on a click of a day, which raises CloseUp.
TEST_F(DTPickerTest, TheCalendarIsMadeWhenItDropsDownAndAClickOnADayClosesIt)
{
    int closeUps = 0;
    picker().CloseUp = [&] { ++closeUps; };
    auto* edit = picker().widget()->findChild<QDateTimeEdit*>();
    ASSERT_NE(edit, nullptr);
    w->Show();
    // Showing the window builds no calendar.
    EXPECT_EQ(edit->findChild<QCalendarWidget*>(), nullptr);

    // A left press at (2,2) inside the edit drops the calendar down, which creates it.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), edit->mapToGlobal(QPointF(2, 2)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &press);
    QCalendarWidget* calendar = edit->findChild<QCalendarWidget*>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(closeUps, 0);
    // Emitting clicked stands for a click on a day. It closes the calendar and raises CloseUp
    // once.
    emit calendar->clicked(QDate(2026, 3, 5));
    EXPECT_EQ(closeUps, 1);
}

} // namespace
} // namespace platform::ui
