#pragma once
// A panel of push keys held in a collection: each key a caption, a picture
// (its own or one of the panel's image list) and a tag for its owner. As a
// calculator the panel fills and arranges the 28 keys itself; as a custom
// panel the keys and their rectangles are the user's. The hot and the
// pressed key follow the mouse, a click is reported by the key's index.
#include "controls/dropdown/ButtonAppearance.h"
#include "controls/dropdown/core/DropDownTypes.h"
#include "controls/dropdown/core/SelectorLayout.h"
#include "platform/Color.h"
#include "platform/draw/ImageList.h"

#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace platform {
class TCanvas;
}

namespace controls {

class TButtonItems;
class TExCustomDropDown;

enum TButtonPanelType : unsigned char { plCalculator, plCustom };

using TCalculatorButtonClickEvent = std::function<void(QObject *sender, int index)>;

class TButtonItem {
public:
    explicit TButtonItem(TButtonItems *collection = nullptr) : m_collection(collection) {}
    TButtonItem(const TButtonItem &) = delete;
    TButtonItem &operator=(const TButtonItem &) = delete;

    // Caption, caption colour, tag, image index, picture, enabled and name;
    // neither the rectangle nor the special look.
    void Assign(const TButtonItem &source);

    int Index() const;
    const QString &Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    platform::TColor CaptionColor() const { return m_captionColor; }
    void setCaptionColor(platform::TColor color);
    int ImageIndex() const { return m_imageIndex; }
    void setImageIndex(int index);
    // A picture of the key's own goes before the image list's.
    const QImage &Image() const { return m_image; }
    void setImage(const QImage &image);
    int Tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // A disabled key is never hot or pressed.
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    const QString &Name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    // Caption drawn in the appearance's special text colour.
    bool Special() const { return m_special; }
    void setSpecial(bool special);

    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void setBounds(int left, int top, int width, int height);
    QRect GetRect() const { return QRect(m_left, m_top, m_width, m_height); }

private:
    void changed();

    TButtonItems *m_collection;
    QString m_caption;
    platform::TColor m_captionColor = platform::clWhite;
    int m_imageIndex = -1;
    QImage m_image;
    int m_tag = 0;
    bool m_enabled = true;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    QString m_name;
    bool m_special = false;
};

class TButtonItems {
public:
    explicit TButtonItems(QObject *owner = nullptr) : m_owner(owner) {}
    TButtonItems(const TButtonItems &) = delete;
    TButtonItems &operator=(const TButtonItems &) = delete;

    QObject *GetOwner() const { return m_owner; }
    int Count() const { return int(m_items.size()); }
    TButtonItem &Add();
    // At index, clamped to the list.
    TButtonItem &Insert(int index);
    // Index must lie in the list.
    TButtonItem &Items(int index) const { return *m_items.at(std::size_t(index)); }
    void setItems(int index, const TButtonItem &item) { Items(index).Assign(item); }
    void Delete(int index);
    void Clear();
    // The other's keys, rectangles and looks included.
    void Assign(const TButtonItems &source);
    int IndexOf(const TButtonItem *item) const;

    // Told of every change to the keys, their count or their looks, so
    // that a panel on a form repaints.
    std::function<void()> OnChange;

private:
    friend class TButtonItem;
    void changed();

    QObject *m_owner;
    std::vector<std::unique_ptr<TButtonItem>> m_items;
};

class TCustomButtonPanel : public QWidget {
public:
    explicit TCustomButtonPanel(QWidget *parent = nullptr);
    ~TCustomButtonPanel() override;

    TButtonItems &Buttons() { return m_buttons; }
    const TButtonItems &Buttons() const { return m_buttons; }
    void setButtons(const TButtonItems &buttons) { m_buttons.Assign(buttons); }

    // Stored only: the next paint shows it.
    TItemLayout ButtonLayout() const { return m_buttonLayout; }
    void setButtonLayout(TItemLayout layout) { m_buttonLayout = layout; }
    TSelectionColorStyle ItemColorStyle() const { return m_itemColorStyle; }
    void setItemColorStyle(TSelectionColorStyle style) { m_itemColorStyle = style; }
    // The list is not owned; its going away clears the reference.
    platform::TCustomImageList *Images() const { return m_images; }
    void setImages(platform::TCustomImageList *images);
    QLineEdit *Edit() const { return m_edit; }
    void setEdit(QLineEdit *edit) { m_edit = edit; }
    int CaptionGap() const { return m_captionGap; }
    void setCaptionGap(int gap);
    TButtonPanelType ButtonPanelType() const { return m_buttonPanelType; }
    void setButtonPanelType(TButtonPanelType type);
    // The ground around and under the keys; a calculator's popup gives it
    // the popup's colour.
    platform::TColor Color() const { return m_color; }
    void setColor(platform::TColor color);
    // The caption font and colours of the keys; the faces are themed.
    // A changed colour repaints a panel on a form.
    TButtonAppearance &ButtonAppearance() { return m_appearance; }
    const TButtonAppearance &ButtonAppearance() const { return m_appearance; }
    void setButtonAppearance(const TButtonAppearance &appearance);
    // The drop-down whose popup holds the panel, none on a form; inside a
    // popup the popup draws the frame and repaints on showing.
    // Not owned: a drop-down deleted first leaves the panel on its own.
    TExCustomDropDown *ExDropDown() const;
    void setExDropDown(TExCustomDropDown *dropDown);

    int ButtonCount() const { return m_buttons.Count(); }
    // The first key, in collection order, under the point; -1 for none.
    int ButtonAtPos(QPoint point) const;
    // (-1, -1, -1, -1) in left-top-right-bottom terms for no key.
    QRect GetButtonRect(int index) const;
    int ButtonHot() const { return m_buttonHot; }
    int ButtonDown() const { return m_buttonDown; }

    // A panel put on a form fills its keys once its properties are set.
    void Loaded();

    virtual void DrawButton(int index, platform::TCanvas &canvas);
    virtual void GetButtonArea(QRect &rect) const;
    // What one key needs for the largest picture and caption.
    virtual void GetButtonExtent(QSize &size);
    virtual void ClearButtons();
    virtual void ResetButtons();
    // A calculator fills an empty collection with its keys; every panel
    // then arranges.
    virtual void BuildButtons();
    // Only a calculator arranges its keys; a custom panel keeps the
    // rectangles the user gave.
    virtual void ArrangeButtons();
    virtual void InvalidateButton(int index);
    virtual void ButtonClick(int index);

    void SetButtonHot(int index);
    void SetButtonDown(int index);

    TCalculatorButtonClickEvent OnButtonClick;

    static constexpr int OffSetX = 8;
    static constexpr int OffSetY = 8;
    static constexpr int ButtonOffSetX = 4;
    static constexpr int ButtonOffSetY = 4;

protected:
    void HandleMouseDown(QPoint point);
    void HandleMouseMove(QPoint point);
    void HandleMouseUp(QPoint point);
    void HandleMouseLeave();
    void HandleSize();
    void DrawButtons(platform::TCanvas &canvas, bool hotOnly);
    void DrawButtonFace(int index, platform::TCanvas &canvas);

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool validIndex(int index) const { return index >= 0 && index < m_buttons.Count(); }
    void drawKeyAtOnce(int index);
    // The key's picture at its size, from its own image or the list; a null
    // image for none.
    QImage pictureOf(const TButtonItem &item) const;
    QSize pictureSize(const TButtonItem &item) const;
    void ButtonsChanged();
    void AppearanceChanged();

    TButtonItems m_buttons;
    TItemLayout m_buttonLayout = ilCaptionRight;
    TSelectionColorStyle m_itemColorStyle = scCustom;
    int m_buttonHot = -1;
    int m_buttonDown = -1;
    platform::TCustomImageList *m_images = nullptr;
    platform::TChangeLink m_imagesLink;
    int m_captionGap = 0;
    QPointer<QLineEdit> m_edit;
    TButtonPanelType m_buttonPanelType = plCalculator;
    TButtonAppearance m_appearance;
    platform::TColor m_color = platform::clBtnFace;
    QPointer<TExCustomDropDown> m_exDropDown;
};

} // namespace controls
