#pragma once
// The spin edit: a one-line edit with a pair of arrow buttons that step its
// value, an integer, a floating-point number, a date or a time. The arrows
// repeat while held (after 400 ms, then every 100 ms); the arrow keys and
// Page Up and Page Down step too.
#include "controls/base/DateText.h"
#include "controls/base/editors/EditorDrawing.h"
#include "platform/Color.h"
#include "platform/IntervalTimer.h"
#include "platform/NotifyEvent.h"
#include "platform/draw/Bitmap.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

namespace controls {

enum class TEsgSpinType { sptNormal, sptFloat, sptDate, sptTime };
enum class TSpinDirection { spVertical, spHorizontal };
enum class TEditAlign { eaLeft, eaRight, eaCenter };
enum class TButtonDirection { bdLeft, bdRight, bdUp, bdDown };
// The arrow button's state: whether it shows the mark of the arrow that
// Space clicks, and whether holding it down repeats its click.
enum class TTimeBtnStateFlag { tbFocusRect = 0x1, tbAllowTimer = 0x2 };
Q_DECLARE_FLAGS(TTimeBtnState, TTimeBtnStateFlag)

class TEsgSpinButton;

// An arrow button that clicks once when pressed and again while held. Like
// a speed button it has no window: its holder paints it, and passes on the
// presses, releases and hover that fall inside it.
class TExTimerSpeedButton {
public:
    TExTimerSpeedButton(TEsgSpinButton &owner, TButtonDirection direction);
    ~TExTimerSpeedButton();
    TExTimerSpeedButton(const TExTimerSpeedButton &) = delete;
    TExTimerSpeedButton &operator=(const TExTimerSpeedButton &) = delete;

    TButtonDirection ButtonDirection() const { return m_direction; }
    void setButtonDirection(TButtonDirection direction);
    bool AllowTimer() const { return FTimeBtnState.testFlag(TTimeBtnStateFlag::tbAllowTimer); }
    void setAllowTimer(bool allow) { FTimeBtnState.setFlag(TTimeBtnStateFlag::tbAllowTimer, allow); }
    // The mark of the arrow that Space clicks.
    bool FocusMark() const { return FTimeBtnState.testFlag(TTimeBtnStateFlag::tbFocusRect); }
    void setFocusMark(bool mark);
    bool Flat() const { return m_flat; }
    void setFlat(bool flat);
    void setWinXP(bool xp);

    const platform::TBitmap &Glyph() const { return m_glyph; }
    void setGlyph(const platform::TBitmap &glyph);
    int NumGlyphs() const { return m_numGlyphs; }
    void setNumGlyphs(int count);

    bool Pressed() const { return m_pressed; }
    bool HasMouse() const { return m_hasMouse; }
    // Enabled with its holder.
    bool isEnabled() const;

    // Its place in the holder.
    const QRect &geometry() const { return m_geometry; }
    void setGeometry(const QRect &rect);
    QSize size() const { return m_geometry.size(); }

    // The repeat timer; made on first use unless a test gives one.
    void setRepeatTimer(std::unique_ptr<platform::IntervalTimer> timer);

    platform::TNotifyEvent OnClick;
    // A press with the left button, before the click.
    std::function<void()> OnLeftPress;

    void Click();
    QImage paintFace() const;

private:
    friend class TEsgSpinButton;

    // The holder's mouse, inside the arrow.
    void mousePress();
    void mouseRelease();
    void setHasMouse(bool hasMouse);
    // Hidden with its holder: no longer held.
    void stopHolding();
    void paint(platform::TCanvas &canvas) const;
    bool paintThemed(platform::TCanvas &canvas, const platform::TRect &rect) const;
    void update() const;
    void timerTick();
    platform::IntervalTimer &repeatTimer();

    TEsgSpinButton &m_owner;
    TButtonDirection m_direction;
    QRect m_geometry;
    std::unique_ptr<platform::IntervalTimer> m_repeatTimer;
    TTimeBtnState FTimeBtnState = TTimeBtnStateFlag::tbAllowTimer;
    bool m_flat = false;
    bool m_isWinXP = false;
    bool m_hasMouse = false;
    bool m_pressed = false;
    platform::TBitmap m_glyph;
    int m_numGlyphs = 1;
};

// The pair of arrows, one window that paints both.
class TEsgSpinButton : public QWidget, public TButtonColors {
    Q_OBJECT
public:
    explicit TEsgSpinButton(QWidget *parent = nullptr);
    ~TEsgSpinButton() override;

    // Owned by the pair for its life: references, which no caller deletes.
    TExTimerSpeedButton &UpButton() const { return *m_upButton; }
    TExTimerSpeedButton &DownButton() const { return *m_downButton; }

    TSpinDirection Direction() const { return m_direction; }
    void setDirection(TSpinDirection direction);
    // The control that takes the focus when an arrow is pressed.
    QWidget *FocusControl() const { return m_focusControl; }
    void setFocusControl(QWidget *control) { m_focusControl = control; }

    const platform::TBitmap &UpGlyph() const { return m_upButton->Glyph(); }
    // An empty bitmap brings back the arrow's own picture.
    void setUpGlyph(const platform::TBitmap &glyph);
    const platform::TBitmap &DownGlyph() const { return m_downButton->Glyph(); }
    void setDownGlyph(const platform::TBitmap &glyph);
    int UpNumGlyphs() const { return m_upButton->NumGlyphs(); }
    void setUpNumGlyphs(int count) { m_upButton->setNumGlyphs(count); }
    int DownNumGlyphs() const { return m_downButton->NumGlyphs(); }
    void setDownNumGlyphs(int count) { m_downButton->setNumGlyphs(count); }

    void SetWinXPLook(bool xp);

    platform::TNotifyEvent OnUpClick;
    platform::TNotifyEvent OnDownClick;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void layoutButtons();
    void arrowPressed(TExTimerSpeedButton *button);
    void setFocusedButton(TExTimerSpeedButton *button);
    // The arrow under a point; the down arrow lies over the up arrow's last row.
    TExTimerSpeedButton *arrowAt(QPoint point) const;
    void hoverAt(std::optional<QPoint> point);

    std::unique_ptr<TExTimerSpeedButton> m_upButton;
    std::unique_ptr<TExTimerSpeedButton> m_downButton;
    TExTimerSpeedButton *m_focusedButton;
    // The arrow a left press went to, which hears the release.
    TExTimerSpeedButton *m_captured = nullptr;
    QPointer<QWidget> m_focusControl;
    TSpinDirection m_direction = TSpinDirection::spVertical;
};

class TEsgSpinEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEsgSpinEdit(QWidget *parent = nullptr);

    // The arrows, made with the edit and kept for its life.
    TEsgSpinButton &Button() const { return *m_button; }

    // The text as an integer: 0 when empty, MinValue when it is no number.
    int Value() const;
    // Clamped to MinValue..MaxValue unless the two are equal.
    void setValue(int value);
    // The text as a number: the integer MinValue when it is none.
    double FloatValue() const;
    void setFloatValue(double value);
    // The text as a date, MinDateValue when it is none; an empty text or
    // "0" is now.
    TDateTime DateValue() const;
    void setDateValue(TDateTime value);
    // The text as a time of day, 0 when it is none. Written times are held
    // to the date range, which a time edit may give as times of day.
    TDateTime TimeValue() const;
    void setTimeValue(TDateTime value);

    TEsgSpinType SpinType() const { return m_spinType; }
    // Reformats the text through the value of the new kind.
    void setSpinType(TEsgSpinType type);
    int Precision() const { return m_precision; }
    void setPrecision(int precision);

    int MinValue = 0;
    int MaxValue = 100;
    double MinFloatValue = 0;
    double MaxFloatValue = 100;
    TDateTime MinDateValue = 0;
    TDateTime MaxDateValue = 0;
    int Increment = 1;
    double IncrementFloat = 0.1;
    double IncrementFloatPage = 1.0;
    int IncrementHours = 1;
    int IncrementMinutes = 1;
    int IncrementSeconds = 1;
    bool ShowSeconds = true;
    bool ReturnIsTab = false;
    bool ExcelStyleDecimalSeparator = false;
    // Stored for the grid; an empty text reads as each kind says.
    bool AllowEmptyValue = false;
    bool AutoSelect = true;

    // Any change of the text but the values' own (typing, deleting,
    // pasting, cutting, a middle-click paste, a drop); the arrows step
    // either way.
    bool EditorEnabled() const { return m_editorEnabled; }
    void setEditorEnabled(bool enabled) { m_editorEnabled = enabled; }
    TSpinDirection Direction() const { return m_button->Direction(); }
    void setDirection(TSpinDirection direction);
    TEditAlign EditAlign() const { return m_editAlign; }
    void setEditAlign(TEditAlign align);
    bool SpinFlat() const { return m_spinFlat; }
    void setSpinFlat(bool flat);
    bool SpinTransparent() const { return m_spinTransparent; }
    void setSpinTransparent(bool transparent) { m_spinTransparent = transparent; }
    // A frame around the edit (single) or none.
    bool BorderSingle() const { return m_borderSingle; }
    void setBorderSingle(bool single);

    void SetWinXPLook(bool xp);

    virtual void StepUp(bool page);
    virtual void StepDown(bool page);
    virtual bool IsValidSpinChar(QChar key) const;
    virtual void UpButtonClick();
    virtual void DownButtonClick();

    // The key-down, character and key-press steps, for descendants to call
    // as inherited.
    virtual void HandleKeyDown(int &key, Qt::KeyboardModifiers shift);
    virtual void HandleCharMessage(QChar &key, bool numericKeypad);
    virtual void HandleKeyPress(QChar &key);

    int minimumEditHeight() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void step(int sign, bool page);
    void stepDate(int sign);
    void stepTime(int sign);
    void writeKeepingCaret(const QString &text);
    void layoutButton();
    bool editable() const { return m_editorEnabled && !isReadOnly(); }

    TEsgSpinButton *m_button;
    TDateTime m_dateValue = 0;
    TDateTime m_timeValue = 0;
    TEsgSpinType m_spinType = TEsgSpinType::sptNormal;
    int m_precision = 0;
    bool m_editorEnabled = true;
    TEditAlign m_editAlign = TEditAlign::eaLeft;
    bool m_spinFlat = false;
    bool m_spinTransparent = false;
    bool m_borderSingle = true;
    bool m_isWinXP = false;
};

} // namespace controls

Q_DECLARE_OPERATORS_FOR_FLAGS(controls::TTimeBtnState)
