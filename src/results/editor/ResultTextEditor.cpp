/*
 * Builds and runs the result text's editing tools around a rich text box that the window owns. The
 * constructor lays out the toolbar, page labels and ruler, draws the icons and binds the text
 * box's events. tbrFormatting_ButtonClick finds a command by its button key and sends other keys
 * to OtherButtonClick. Bold, italic, underline and bullets set their button to the state they just
 * applied. Dialog commands share dlgtxtInterpretation with cancel raising an error that is logged
 * but never boxed, and the Image button uses its own dialog and the clipboard. Each selection
 * change recomputes the page from the caret's line and a per-section line budget.
 */
#include "ResultTextEditor.h"

#include <platform/runtime/Conversion.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/settings/Settings.h>
#include <platform/system/ProgramFolder.h>
#include <platform/ui/Form.h>
#include <platform/ui/Host.h>
#include <platform/ui/Screen.h>
#include <platform/ui/WaitCursor.h>

#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>

#include <vector>

namespace results::editor {

namespace runtime = platform::runtime;
namespace richtext = platform::richtext;

namespace {

// Caption of the two information boxes that the page labels show on a double-click.
const QString kTitle = QStringLiteral("Raraderizi Vozevuv Uderav");
// Pairs of description and pattern separated by '|', shared by Save As and Open.
const QString kFileFilter =
    QStringLiteral("Rich Text Documents(*.rtf)|*.rtf|Text Files(*.txt)|*.txt|All Files(*.*)|*.*");
// The ruler's top is the toolbar's top plus this height, so the ruler sits right under the toolbar
// row.
constexpr int kToolbarHeight = 420;
constexpr int kRulerHeight = 270;

// The box of a command's error: every error but a cancelled dialog.
void showCommandError(const platform::Error& e, const QString& title)
{
    // Cancelling a dialog whose CancelError is on raises this error; such a cancel ends the
    // command without a box.
    if (e.Number() == platform::errnum::CancelError)
        return;
    ui::MsgBox(QStringLiteral("The following error has occurred:\r\nError # ") +
                   QString::number(e.Number()) + QStringLiteral(" - ") + e.Description(),
               ui::vbCritical, title);
}

// How a drawn icon's letters look.
struct Lettering {
    bool bold = true;
    bool italic = false;
    bool underline = false;
    QColor bar; // a colour bar under the letters, when valid
};

// A picture of the icon theme, or letters drawn where the theme has none.
ui::Picture toolbarIcon(const char* themeName, const QString& letters, Lettering look = {})
{
    // A theme picture wins when one of that name exists; a null theme name always falls through to
    // drawn letters.
    if (themeName) {
        ui::Picture themed = ui::themePicture(QLatin1String(themeName), 16);
        if (!themed.isNull())
            return themed;
    }
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("Liberation Serif"));
    // Two letters ("aa", "AA") get 10 pixels so that they fit in 16, and single letters get 14.
    font.setPixelSize(letters.size() > 1 ? 10 : 14);
    font.setBold(look.bold);
    font.setItalic(look.italic);
    font.setUnderline(look.underline);
    p.setFont(font);
    p.setPen(QColor(40, 40, 40));
    QRect area = image.rect();
    // The bar takes rows 13 to 15 over columns 2 to 13, and the letters are centred in rows 0 to
    // 12 above it.
    if (look.bar.isValid()) {
        p.fillRect(QRect(2, 13, 12, 3), look.bar);
        area.setBottom(12);
    }
    p.drawText(area, Qt::AlignCenter, letters);
    p.end();
    return ui::Picture(image);
}

} // namespace

int pageOfLine(int line, int budget)
{
    if (line < budget)
        return 1;
    return (line + budget - 1) / budget;
}

QString proposedFileName(const QString& caption)
{
    // Qt's mid gives an empty string for a caption of 13 characters or fewer, and Save As then
    // proposes no name.
    return caption.mid(13);
}

bool savesAsRichText(const QString& fileName)
{
    // A name shorter than four characters is compared whole and never matches.
    return fileName.right(4).compare(QLatin1String(".rtf"), Qt::CaseInsensitive) == 0;
}

QString temporaryPictureName(const QString& folder, const QDateTime& now)
{
    // The stamp is to the second, so two pictures taken within the same second get the same name.
    return QDir(folder).filePath(now.toString(QStringLiteral("yyyyMMddHHmmss")) +
                                 QStringLiteral("_temppic.bmp"));
}

// The toolbar stops 1500 short of the place's right edge. "Page" starts at width-1440 and the
// number at width-780, so the number's 720 ends 60 before the edge.
ResultTextEditor::ResultTextEditor(ui::Form* form, ResultEditorPlace place, RichTextBox& text,
                                   ui::Label& lineBreaks, ResultEditorWindow window)
    : imlToolbarIcons(form),
      tbrFormatting(place.container, {place.left, place.top, place.width - 1500, kToolbarHeight}),
      Label38(place.container, QStringLiteral("Page"),
              {place.left + place.width - 1440, place.top + 90, 600, 255}),
      lblPageNum(place.container, QStringLiteral("1"),
                 {place.left + place.width - 780, place.top + 90, 720, 255}),
      asRuler11(place.container,
                {place.left, place.top + kToolbarHeight, place.width, kRulerHeight}),
      dlgtxtInterpretation(form), dlgRTBEditor(form), m_text(text), m_lineBreaks(lineBreaks),
      m_window(std::move(window))
{
    lblPageNum.setToolTipText(QStringLiteral("double-click for result template settings"));
    asRuler11.setRulerMode(ui::asRuler1::Inch);
    // The toolbar needs its buttons before ButtonClick is bound, so that each key it reports is
    // one of the sixteen added there.
    buildToolbar();

    tbrFormatting.ButtonClick = [this](ui::ToolbarButton& b) { tbrFormatting_ButtonClick(b); };
    m_text.SelChange = [this] { txtInterpretation_SelChange(); };
    m_text.Click = [this] { txtInterpretation_Click(); };
    m_text.MouseMove = [this](int button, int shift, double x, double y) {
        txtInterpretation_MouseMove(button, shift, float(x), float(y));
    };
    Label38.DblClick = [this] { Label38_DblClick(); };
    lblPageNum.DblClick = [this] { lblPageNum_DblClick(); };
}

// Fills the image list and adds the sixteen toolbar entries, separators included. Buttons name
// their image by icon key, so "Image" shows "Paste" and "AlignCenter" shows "Center".
void ResultTextEditor::buildToolbar()
{
    const struct {
        const char* key;
        const char* theme;
        const char* letters;
        Lettering look;
    } icons[] = {{"Font", nullptr, "A", {}},
                 {"Bold", nullptr, "B", {}},
                 {"Italic", nullptr, "I", {false, true}},
                 {"Underline", nullptr, "U", {false, false, true}},
                 {"Paste", "insert-image-symbolic", "P", {}},
                 {"Color", nullptr, "A", {true, false, false, QColor(220, 30, 30)}},
                 {"Lowercase", nullptr, "aa", {}},
                 {"Uppercase", nullptr, "AA", {}},
                 {"AlignLeft", "format-justify-left-symbolic", "L", {}},
                 {"Center", "format-justify-center-symbolic", "C", {}},
                 {"AlignRight", "format-justify-right-symbolic", "R", {}},
                 {"Bullets", "view-list-bullet-symbolic", "*", {}}};
    // Drawn once a run: every result window (and every window made again) shows the same ones.
    static const std::vector<ui::Picture> pictures = [&] {
        std::vector<ui::Picture> drawn;
        for (const auto& icon : icons)
            drawn.push_back(toolbarIcon(icon.theme, QLatin1String(icon.letters), icon.look));
        return drawn;
    }();
    // The pictures follow the order of icons from the first call, so the two tables must keep the
    // same length and order.
    for (size_t i = 0; i < pictures.size(); ++i)
        imlToolbarIcons.Add(QLatin1String(icons[i].key), pictures[i]);
    // The list is attached only after it is full, so each button's image key finds its picture.
    tbrFormatting.setImageList(&imlToolbarIcons);

    const struct {
        const char* key;
        int style;
        const char* tip;
        const char* image;
    } buttons[] = {{"Font", ui::tbrDefault, nullptr, "Font"},
                   {nullptr, ui::tbrSeparator, nullptr, nullptr},
                   {"Bold", ui::tbrDefault, "Bold", "Bold"},
                   {"Italic", ui::tbrDefault, "Italic", "Italic"},
                   {"Underline", ui::tbrDefault, "Underline", "Underline"},
                   {nullptr, ui::tbrSeparator, nullptr, nullptr},
                   {"Image", ui::tbrDefault, "Load an Image to Text Area", "Paste"},
                   {"Color", ui::tbrDefault, "Color", "Color"},
                   {"Lowercase", ui::tbrDefault, "Lower Case", "Lowercase"},
                   {"Uppercase", ui::tbrDefault, "Upper Case", "Uppercase"},
                   {nullptr, ui::tbrSeparator, nullptr, nullptr},
                   {"AlignLeft", ui::tbrButtonGroup, "Align Left", "AlignLeft"},
                   {"AlignCenter", ui::tbrButtonGroup, "Center", "Center"},
                   {"AlignRight", ui::tbrButtonGroup, "Align Right", "AlignRight"},
                   {"Bullets", ui::tbrDefault, "Bullets", "Bullets"},
                   {nullptr, ui::tbrSeparator, nullptr, nullptr}};
    for (const auto& b : buttons) {
        // Separators have no key and no image, and they give an empty key and an empty QVariant.
        const QString key = b.key ? QLatin1String(b.key) : QString();
        const QString caption =
            key == QLatin1String("Font") ? QString(11, QLatin1Char(' ')) : QString();
        ui::ToolbarButton& added = tbrFormatting.Add(
            key, caption, b.style, b.image ? QVariant(QLatin1String(b.image)) : QVariant());
        if (b.tip)
            added.setToolTipText(QLatin1String(b.tip));
    }
    // These show whether their format is on: released toggles from the start, so that
    // assistive tools hear buttons that stay pressed before the first command presses one.
    for (const char* key : {"Bold", "Italic", "Underline", "Bullets"})
        tbrFormatting.Buttons(QLatin1String(key)).setValue(ui::tbrUnpressed);
}

// Matches the button's key against the command table, so a key not in it, such as a separator or
// another tool's button, goes on to OtherButtonClick.
void ResultTextEditor::tbrFormatting_ButtonClick(ui::ToolbarButton& Button)
{
    const std::pair<const char*, void (ResultTextEditor::*)()> commands[] = {
        {"Font", &ResultTextEditor::SelectFont},
        {"Bold", &ResultTextEditor::SelectBold},
        {"Italic", &ResultTextEditor::SelectItalic},
        {"Underline", &ResultTextEditor::SelectUnderline},
        {"Image", &ResultTextEditor::SelectPicture},
        {"Color", &ResultTextEditor::SelectColor},
        {"Lowercase", &ResultTextEditor::SelectLowercase},
        {"Uppercase", &ResultTextEditor::SelectUppercase},
        {"AlignLeft", &ResultTextEditor::SelectAlignLeft},
        {"AlignCenter", &ResultTextEditor::SelectAlignCenter},
        {"AlignRight", &ResultTextEditor::SelectAlignRight},
        {"Bullets", &ResultTextEditor::SelectBullets}};
    for (const auto& [key, command] : commands) {
        if (Button.Key() != QLatin1String(key))
            continue;
        // A command stops at its first error; the toolbar goes on.
        try {
            (this->*command)();
        } catch (const platform::Error& caught) {
            RIS_LOG_CAUGHT(caught);
        }
        // A matched key returns here, so OtherButtonClick never sees a formatting command.
        return;
    }
    OtherButtonClick(Button);
}

// Name and size are applied and then saved, and only after that style and colour follow. An error
// in saving therefore leaves the style and colour of the selection as they were.
void ResultTextEditor::SelectFont()
{
    try {
        ui::CommonDialog& dlg = dlgtxtInterpretation;
        dlg.setCancelError(true);
        dlg.setFlags(ui::cdlCFScreenFonts | ui::cdlCFPrinterFonts | ui::cdlCFEffects |
                     ui::cdlCFApply);
        dlg.ShowFont();
        m_text.setSelFontName(dlg.FontName());
        m_text.setSelFontSize(float(dlg.FontSize()));
        const QString app = QStringLiteral("DEDUVUROZ");
        const QString section = QStringLiteral("ResultEntry_Font_Settings");
        platform::settings::SaveSetting(app, section, QStringLiteral("FontName"), dlg.FontName());
        platform::settings::SaveSetting(app, section, QStringLiteral("FontSize"),
                                        runtime::CStr(dlg.FontSize()));
        m_text.setSelItalic(dlg.FontItalic());
        m_text.setSelBold(dlg.FontBold());
        m_text.setSelUnderline(dlg.FontUnderline());
        m_text.setSelStrikeThru(dlg.FontStrikethru());
        m_text.setSelColor(dlg.Color());
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        showCommandError(e, QStringLiteral("Font Error"));
    }
}

// Example: a selection that is all bold gives true, so bold is set off and the button is shown
// released.
void ResultTextEditor::toggle(const QString& key, std::optional<bool> current,
                              const std::function<void(bool)>& set)
{
    // A selection that mixes both states has no value to negate: nothing changes.
    if (!current)
        return;
    set(!*current);
    tbrFormatting.Buttons(key).setValue(!*current ? ui::tbrPressed : ui::tbrUnpressed);
}

void ResultTextEditor::SelectBold()
{
    toggle(QStringLiteral("Bold"), m_text.SelBold(), [this](bool on) { m_text.setSelBold(on); });
}

void ResultTextEditor::SelectItalic()
{
    toggle(QStringLiteral("Italic"), m_text.SelItalic(),
           [this](bool on) { m_text.setSelItalic(on); });
}

void ResultTextEditor::SelectUnderline()
{
    toggle(QStringLiteral("Underline"), m_text.SelUnderline(),
           [this](bool on) { m_text.setSelUnderline(on); });
}

// A locked text takes no picture. The chosen file is loaded, written to a temporary .bmp in the
// program folder, read back and inserted, and the file is then removed.
void ResultTextEditor::SelectPicture()
{
    if (m_text.Locked())
        return;
    QString temporary;
    try {
        ui::CommonDialog& dlg = dlgtxtInterpretation;
        dlg.setCancelError(true);
        dlg.setFlags(ui::cdlOFNFileMustExist | ui::cdlOFNHideReadOnly);
        dlg.setDialogTitle(QStringLiteral("Select Picture"));
        dlg.setDefaultExt(QStringLiteral("*.bmp"));
        dlg.setFilter(QStringLiteral("Picture Files(*.bmp,*.jpg,*.gif,*.wmf)|*.bmp;*.jpg;*.gif;"
                                     "*.wmf|All Files(*.*)|*.*"));
        dlg.setFileName(QString());
        dlg.ShowOpen();
        const ui::Picture picture = ui::LoadPicture(dlg.FileName());
        temporary =
            temporaryPictureName(platform::system::programFolder(), QDateTime::currentDateTime());
        ui::SavePicture(picture, temporary);
        m_text.insertPicture(ui::LoadPicture(temporary).image());
        QFile::remove(temporary);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // The temporary picture never outlives the command.
        if (!temporary.isEmpty())
            QFile::remove(temporary);
        showCommandError(e, QStringLiteral("Select Picture Error"));
    }
}

void ResultTextEditor::SelectColor()
{
    try {
        // Only the colour of the selection changes; a cancel is logged but not boxed.
        dlgtxtInterpretation.setCancelError(true);
        dlgtxtInterpretation.ShowColor();
        m_text.setSelColor(dlgtxtInterpretation.Color());
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        showCommandError(e, QStringLiteral("Color Error"));
    }
}

void ResultTextEditor::replaceSelection(const std::function<QString(const QString&)>& change)
{
    // An empty selection is left alone, so setSelText is never called with an empty selection.
    if (m_text.SelLength() == 0)
        return;
    m_text.setSelText(change(m_text.SelText()));
}

void ResultTextEditor::SelectLowercase()
{
    replaceSelection([](const QString& text) { return text.toLower(); });
}

void ResultTextEditor::SelectUppercase()
{
    replaceSelection([](const QString& text) { return text.toUpper(); });
}

// Sets the alignment of the selected paragraphs and shows the button pressed. An error is logged
// only, with no box.
void ResultTextEditor::align(int alignment, const QString& key)
{
    try {
        m_text.setSelAlignment(alignment);
        tbrFormatting.Buttons(key).setValue(ui::tbrPressed);
    } catch (const platform::Error& caught) {
        RIS_LOG_CAUGHT(caught);
    }
}

void ResultTextEditor::SelectAlignLeft()
{
    align(richtext::rtfLeft, QStringLiteral("AlignLeft"));
}

void ResultTextEditor::SelectAlignCenter()
{
    align(richtext::rtfCenter, QStringLiteral("AlignCenter"));
}

void ResultTextEditor::SelectAlignRight()
{
    align(richtext::rtfRight, QStringLiteral("AlignRight"));
}

void ResultTextEditor::SelectBullets()
{
    ui::ToolbarButton& button = tbrFormatting.Buttons(QStringLiteral("Bullets"));
    const std::optional<bool> bullet = m_text.SelBullet();
    // Unlike toggle, a mixed selection also releases the button while the text stays as it is.
    if (!bullet) {
        button.setValue(ui::tbrUnpressed);
        return;
    }
    m_text.setSelBullet(!*bullet);
    button.setValue(!*bullet ? ui::tbrPressed : ui::tbrUnpressed);
}

void ResultTextEditor::mnuSaveas_Click()
{
    try {
        ui::CommonDialog& dlg = dlgtxtInterpretation;
        dlg.setCancelError(true);
        dlg.setFlags(ui::cdlOFNOverwritePrompt | ui::cdlOFNPathMustExist);
        dlg.setDefaultExt(QStringLiteral("*.rtf"));
        dlg.setFilter(kFileFilter);
        dlg.setFileName(proposedFileName(m_window.caption ? m_window.caption() : QString()));
        dlg.ShowSave();
        // The name is kept before saving, so fileName() holds it even when SaveFile fails.
        m_fileName = dlg.FileName();
        // Only ".rtf" writes rich text, so a name picked under "Text Files" or "All Files" is
        // written as plain text.
        m_text.SaveFile(m_fileName,
                        savesAsRichText(m_fileName) ? richtext::rtfRTF : richtext::rtfText);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        showCommandError(e, QStringLiteral("Save As Error"));
    }
}

void ResultTextEditor::open_Click()
{
    // A locked text is not replaced by a file either.
    if (m_text.Locked())
        return;
    try {
        ui::CommonDialog& dlg = dlgtxtInterpretation;
        dlg.setCancelError(true);
        dlg.setFlags(ui::cdlOFNFileMustExist | ui::cdlOFNHideReadOnly);
        dlg.setDefaultExt(QStringLiteral("*.rtf"));
        dlg.setFilter(kFileFilter);
        dlg.setFileName(QString());
        dlg.ShowOpen();
        m_fileName = dlg.FileName();
        // The file is always read as rich text, whatever filter was chosen.
        m_text.LoadFile(m_fileName, richtext::rtfRTF);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        showCommandError(e, QStringLiteral("Open Error"));
    }
}

void ResultTextEditor::cmdInsertImage_Click()
{
    if (m_text.Locked())
        return;
    try {
        // This dialog is its own, and its CancelError is not set here, so a cancel comes back with
        // the empty name given below.
        dlgRTBEditor.setDialogTitle(QStringLiteral("Insert Picture"));
        dlgRTBEditor.setFilter(QStringLiteral(
            "All Supported Pictures (*.bmp;*.dib;*.gif;*.jpg;*.ico;*.wmf)|*.bmp;*.dib;*.gif;"
            "*.jpg;*.ico;*.wmf|Bitmap (*.bmp;*.dib)|*.bmp;*.dib|GIF (*.gif)|*.gif|JPEG (*.jpg)|"
            "*.jpg|Icon (*.ico)|*.ico|MetaFile (*.wmf)|*.wmf"));
        dlgRTBEditor.setFilterIndex(1);
        // A cancelled dialog keeps the name it had: start empty so that nothing is inserted.
        dlgRTBEditor.setFileName(QString());
        dlgRTBEditor.ShowOpen();
        // The wait cursor lasts until the method leaves, error or not.
        ui::WaitCursor busy;
        if (!dlgRTBEditor.FileName().isEmpty()) {
            const ui::Picture picture = ui::LoadPicture(dlgRTBEditor.FileName());
            ui::DoEvents();
            // The picture reaches the text through the system clipboard, so whatever the clipboard
            // held before is lost.
            QClipboard* clipboard = QGuiApplication::clipboard();
            clipboard->clear();
            clipboard->setImage(picture.image());
            m_text.Paste();
        }
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        if (e.Number() != platform::errnum::CancelError)
            ui::MsgBox(QString::number(e.Number()) + QLatin1Char(' ') + e.Description(),
                       ui::vbCritical, QStringLiteral("iQ Picture Error!"));
    }
}

int ResultTextEditor::pageBudget() const
{
    // Sections "RI" and "P4" default to 36 lines a page and all others to 34. A missing section
    // callback counts as another section.
    const QString section = m_window.section ? m_window.section() : QString();
    const bool longPages = section == QLatin1String("RI") || section == QLatin1String("P4");
    const QString fallback = longPages ? QStringLiteral("36") : QStringLiteral("34");
    const QString stored = platform::settings::GetSetting(
        QStringLiteral("VANTORDEDUVUROZ"), QStringLiteral("RESULTENTRY"),
        QStringLiteral("TOTALLINEBREAKSPERPAGE"), fallback);
    // A budget that is no whole number of lines would stop every caret move with an error
    // box: the workstation's default stands in until the setting is mended.
    try {
        const int budget = runtime::CInt(stored);
        if (budget >= 1)
            return budget;
    } catch (const platform::Error&) {
    }
    // Example: a stored "0" or "abc" in section "RI" gives 36.
    return fallback.toInt();
}

void ResultTextEditor::txtInterpretation_SelChange()
{
    const int line = m_text.GetLineFromChar(m_text.SelStart());
    lblPageNum.setCaption(QString());
    lblPageNum.setCaption(QString::number(pageOfLine(line, pageBudget())));
    m_lineBreaks.setCaption(QString::number(line));
}

void ResultTextEditor::txtInterpretation_Click()
{
    // Each window callback is optional; an unset one does nothing.
    if (m_window.closePanels)
        m_window.closePanels();
}

void ResultTextEditor::txtInterpretation_MouseMove(int /*Button*/, int /*Shift*/, float X,
                                                   float /*Y*/)
{
    if (m_window.hideHoverPanels)
        m_window.hideHoverPanels();
    // The ruler follows only the horizontal position of the mouse.
    asRuler11.MouseMoved(X);
}

// Double-clicking "Page" gives information only and changes no setting.
void ResultTextEditor::Label38_DblClick()
{
    ui::MsgBox(QStringLiteral("Please contact IT Department for template, page, formattin "
                              "settings."),
               ui::vbInformation, kTitle);
}

void ResultTextEditor::lblPageNum_DblClick()
{
    ui::MsgBox(QStringLiteral("Please contact IT Department for result template settings."),
               ui::vbInformation, kTitle);
}

} // namespace results::editor
