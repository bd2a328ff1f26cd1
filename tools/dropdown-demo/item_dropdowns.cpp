/*
 * Builds the demo's item dropdowns on a window: a detail list of meter types, an image picker,
 * three colour pickers in a row and a spectrum picker. The detail list and the image picker share
 * one generated glyph list, which lives as long as the window. Each dropdown's OnSelect handler
 * writes the choice into the status label through a guarded pointer, so if the label is destroyed
 * before the window, the handlers do nothing.
 */
#include "item_dropdowns.h"

#include "controls/dropdown/ColorPickerDropDown.h"
#include "controls/dropdown/DetailDropDown.h"
#include "controls/dropdown/ImagePickerDropDown.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>

namespace {

using namespace controls;

// Small coloured glyphs for the image picker: a disc, a square, a
// triangle... in a few colours.
platform::TImageList *glyphs(QWidget &owner)
{
    auto *images = new platform::TImageList(16, 16);
    const QColor colors[] = {Qt::red, Qt::darkGreen, Qt::blue, Qt::darkYellow, Qt::magenta, Qt::darkCyan};
    // There are twelve glyphs: indices 0–5 are discs and 6–11 are squares. Because i % 6 repeats
    // the colours, image 0 and image 6 are both red, and image 7 is a dark green square.
    for (int i = 0; i < 12; ++i) {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::white);
        QPainter painter(&pixmap);
        painter.setBrush(colors[i % 6]);
        painter.setPen(Qt::black);
        if (i < 6)
            painter.drawEllipse(2, 2, 11, 11);
        else
            painter.drawRect(2, 2, 11, 11);
        painter.end();
        images->Add(pixmap);
    }
    // The list has no Qt parent, so it is deleted when the owner emits destroyed. Neither dropdown
    // given it may outlive the window.
    QObject::connect(&owner, &QObject::destroyed, [images] { delete images; });
    return images;
}

void say(QPointer<QLabel> status, const QString &text)
{
    // The QPointer turns null once the label is gone, so the text is set only while the label
    // still exists.
    if (status)
        status->setText(text);
}

} // namespace

void addItemDropDowns(QWidget &window, QLabel &status)
{
    QPointer<QLabel> line(&status);
    platform::TImageList *images = glyphs(window);

    auto *meterType = TExCustomDropDown::create<TExDetailDropDown>(&window);
    meterType->setObjectName(QStringLiteral("meterType"));
    meterType->setGeometry(110, 240, 200, 21);
    meterType->setLabelCaption(QStringLiteral("Type"));
    meterType->setLabelPosition(TLabelPosition::lpLeftCenter);
    meterType->setImages(images);
    meterType->setItemHeight(36);
    // The notes in grey under the caption's window text.
    meterType->NotesFont().setColor(platform::clGray);
    meterType->setDropDownHeight(160);
    meterType->DropDownHeader().setVisible(false);
    meterType->DropDownFooter().setVisible(false);
    const struct {
        const char *caption, *notes;
    } types[] = {
        {"Electricity", "Active energy, <b>kWh</b>"}, {"Gas", "Volume, <i>m3</i>"},
        {"Heat", "Energy and flow, <b>MWh</b>"},      {"Heat cost allocator", "Units, no dimension"},
        {"Water", "Cold water, <i>m3</i>"},           {"Warm water", "Hot water, <i>m3</i>"},
    };
    int index = 0;
    for (const auto &type : types) {
        TDetailItem item;
        item.Caption = QString::fromLatin1(type.caption);
        item.Notes = QString::fromLatin1(type.notes);
        // Images follow the item order, so the six types take images 0–5, which are the discs, and
        // no item uses a square.
        item.ImageIndex = index++;
        meterType->Items().Add(item);
    }
    meterType->OnSelect = [line, meterType](QObject *) {
        say(line, QStringLiteral("Type selected: %1 (%2)").arg(meterType->Text()).arg(meterType->ItemIndex()));
    };

    auto *icon = TExCustomDropDown::create<TExImagePickerDropDown>(&window);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setGeometry(400, 240, 80, 22);
    icon->setLabelCaption(QStringLiteral("Icon"));
    icon->setLabelPosition(TLabelPosition::lpLeftCenter);
    icon->setImages(images);
    // This is called after setImages, which has already put the shared glyph list in place.
    icon->AddImagesFromImageList();
    icon->setColumns(4);
    icon->DropDownHeader().setVisible(false);
    icon->DropDownFooter().setVisible(false);
    icon->OnSelect = [line, icon](QObject *) {
        say(line, QStringLiteral("Icon selected: item %1, image %2").arg(icon->ItemIndex()).arg(icon->ImageIndex()));
    };

    const struct {
        const char *name;
        TColorSelectionStyle style;
        int x, y;
    } pickers[] = {
        {"listColor", csList, 110, 290},
        {"paletteColor", csDiscrete, 260, 290},
        {"cubeColor", csColorCube, 410, 290},
    };
    // The three pickers stand 150 apart at y 290 and are 140 wide, which leaves 10 between them.
    // Only these get the default colours; the spectrum picker at y 190 does not.
    for (const auto &p : pickers) {
        auto *picker = TExCustomDropDown::create<TExColorPickerDropDown>(&window);
        picker->setObjectName(QString::fromLatin1(p.name));
        picker->setGeometry(p.x, p.y, 140, 22);
        picker->AddDefaultColors();
        picker->setColorSelectionStyle(p.style);
        picker->setColorValueText(cvtHTML);
        picker->OnSelect = [line, picker](QObject *) {
            // The object name set above becomes the message prefix, for example "paletteColor: "
            // followed by the selected colour's text.
            say(line, QStringLiteral("%1: %2").arg(picker->objectName(), picker->SelectedColorText()));
        };
    }
    auto *spectrum = TExCustomDropDown::create<TExColorPickerDropDown>(&window);
    spectrum->setObjectName(QStringLiteral("spectrumColor"));
    spectrum->setGeometry(400, 190, 140, 22);
    spectrum->setColorSelectionStyle(csSpectrum);
    spectrum->setColorValueText(cvtRGB);
    spectrum->setLabelCaption(QStringLiteral("Colour"));
    spectrum->setLabelPosition(TLabelPosition::lpLeftCenter);
    spectrum->OnSelect = [line, spectrum](QObject *) {
        say(line, QStringLiteral("spectrumColor: %1").arg(spectrum->SelectedColorText()));
    };
}
