/*
 * Checks how stored colour text becomes an OleColor, and how the scheme colours are read from and
 * saved to the settings store. The parse table pins down each edge case. The store fixture points
 * the settings folder at a fresh temporary directory, so every test starts with nothing stored and
 * the earlier folder is put back afterwards.
 */
#include <shared/ColorScheme.h>

#include <platform/settings/Settings.h>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

using platform::ui::OleColor;
namespace scheme = shared::scheme;
namespace ui = platform::ui;

namespace {

TEST(ColorSchemeText, StoredTextsReadAsColours)
{
    struct Case {
        const char* text;
        std::optional<OleColor> color;
    };
    // Each row pairs stored text with the expected result. nullopt marks text whose number does
    // not fit in 32 bits.
    const Case cases[] = {
        {"255", 0x0000FF},
        {"-2147483633", ui::vbButtonFace}, // a system colour is stored negative
        {"8421504", 0x808080},
        {"12.6xyz", 13}, // the number at the start, rounded
        {"  7", 7},
        {"abc", ui::vbBlack}, // no number: black
        {"", ui::vbBlack},
        {"99999999999", std::nullopt}, // outside 32 bits: leaves the control as it is
        {"-2147483649", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scheme::parseColor(c.text), c.color) << c.text;
}

class ColorSchemeStore : public ::testing::Test {
protected:
    // setStoreFolder returns the folder in use before. That folder is kept so TearDown can restore
    // it.
    void SetUp() override { m_previous = platform::settings::setStoreFolder(m_dir.path()); }
    void TearDown() override { platform::settings::setStoreFolder(m_previous); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

TEST_F(ColorSchemeStore, NothingStoredReadsTheDefaultsAndSavedColoursComeBack)
{
    EXPECT_EQ(scheme::readColor(scheme::BackColor), ui::vbButtonFace);
    EXPECT_EQ(scheme::readColor(scheme::BandColor), 0x808080u);
    EXPECT_EQ(scheme::readColor(scheme::OtherColor), ui::vbBlack);

    scheme::saveColor(scheme::BackColor, ui::vbHighlight); // a system colour survives the store
    scheme::saveColor(scheme::OtherColor, 0x0000FF);
    EXPECT_EQ(scheme::readColor(scheme::BackColor), ui::vbHighlight);
    EXPECT_EQ(scheme::readColor(scheme::OtherColor), 0x0000FFu);
    // The raw stored text is the colour cast to a signed 32-bit number, so a system colour is
    // written as a negative decimal.
    EXPECT_EQ(platform::settings::GetSetting("VantorColor", "FormColor", "BackColor"),
              QString::number(qint32(ui::vbHighlight)));

    // Out-of-range text written straight into the store makes readColor give nullopt rather than
    // the default.
    platform::settings::SaveSetting("VantorColor", "FormColor", "BandColor", "99999999999");
    EXPECT_EQ(scheme::readColor(scheme::BandColor), std::nullopt);
}

} // namespace
