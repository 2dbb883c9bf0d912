/*
 * Reads and stores the site's main-window background picture, with a file copy on the workstation
 * that is tried before the database. GetPhoto tries the copy first and otherwise falls back to the
 * bytes from the reader procedure, which it writes out as the new copy. Unreadable bytes become
 * the empty picture at each step. BackgroundPicturePreview lets the user pick a JPEG and previews
 * it on a hidden panel. On Save it reads the file again and writes it to DEDUVUROZ..tbRadBG. The
 * remembered path, m_picturePath, is what links choosing to saving.
 */
#include "BackgroundPicture.h"

#include <components/UserComponent.h>
#include <db/Connection.h>
#include <db/Errors.h>
#include <db/Transaction.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/settings/Settings.h>
#include <platform/ui/Host.h>
#include <shared/Program.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImageReader>
#include <QSaveFile>

namespace department {

namespace {

// This is the start of SavePhoto's message for a file that holds no readable picture.
const QString kPictureError = QStringLiteral("The picture was not saved. ");

// The picture held by `bytes`, or the empty picture when they hold none.
ui::Picture pictureOf(const QByteArray& bytes)
{
    // Wrapping the bytes in a buffer lets QImageReader detect the format from the content rather
    // than from a file name.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // A failed decode gives a null QImage, which becomes the empty picture.
    QImage image = reader.read();
    return image.isNull() ? ui::Picture() : ui::Picture(std::move(image));
}

std::optional<QByteArray> readFile(const QString& path)
{
    QFile file(path);
    // A file that is missing or cannot be opened gives nullopt. An existing empty file gives empty
    // bytes, which decode to the empty picture.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// Writes the copy whole or not at all, so that a failed write never leaves half a picture that
// every later start would show.
bool writeCopy(const QString& path, const QByteArray& bytes)
{
    // The Pictures folder may not exist yet; mkpath also succeeds when it already does.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    // The result of write is not checked here because commit reports a failed write and then
    // discards the temporary file.
    return file.commit();
}

} // namespace

QString backgroundPictureCacheFile(const QString& siteCode)
{
    // Any character other than a letter, digit, '-' or '_' becomes '_'. For example, site code
    // "A/B 1" gives the file MainMenuA_B_1.jpg, with no separator after "MainMenu".
    QString name = siteCode;
    for (QChar& c : name) {
        if (!(c.isLetterOrNumber() || c == u'-' || c == u'_'))
            c = u'_';
    }
    return platform::settings::storeFolder() + QStringLiteral("/Pictures/MainMenu") + name +
           QStringLiteral(".jpg");
}

std::optional<QByteArray> storedBackgroundPicture(db::Connection& conn)
{
    const db::Recordset rs =
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("Deduvuroz_SaveBGImage"),
                  {QStringLiteral("1")});
    // A non-Null but empty BGImage is returned as it is and decodes to the empty picture in
    // GetPhoto.
    if (rs.Eof() || rs.isNull(u"BGImage"))
        return std::nullopt;
    return rs.bytes(u"BGImage");
}

void storeBackgroundPicture(db::Connection& conn, const QString& employeeCode,
                            const QByteArray& picture)
{
    db::withImmediateTransaction(conn, [&] {
        // The first row as the reader procedure takes it.
        const db::Recordset first = conn.query(
            QStringLiteral("SELECT userid FROM DEDUVUROZ..tbRadBG ORDER BY userid LIMIT 1"));
        // Three cases follow. With no row, one is inserted under employeeCode. A first row with a
        // Null userid is matched by IS NULL, because "= ?" never matches Null. Otherwise that
        // row's userid selects it, so only the picture changes.
        if (first.Eof())
            conn.execute(QStringLiteral("INSERT INTO DEDUVUROZ..tbRadBG (userid, BGImage) "
                                        "VALUES (?, ?)"),
                         {employeeCode, picture});
        else if (first.isNull(0))
            conn.execute(QStringLiteral("UPDATE DEDUVUROZ..tbRadBG SET BGImage = ? "
                                        "WHERE userid IS NULL"),
                         {picture});
        else
            conn.execute(QStringLiteral("UPDATE DEDUVUROZ..tbRadBG SET BGImage = ? "
                                        "WHERE userid = ?"),
                         {picture, first.value(0)});
    });
}

ui::Picture GetPhoto(db::Connection& conn, const QString& siteCode)
{
    const QString path = backgroundPictureCacheFile(siteCode);
    // A copy that exists but holds no picture falls through to the database and is then
    // overwritten.
    if (const std::optional<QByteArray> copy = readFile(path)) {
        ui::Picture picture = pictureOf(*copy);
        if (!picture.isNull())
            return picture;
    }
    const std::optional<QByteArray> stored = storedBackgroundPicture(conn);
    if (!stored)
        return {};
    ui::Picture picture = pictureOf(*stored);
    if (picture.isNull())
        return {};
    // The original stored bytes are written, not a re-encoding, so the copy matches the database
    // byte for byte.
    writeCopy(path, *stored);
    return picture;
}

// Every control except the panel is a child of pctPreview, so hiding the panel hides them all. The
// two small images sit at its lower right.
BackgroundPicturePreview::BackgroundPicturePreview(ui::Form& window)
    : pctPreview(&window, {0, 0, 6015, 4935}),
      lblPreview(&pctPreview, QStringLiteral("Preview"), {120, 60, 1215, 255}),
      imgPhoto(&pctPreview, {120, 360, 5775, 4095}), Image1(&pctPreview, {5040, 4500, 375, 375}),
      Image7(&pctPreview, {5520, 4500, 375, 375})
{
    pctPreview.setVisible(false);
    imgPhoto.setStretch(true);
    Image1.setPicture(ui::themePicture(QStringLiteral("document-save"), 24));
    Image1.setToolTipText(QStringLiteral("Save"));
    Image7.setPicture(ui::themePicture(QStringLiteral("window-close"), 24));
    Image7.setToolTipText(QStringLiteral("Close"));
    // The employee code is read when Save is clicked, so it is the code of the user logged in at
    // that moment. SavePhoto's result is not used here.
    Image1.Click = [this] { SavePhoto(shared::prog().UserComponent().employeecode); };
    Image7.Click = [this] { pctPreview.setVisible(false); };
}

void BackgroundPicturePreview::cmdAddPicture_Click(const ui::Control& over)
{
    try {
        ui::FileDialogRequest request;
        request.filter = QStringLiteral("JPEG Files (*.jpg)|*.jpg;|");
        if (const std::optional<QString> chosen = ui::showFileDialog(request))
            m_picturePath = *chosen;
        // If LoadPicture throws, the handler below runs before the panel is made visible or moved.
        imgPhoto.setPicture(ui::LoadPicture(m_picturePath));
        pctPreview.setVisible(true);
        // This centres the panel within `over`. For example, over 9000 wide and a panel 6015 wide
        // give a left of 4500 - 3007 = 1493, using integer halves.
        pctPreview.setLeft(over.Width() / 2 - pctPreview.Width() / 2);
        pctPreview.setTop(over.Height() / 2 - pctPreview.Height() / 2);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(QStringLiteral("ERROR: ") + e.Description(), ui::vbOKOnly);
    }
}

bool BackgroundPicturePreview::SavePhoto(const QString& employeeCode)
{
    if (m_picturePath.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please choose a picture first."),
                   ui::vbExclamation | ui::vbOKOnly);
        return false;
    }
    // The file is read again at save time, and decoding it here keeps bytes that GetPhoto could
    // not show out of the database.
    const std::optional<QByteArray> bytes = readFile(m_picturePath);
    if (!bytes || pictureOf(*bytes).isNull()) {
        ui::MsgBox(kPictureError + QStringLiteral("The file ") + m_picturePath +
                       QStringLiteral(" holds no picture that can be read."),
                   ui::vbExclamation | ui::vbOKOnly);
        return false;
    }
    try {
        // The store uses the program's shared connection.
        storeBackgroundPicture(shared::prog().db(), employeeCode, *bytes);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(db::saveFailureText(e), ui::vbCritical | ui::vbOKOnly);

        return false;
    }
    return true;
}

} // namespace department
