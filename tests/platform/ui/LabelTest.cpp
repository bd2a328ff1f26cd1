// An auto-sized label measures its caption once where QLabel would lay it
// out three times; wherever it sizes itself, it ends at the size QLabel's
// own sizing gives the same text and settings.
#include "platform/ui/Label.h"

#include <QFont>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

using platform::TLabel;

TEST(Label, AutoSizeEndsAtQLabelsSize)
{
    const struct {
        const char *name;
        QString caption;
        std::function<void(QLabel &)> set;
    } cases[] = {
        {"a word", "Step 1", [](QLabel &) {}},
        {"bold, large", "PX42Lyxa", [](QLabel &l) { l.setFont(QFont("DejaVu Sans", 20, QFont::Bold)); }},
        {"small bold", "M-Bus / Modbus TCP - Converter",
         [](QLabel &l) { l.setFont(QFont("DejaVu Sans", 8, QFont::Bold)); }},
        {"two lines", "None Configuration Opened\nUse Step1 to open", [](QLabel &) {}},
        {"a tab and an ampersand", "a\tb && c", [](QLabel &) {}},
        {"centred", "www.tervikon.com", [](QLabel &l) { l.setAlignment(Qt::AlignCenter); }},
        {"right, bottom", "Begin", [](QLabel &l) { l.setAlignment(Qt::AlignRight | Qt::AlignBottom); }},
        {"a minimum", "x", [](QLabel &l) { l.setMinimumSize(40, 30); }},
        // Sized by QLabel itself.
        {"a frame", "Framed", [](QLabel &l) { l.setFrameStyle(QFrame::Box | QFrame::Plain); }},
        {"a margin", "Margin", [](QLabel &l) { l.setMargin(3); }},
        {"an indent", "Indent", [](QLabel &l) { l.setIndent(5); }},
        {"contents margins", "Inset", [](QLabel &l) { l.setContentsMargins(1, 2, 3, 4); }},
        {"word wrap", "Several words that may wrap in a label", [](QLabel &l) { l.setWordWrap(true); }},
        {"selectable", "Select me", [](QLabel &l) { l.setTextInteractionFlags(Qt::TextSelectableByMouse); }},
    };
    // Each case builds a TLabel and a plain QLabel with the same settings. The reference takes the
    // label's own text, so any rewriting of ampersands is the same for both, and adjustSize gives
    // QLabel's own size to compare with.
    for (const auto &c : cases) {
        QWidget window;
        auto *label = new TLabel(&window);
        // Settings go on before the caption, so the auto-size done by setCaption sees the final
        // font, frame, margins and alignment.
        c.set(*label);
        label->setCaption(c.caption);
        // The reference is a child of window, so it is freed with the window at the end of each
        // pass.
        QLabel reference(label->text(), &window);
        c.set(reference);
        reference.adjustSize();
        EXPECT_EQ(label->size(), reference.size()) << c.name;
    }
}

// "&&" shows one ampersand and "&x" an underlined x; with ShowAccelChar off
// the caption shows as typed, as a name must.
TEST(Label, AnAmpersandMarksTheAcceleratorUnlessTurnedOff)
{
    // Each row gives a caption, whether accelerators are shown, and the text format and text
    // TLabel must end with.
    const struct {
        QString caption;
        bool accel;
        Qt::TextFormat format;
        QString shown;
    } cases[] = {
        {"A&nfang", true, Qt::RichText, "<span style=\"white-space:pre-wrap\">A<u>n</u>fang</span>"},
        {"Scan && Decode", true, Qt::PlainText, "Scan & Decode"},
        {"R&&D <b>&x</b>", true, Qt::RichText,
         "<span style=\"white-space:pre-wrap\">R&amp;D &lt;b&gt;<u>x</u>&lt;/b&gt;</span>"},
        {"ends &", true, Qt::PlainText, "ends &"},
        {"R&D", false, Qt::PlainText, "R&D"},
        {"R&&D", false, Qt::PlainText, "R&&D"},
    };
    for (const auto &c : cases) {
        // A fresh label for each case, so no format or text carries over from the one before.
        TLabel label;
        label.setShowAccelChar(c.accel);
        label.setCaption(c.caption);
        // A single ampersand before a character switches the label to rich text: "<", ">" and "&"
        // are escaped, the marked character is wrapped in <u>, and the whole text sits in a
        // pre-wrap span. Without such an ampersand the text stays plain, with "&&" shown as "&"
        // and a trailing "&" kept. With accelerators off, the caption is shown unchanged.
        EXPECT_EQ(label.textFormat(), c.format) << c.caption.toStdString();
        EXPECT_EQ(label.text(), c.shown) << c.caption.toStdString();
    }
}

TEST(Label, AutoSizeFollowsTheFontAndTheCaption)
{
    QWidget window;
    auto *label = new TLabel(&window);
    label->setCaption("Step 1");
    const QSize small = label->size();
    label->setFont(QFont("DejaVu Sans", 20));
    // Turning AutoSize on after the font change must size the label to the larger font, so its
    // width exceeds the size taken with the default font.
    label->setAutoSize(true);
    EXPECT_GT(label->width(), small.width());
    label->setCaption("Step 1 and more");
    // With AutoSize on, a new caption resizes the label to its size hint.
    EXPECT_EQ(label->size(), label->sizeHint());
    const QSize sized = label->size();
    label->setAutoSize(false);
    // With AutoSize off, a shorter caption leaves the size as it was.
    label->setCaption("S");
    EXPECT_EQ(label->size(), sized) << "kept while AutoSize is off";
}
