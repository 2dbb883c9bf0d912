#pragma once

#include "Control.h"

class QLabel;

namespace platform::ui {

// A label (QLabel). Click and DblClick come from the mouse; Change when Caption changes.
// "&" in a caption marks an access key and is not shown ("&&" shows "&").
class Label : public Control {
public:
    Label(Place place, const QString& caption, TwipsRect rect);
    Label(Place place, TwipsRect rect);

    QString Caption() const;
    void setCaption(const QString& caption);
    int Alignment() const; // vbLeftJustify, vbRightJustify, vbCenter
    void setAlignment(int alignment);
    bool WordWrap() const;
    void setWordWrap(bool wrap);
    bool AutoSize() const;
    void setAutoSize(bool autoSize);
    int BackStyle() const; // 0 transparent, 1 opaque (the default)
    void setBackStyle(int style);
    int BorderStyle() const; // 0 none, 1 fixed single
    void setBorderStyle(int style);

    bool canTakeFocus() const override { return false; }
    std::optional<CaptionArea> captionArea() const override;
    // Whether it shows the caption it was made with: a caption of the window, not a value that
    // code put there.
    bool showsDesignCaption() const { return m_caption == m_designCaption; }

protected:
    void saveState(QVariantMap& state) const override;
    void restoreState(const QVariantMap& state) override;
    void applyColors() override;

private:
    QLabel* label() const;
    void showCaption();

    QString m_caption;
    const QString m_designCaption;
    int m_alignment = 0;
    bool m_autoSize = false;
    int m_backStyle = 1;
    int m_borderStyle = 0;
};

// The caption as shown: access-key marks removed, "&&" as "&".
QString captionWithoutAccessKeys(const QString& caption);

} // namespace platform::ui
