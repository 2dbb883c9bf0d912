#pragma once

#include <platform/ui/Form.h>
#include <platform/ui/Image.h>
#include <platform/ui/Label.h>
#include <platform/ui/Picture.h>
#include <platform/ui/PictureBox.h>

#include <QByteArray>
#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace department {

namespace ui = platform::ui;

// The site's background picture of the main window: one picture for the whole site, kept in
// DEDUVUROZ..tbRadBG, and a copy of it on each workstation that is read from the database only
// while the copy is missing.

// The workstation's copy: "MainMenu", the site code and ".jpg" in the Pictures folder beside the
// workstation's settings (a folder the program may write to). Characters of the site code that
// cannot be part of a file name become "_".
QString backgroundPictureCacheFile(const QString& siteCode);

// The stored picture (the reader procedure Deduvuroz_SaveBGImage '1'); nullopt when the table
// has no row or its BGImage is Null. Throws platform::Error.
std::optional<QByteArray> storedBackgroundPicture(db::Connection& conn);

// Stores the picture: replaces BGImage of the first row, keeping the user code of whoever stored
// the first picture, or adds the row with `employeeCode` when there is none. One transaction.
// Throws platform::Error; the stored picture is then unchanged.
void storeBackgroundPicture(db::Connection& conn, const QString& employeeCode,
                            const QByteArray& picture);

// The picture the main window shows for the site (GetPhoto): the workstation's copy when it is
// there and holds a picture; otherwise the stored picture, written to the copy first (replacing
// a copy that held no picture). A stored picture that cannot be read gives the empty picture and
// is not copied; a copy that cannot be written does not stop the picture being shown. Database
// failures throw platform::Error.
ui::Picture GetPhoto(db::Connection& conn, const QString& siteCode);

// The set-up window's choosing, preview and storing of the picture ("Upload Main B.G."): the
// preview panel pctPreview with the label "Preview", the picture imgPhoto, the save picture
// Image1 (SavePhoto) and the close picture Image7 (hides the panel). The window places it and
// calls cmdAddPicture_Click from its button; the panel starts hidden.
class BackgroundPicturePreview {
public:
    explicit BackgroundPicturePreview(ui::Form& window);

    ui::PictureBox pctPreview;
    ui::Label lblPreview;
    ui::Image imgPhoto;
    ui::Image Image1;
    ui::Image Image7;

    // The full path of the last file chosen since the window opened ("" at first).
    const QString& PicturePath() const { return m_picturePath; }
    void clearPicturePath() { m_picturePath.clear(); }

    // Asks for a JPEG file, previews it (or the file chosen before, when the dialog is
    // cancelled) and shows the panel centred over `over` (the window's outer tab control).
    // An error shows "ERROR: " and its description and leaves the preview as it was.
    void cmdAddPicture_Click(const ui::Control& over);
    // Stores the remembered file as the site's picture. Refuses, with a message, when no file
    // was chosen or the file holds no picture; a failure to store is told and changes nothing.
    // Nothing is said when it is stored. Returns whether it was stored.
    bool SavePhoto(const QString& employeeCode);

private:
    QString m_picturePath;
};

} // namespace department
