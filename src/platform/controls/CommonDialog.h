#pragma once

#include <platform/ui/Control.h>
#include <platform/ui/Host.h>

namespace platform::ui {

// Flags of the colour, file and font dialogs that the windows set.
constexpr long cdlCCRGBInit = 1; // the colour dialog starts on Color
constexpr long cdlOFNOverwritePrompt = 2;
constexpr long cdlOFNHideReadOnly = 4;
constexpr long cdlOFNPathMustExist = 2048;
constexpr long cdlOFNFileMustExist = 4096;
constexpr long cdlCFScreenFonts = 1;
constexpr long cdlCFPrinterFonts = 2;
constexpr long cdlCFEffects = 256;
constexpr long cdlCFApply = 512;

// The common dialog: the colour, open, save and font dialogs through the host (the tests'
// scripted host answers them). Its settings stay between uses, so each dialog starts from what
// the last one left (the colour dialog from its own last colour, black the first time).
// Cancel leaves the settings as they were and, with CancelError on, throws platform::Error
// 32755 ("Cancel was selected.").
class CommonDialog : public Control {
public:
    explicit CommonDialog(Place place);

    void ShowColor();
    void ShowOpen();
    void ShowSave();
    void ShowFont();

    bool CancelError() const { return m_cancelError; }
    void setCancelError(bool on) { m_cancelError = on; }
    long Flags() const { return m_flags; }
    void setFlags(long flags) { m_flags = flags; }
    QString DialogTitle() const { return m_dialogTitle; }
    void setDialogTitle(const QString& title) { m_dialogTitle = title; }

    OleColor Color() const { return m_color; }
    void setColor(OleColor color) { m_color = color; }

    // "Description|*.a;*.b|All Files (*.*)|*.*"; FilterIndex counts its pairs from 1.
    QString Filter() const { return m_filter; }
    void setFilter(const QString& filter) { m_filter = filter; }
    int FilterIndex() const { return m_filterIndex; }
    void setFilterIndex(int index) { m_filterIndex = index; }
    // The full path chosen; FileTitle is its last part.
    QString FileName() const { return m_fileName; }
    void setFileName(const QString& name) { m_fileName = name; }
    QString FileTitle() const;
    // Added to a chosen name that has no extension ("rtf" and "*.rtf" alike).
    QString DefaultExt() const { return m_defaultExt; }
    void setDefaultExt(const QString& ext) { m_defaultExt = ext; }
    QString InitDir() const { return m_initDir; }
    void setInitDir(const QString& dir) { m_initDir = dir; }

    QString FontName() const { return m_font.Name; }
    void setFontName(const QString& name) { m_font.Name = name; }
    double FontSize() const { return m_font.Size; }
    void setFontSize(double size) { m_font.Size = size; }
    bool FontBold() const { return m_font.Bold; }
    void setFontBold(bool bold) { m_font.Bold = bold; }
    bool FontItalic() const { return m_font.Italic; }
    void setFontItalic(bool italic) { m_font.Italic = italic; }
    bool FontUnderline() const { return m_font.Underline; }
    void setFontUnderline(bool underline) { m_font.Underline = underline; }
    bool FontStrikethru() const { return m_font.Strikethrough; }
    void setFontStrikethru(bool strike) { m_font.Strikethrough = strike; }

private:
    void showFile(bool save);
    void cancelled() const;

    bool m_cancelError = false;
    long m_flags = 0;
    QString m_dialogTitle;
    OleColor m_color = vbBlack;
    QString m_filter;
    int m_filterIndex = 1;
    QString m_fileName;
    QString m_defaultExt;
    QString m_initDir;
    ui::Font m_font;
};

} // namespace platform::ui
