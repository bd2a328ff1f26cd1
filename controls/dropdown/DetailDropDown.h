#pragma once
// A drop-down edit offering detail items: a caption, an image and notes in
// mini-HTML under the caption, one item per row of the popup's list. The
// edit holds the chosen caption and completes typed text to the first
// caption that begins with it; while the edit cannot be typed in, keys
// search the list instead.
#include "controls/dropdown/ItemCollection.h"
#include "controls/dropdown/SelectorDropDown.h"

#include "platform/draw/GraphicsObjects.h"

#include <QImage>
#include <QPointer>

#include <memory>

namespace controls {

struct TDetailItem {
    QString Caption;
    int ImageIndex = -1;
    QImage Image;
    // A QImage does not keep the kind of file it was read from: the caller
    // says whether the picture is a bitmap, which shows with the colour of
    // its lower-left pixel taken out; any other picture shows whole.
    bool ImageIsBitmap = true;
    QString Notes; // mini-HTML under the caption
    int Tag = 0;
    // The caller's object, not owned: deleted first, it reads as none.
    QPointer<QObject> ItemObject;
    bool Enabled = true;
};

class TDetailItems : public TItemCollection<TDetailItem> {
public:
    // The first item captioned exactly so (case matters), or -1.
    int IndexOf(const QString &caption) const;
};

class TExDetailDropDown : public TExSelectorDropDown {
public:
    // The list search's timer; none makes the program's own.
    TExDetailDropDown(TConstructKey key, QWidget *parent, std::unique_ptr<platform::IntervalTimer> searchTimer = {});
    ~TExDetailDropDown() override;

    TDetailItems &Items() { return m_items; }
    int ItemIndex() const override { return m_itemIndex; }
    // An index past the items is ignored; -1 clears the text silently.
    void setItemIndex(int index) override;
    int ItemHeight() const { return m_itemHeight; }
    void setItemHeight(int height);
    TItemLayout Layout() const { return m_layout; }
    void setLayout(TItemLayout layout) { m_layout = layout; }
    // The fonts of a row's caption and notes, colour included, the edit's
    // font in the window's text colour at first. A row that is neither hot
    // nor chosen is written in their colours; a change repaints the list.
    platform::TFont &CaptionFont() { return m_captionFont; }
    const platform::TFont &CaptionFont() const { return m_captionFont; }
    void setCaptionFont(const platform::TFont &font) { m_captionFont.Assign(font); }
    platform::TFont &NotesFont() { return m_notesFont; }
    const platform::TFont &NotesFont() const { return m_notesFont; }
    void setNotesFont(const platform::TFont &font) { m_notesFont.Assign(font); }
    bool MatchCase() const { return m_matchCase; }
    void setMatchCase(bool matchCase) { m_matchCase = matchCase; }
    // Kept, off in a new drop-down; the completion always matches at the
    // start.
    bool MatchStart() const { return m_matchStart; }
    void setMatchStart(bool matchStart) { m_matchStart = matchStart; }

    const QString &CurrentSearch() const { return keySearch().text(); }

    platform::TNotifyEvent OnSelect;
    TOnDrawSelectedItem OnDrawSelectedImage;

protected:
    void Initialize() override;
    void EnsureDropDownForm() override;
    void PrepareDropDown() override;
    void OpenDropDown() override;
    void ComputeDropDownSize() override;
    void RestoreDropDownValue() override;
    void DropDownFormSizing() override;
    void WheelDown() override;
    void WheelUp() override;
    void HandleTextChange() override;
    void HandleKeyDown(int &key, Qt::KeyboardModifiers shift) override;
    void HandleKeyDownMessage(int &key, Qt::KeyboardModifiers shift) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void FillSelector() override;
    void SelectorItemSelected() override;
    int itemCount() const override { return m_items.Count(); }

private:
    void itemsChanged();
    void repaintList();
    void followInList();
    void MeasureDetailItem(QSize &size);
    void DrawDetailItem(platform::TCanvas &canvas, platform::TRect r, int index);
    // Sets the text without completing it.
    void showCaption(const QString &caption);
    bool typingOn() const { return EditorEnabled() && !isReadOnly(); }

    TDetailItems m_items;
    int m_itemIndex = -1;
    int m_itemHeight = 22;
    TItemLayout m_layout = ilCaptionRight;
    platform::TFont m_captionFont;
    platform::TFont m_notesFont;
    int m_oldItemIndex = -1;
    bool m_workMode = true;
    bool m_itemChange = false;
    int m_itemIdx = 0;
    int m_itemSel = 0;
    bool m_matchCase = false;
    bool m_matchStart = false;
    bool m_settingText = false;
    bool m_typing = false;
    // The user changed the text by other means than a key (a paste, a drop).
    bool m_userEdit = false;
    // The captions the completion searches, until the items change.
    QStringList m_captions;
};

} // namespace controls
