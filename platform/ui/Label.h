#pragma once
// A label as the windows use it: plain text (never read as markup, so a name
// typed by the user shows as typed), sized to its text unless AutoSize is
// turned off, "&&" shown as one ampersand and "&N" as an underlined N (the
// accelerator character, as a buddy's mnemonic is). ShowAccelChar off shows
// every ampersand as typed, for a label that shows a name.
#include "platform/Color.h"

#include <QLabel>

namespace platform {

// A caption's accelerator marks read: "&&" is one ampersand, a single "&"
// marks the character after it (the first one marked is the accelerator)
// and is not shown, a last "&" stays. The text shown, and the
// accelerator's place in it (-1: none).
struct TCaptionText {
    QString shown;
    qsizetype accel = -1;
};
TCaptionText readAccelMarks(const QString &caption);

class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget *parent = nullptr);
    TLabel(const QString &caption, QWidget *parent);

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);

    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize);

    bool ShowAccelChar() const { return m_showAccelChar; }
    void setShowAccelChar(bool show);

    // Text colour.
    void setFontColor(TColor color);

private:
    void showCaption();
    void sizeToCaption();

    QString m_caption;
    bool m_autoSize = true;
    bool m_showAccelChar = true;
};

} // namespace platform
