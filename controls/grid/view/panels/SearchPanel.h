#pragma once
// The string grid's search panel: a strip docked at the grid's bottom with
// a search edit, find-next, find-previous and highlight buttons, a close
// button and a match-case box, grid buttons and a check box that take the
// grid's control look; the grid binds their events to its search handlers.
#include "platform/Color.h"
#include "platform/NotifyEvent.h"

#include <QLineEdit>
#include <QWidget>

namespace controls {

class TExCheckBox;
class TExGridButton;
class TExStringGrid;

// Return fires OnReturn, Ctrl+Return OnCtrlReturn; neither goes further.
class TRetEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TRetEdit(QWidget *parent);
    platform::TNotifyEvent OnReturn;
    platform::TNotifyEvent OnCtrlReturn;
    // Alt with a letter: true when it was one of the panel's accelerators.
    std::function<bool(QChar)> OnDialogChar;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

class TSearchPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int PanelHeight = 32;

    explicit TSearchPanel(TExStringGrid *grid);

    // Made with the panel and kept for its life.
    TRetEdit &Edit() const { return *FEdit; }
    TExGridButton &ForwardButton() const { return *FForwardButton; }
    TExGridButton &BackwardButton() const { return *FBackwardButton; }
    TExGridButton &HiliteButton() const { return *FHiliteButton; }
    TExGridButton &ExitButton() const { return *FExitButton; }
    TExCheckBox &MatchCase() const { return *FMatchCase; }

    platform::TColor Color() const { return m_color; }
    void setColor(platform::TColor value);
    platform::TColor ColorTo() const { return FColorTo; }
    void setColorTo(platform::TColor value);
    // Captions keep their "&": its letter is the accelerator the grid
    // answers; the button shows the caption without it.
    void setCaptions(const QString &findNext, const QString &findPrev, const QString &matchCase,
                     const QString &highlight);
    void setHints(const QString &findNext, const QString &findPrev, const QString &close, const QString &highlight);
    QString FindNextCaption() const { return FFindNextCaption; }
    QString FindPrevCaption() const { return FFindPrevCaption; }
    QString HighLightCaption() const { return FHighLightCaption; }
    // The edit turns red when the text was not found.
    void setNotFound(bool value);
    bool NotFound() const { return m_notFound; }
    // Places the controls, mirrored in a right-to-left grid.
    void layoutControls();

    platform::TNotifyEvent OnForwardClick;
    platform::TNotifyEvent OnBackwardClick;
    platform::TNotifyEvent OnEditChange;
    platform::TNotifyEvent OnExitClick;
    platform::TNotifyEvent OnHighlightClick;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void editChanged();
    TExStringGrid *FGrid;
    TRetEdit *FEdit;
    TExGridButton *FExitButton;
    TExGridButton *FForwardButton;
    TExGridButton *FBackwardButton;
    TExGridButton *FHiliteButton;
    TExCheckBox *FMatchCase;
    platform::TColor m_color = platform::clWhite;
    platform::TColor FColorTo = platform::clNone;
    bool m_notFound = false;
    QString FFindNextCaption, FFindPrevCaption, FMatchCaseCaption, FHighLightCaption;
};

// The letter after the caption's "&" (a doubled "&&" is no accelerator);
// null when there is none.
QChar AcceleratorOf(const QString &caption);

} // namespace controls
